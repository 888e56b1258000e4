// The real pickers, answered without a person: the date, file, folder and
// colour pickers, each worked from a timer while it is modal.

#include "tests/unit/dialog_fixture.h"

namespace yorne {
namespace {

// ---- date picker ---------------------------------------------------------

TEST(WidgetPrompter, DatePickerReturnsTheChosenDay)
{
    WidgetPrompter prompter;
    QDate date(2024, 2, 29);
    // Set up before the picker is called, because datePicker() returns once the dialog is closed,
    // so the answer has to be waiting by then. It checks that the picker opened on the day passed
    // in, moves the calendar and confirms.
    WhenModal answer([](QWidget* w) {
        auto* d = as<DatePickerDialog>(w);
        EXPECT_EQ(d->calendar()->selectedDate(), QDate(2024, 2, 29));
        d->calendar()->setSelectedDate(QDate(2025, 1, 5));
        d->okButton()->click();
    });
    EXPECT_TRUE(prompter.datePicker(nullptr, date));
    EXPECT_EQ(date, QDate(2025, 1, 5));
}

TEST(WidgetPrompter, DatePickerCancelLeavesTheDate)
{
    WidgetPrompter prompter;
    // A null date is a legal start. The day picked in the calendar before the cancel must not
    // reach it, so it is still invalid afterwards.
    QDate date;
    WhenModal answer([](QWidget* w) {
        auto* d = as<DatePickerDialog>(w);
        d->calendar()->setSelectedDate(QDate(2025, 1, 5));
        EXPECT_EQ(d->cancelButton()->text(), QStringLiteral("キャンセル"));
        d->cancelButton()->click();
    });
    EXPECT_FALSE(prompter.datePicker(nullptr, date));
    EXPECT_FALSE(date.isValid());
}

// Typing goes to whatever has the focus when the picker opens, as a
// person's keys would.
struct TypedDate {
    const char* typed;
    const char* shown; // in the date field
    // An invalid date here stands for three results at once: OK disabled, datePicker() returning
    // false and the caller's date left at its starting day.
    QDate chosen;      // invalid: nothing to confirm
};

TEST(WidgetPrompter, DatePickerTakesATypedDate)
{
    // Eight digits in a row gain their slashes, so 20090307 shows as 2009/03/07, while slashes
    // typed by hand keep a one-digit month and day as 2009/3/7. A date that is incomplete or does
    // not exist stays on show in the field, with OK disabled.
    const TypedDate cases[] = {
        {"20090307", "2009/03/07", QDate(2009, 3, 7)}, {"2009/03/07", "2009/03/07", QDate(2009, 3, 7)},
        {"2009/3/7", "2009/3/7", QDate(2009, 3, 7)},   {"19991231", "1999/12/31", QDate(1999, 12, 31)},
        {"20090230", "2009/02/30", QDate()}, // no such day
        {"2009/13/01", "2009/13/01", QDate()},         {"2009", "2009//", QDate()},
    };
    for (const TypedDate& c : cases) {
        SCOPED_TRACE(c.typed);
        WidgetPrompter prompter;
        QDate date(2024, 2, 29);
        QString shown;
        bool confirmable = false;
        WhenModal answer([&](QWidget* w) {
            auto* d = as<DatePickerDialog>(w);
            // The focus widget is null until the window is active, so typing has to wait for that.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QWidget* typing = QApplication::focusWidget();
            if (!typing) {
                ADD_FAILURE() << "nothing has the focus";
                // The picker must be closed on this path too, or its modal loop would keep
                // datePicker() from returning.
                d->reject();
                return;
            }
            QTest::keyClicks(typing, QLatin1String(c.typed));
            // Both are read before Return is pressed, since Return closes the picker when the date
            // is good.
            shown = d->dateField()->text();
            confirmable = d->okButton()->isEnabled();
            QTest::keyClick(typing, Qt::Key_Return); // confirms, when there is a date
            // Still open means that Return confirmed nothing, as with 2009/13/01; cancelling then
            // ends the modal loop and makes datePicker() return false.
            if (d->isVisible()) d->cancelButton()->click();
        });
        EXPECT_EQ(prompter.datePicker(nullptr, date), c.chosen.isValid());
        EXPECT_EQ(confirmable, c.chosen.isValid());
        EXPECT_EQ(shown, QLatin1String(c.shown));
        EXPECT_EQ(date, c.chosen.isValid() ? c.chosen : QDate(2024, 2, 29));
    }
}

TEST(DatePickerDialog, TypingIntoTheCalendarChangesNothing)
{
    DatePickerDialog dialog(nullptr, QDate(2024, 2, 29));
    // QCalendarWidget shows its days in an inner table view and has date typing of its own. The
    // keys go straight to that view, past the date field.
    auto* days = dialog.calendar()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    QTest::keyClicks(days, QStringLiteral("2009/03/07"));
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(dialog.selectedDate(), QDate(2024, 2, 29));
    EXPECT_EQ(dialog.dateField()->text(), QStringLiteral("2024/02/29"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
}

TEST(DatePickerDialog, MouseAndPageKeysStillPickAndTheFieldFollows)
{
    DatePickerDialog dialog(nullptr, QDate(2024, 2, 29));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* days = dialog.calendar()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);

    QTest::keyClick(days, Qt::Key_PageUp);
    EXPECT_EQ(dialog.selectedDate(), QDate(2024, 1, 29));
    EXPECT_EQ(dialog.dateField()->text(), QStringLiteral("2024/01/29"));
    // Each page key moves by a month: 29 January goes to 29 February, which exists in 2024, and
    // then to 29 March.
    QTest::keyClick(days, Qt::Key_PageDown);
    QTest::keyClick(days, Qt::Key_PageDown);
    EXPECT_EQ(dialog.selectedDate(), QDate(2024, 3, 29));

    // A click on the 15th of the month on show: the cell in the middle rows
    // holding "15".
    QModelIndex fifteenth;
    for (int row = 2; row < days->model()->rowCount() && !fifteenth.isValid(); ++row)
        for (int col = 0; col < days->model()->columnCount(); ++col) {
            const QModelIndex i = days->model()->index(row, col);
            if (i.data().toString() == QStringLiteral("15")) fifteenth = i;
        }
    ASSERT_TRUE(fifteenth.isValid());
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view.
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(fifteenth).center());
    EXPECT_EQ(dialog.selectedDate(), QDate(2024, 3, 15));
    EXPECT_EQ(dialog.dateField()->text(), QStringLiteral("2024/03/15"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
}

// ---- file and folder pickers ----------------------------------------------

class FilePickerTest : public ::testing::Test {
protected:
    // The names mix upper and lower case for both extensions, so a pattern that minded case would
    // miss one of each pair. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"chime.wav", "LOUD.WAV", "notes.txt", "Ticket.4SP", "other.4sp"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    }

    // The file names the picker lists in its folder, once it has read it.
    static QStringList listed(QFileDialog* d, const QString& path)
    {
        auto* model = d->findChild<QFileSystemModel*>();
        EXPECT_NE(model, nullptr);
        if (!model) return {};
        QStringList names;
        // The model reads the folder on a thread of its own: up to 5 s on a
        // loaded machine.
        for (int tries = 0; tries < 1000; ++tries) {
            const QModelIndex folder = model->index(path);
            if (model->canFetchMore(folder)) model->fetchMore(folder);
            QTest::qWait(5);
            names.clear();
            for (int r = 0; r < model->rowCount(folder); ++r) {
                const QModelIndex i = model->index(r, 0, folder);
                // Folders are left out, and so are entries that the name filter shows greyed out
                // instead of hiding.
                if (!model->isDir(i) && (model->flags(i) & Qt::ItemIsEnabled)) names << model->fileName(i);
            }
            // Two is the number of matches both callers expect. With fewer, all 1000 passes of 5
            // ms run and whatever was found is returned.
            if (names.size() >= 2) break;
        }
        // The sort minds case, so capitals come first: LOUD.WAV stands before chime.wav.
        names.sort();
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(FilePickerTest, ListsTheFilterPairsInOrderAndReturnsTheChosenFile)
{
    WidgetPrompter prompter;
    // Each label already carries its pattern in brackets, and the pattern is passed again beside
    // it. The dialog must not end up with both.
    const QList<FileFilter> filters = {{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")},
                                       {QStringLiteral("MP3サウンド(*.mp3)"), QStringLiteral("*.mp3")},
                                       {QStringLiteral("MIDIシーケンス(*.mid)"), QStringLiteral("*.mid")}};
    QStringList shownFilters;
    QStringList wavFiles;
    QString title;
    WhenModal answer([&](QWidget* w) {
        auto* d = as<QFileDialog>(w);
        title = d->windowTitle();
        shownFilters = d->nameFilters();
        d->setDirectory(dir.path());
        // Chosen before the folder is read: once the name box has the focus
        // selectFile() no longer fills it in.
        d->selectFile(dir.filePath(QStringLiteral("LOUD.WAV")));
        wavFiles = listed(d, dir.path());
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still ends
        // in the QFileDialog version.
        static_cast<QDialog*>(d)->accept(); // runs QFileDialog's own checks
    });
    const QString chosen = prompter.fileOpenPicker(nullptr, filters, QStringLiteral("サウンドの選択"));
    EXPECT_EQ(title, QStringLiteral("サウンドの選択"));
    // Each entry once, its pattern once.
    EXPECT_EQ(shownFilters,
              (QStringList{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("MP3サウンド(*.mp3)"),
                           QStringLiteral("MIDIシーケンス(*.mid)")}));
    // Patterns match whatever the case of the name.
    EXPECT_EQ(wavFiles, (QStringList{QStringLiteral("LOUD.WAV"), QStringLiteral("chime.wav")}));
    // Compared as files, so two spellings of one path count as equal.
    EXPECT_EQ(QFileInfo(chosen), QFileInfo(dir.filePath(QStringLiteral("LOUD.WAV"))));
}

TEST_F(FilePickerTest, UpperCasePatternFindsLowerCaseNames)
{
    WidgetPrompter prompter;
    QStringList files;
    WhenModal answer([&](QWidget* w) {
        auto* d = as<QFileDialog>(w);
        d->setDirectory(dir.path());
        files = listed(d, dir.path());
        d->reject();
    });
    // The label has no pattern in brackets here, so *.4SP can come from the pair's second half
    // alone. The rejected dialog gives an empty string.
    EXPECT_EQ(prompter.fileOpenPicker(nullptr,
                                      {{QStringLiteral("整理券プラグイン"), QStringLiteral("*.4SP")}},
                                      QStringLiteral("プラグインの選択")),
              QString());
    EXPECT_EQ(files, (QStringList{QStringLiteral("Ticket.4SP"), QStringLiteral("other.4sp")}));
}

TEST_F(FilePickerTest, FolderPickerReturnsTheFolderOrNothing)
{
    WidgetPrompter prompter;
    const QString sub = dir.filePath(QStringLiteral("sub"));
    QString title;
    {
        // The block ends this answer's life before the second picker's is set up below.
        WhenModal answer([&](QWidget* w) {
            auto* d = as<QFileDialog>(w);
            title = d->windowTitle();
            EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
            d->setDirectory(sub);
            d->selectFile(sub);
            static_cast<QDialog*>(d)->accept(); // runs QFileDialog's own checks
        });
        const QString chosen = prompter.folderPicker(nullptr, QStringLiteral("フォルダーを選択してください"));
        EXPECT_EQ(QFileInfo(chosen), QFileInfo(sub));
    }
    EXPECT_EQ(title, QStringLiteral("フォルダーを選択してください"));
    WhenModal cancel([](QWidget* w) { as<QFileDialog>(w)->reject(); });
    EXPECT_EQ(prompter.folderPicker(nullptr, QStringLiteral("フォルダーを選択してください")), QString());
}

// ---- colour picker --------------------------------------------------------

TEST(WidgetPrompter, ColourPickerStartsOnTheColourAndCarriesTheCustomTable)
{
    WidgetPrompter prompter;
    CustomColours custom{};
    // Every slot gets a different value, so a table shifted by one would show. The last,
    // 0x00010203 times 17, is 0x00112233, so no byte runs over into the next.
    for (int i = 0; i < 17; ++i)
        custom[size_t(i)] = int32_t(0x00010203u * uint32_t(i + 1));
    uint32_t colour = 0x00336699; // 0x00BBGGRR: red 0x99, green 0x66, blue 0x33
    QColor start;
    QColor custom5;
    WhenModal answer([&](QWidget* w) {
        auto* d = as<QColorDialog>(w);
        start = d->currentColor();
        custom5 = QColorDialog::customColor(5);
        // The custom colours are static in QColorDialog, so they are read and written without the
        // dialog object.
        QColorDialog::setCustomColor(2, QColor(255, 0, 0));
        d->setCurrentColor(QColor(0x10, 0x20, 0x30));
        static_cast<QDialog*>(d)->accept(); // runs QFileDialog's own checks
    });
    EXPECT_TRUE(prompter.colourPicker(nullptr, colour, custom));
    EXPECT_EQ(start, QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(custom5, fromBgr(0x00010203u * 6));
    // Red 0x10 takes the lowest byte and blue 0x30 the third, hence 0x00302010.
    EXPECT_EQ(colour, 0x00302010u);
    EXPECT_EQ(custom[2], 0x000000FF);
    EXPECT_EQ(custom[7], int32_t(0x00010203u * 8));
    EXPECT_EQ(custom[16], int32_t(0x00010203u * 17)); // Qt has no 17th; it is carried
}

TEST(WidgetPrompter, ColourPickerCancelKeepsTheColour)
{
    WidgetPrompter prompter;
    CustomColours custom{};
    uint32_t colour = 0x00336699;
    WhenModal answer([](QWidget* w) {
        auto* d = as<QColorDialog>(w);
        // The selection is moved first, so that a picker copying it back regardless of the answer
        // would be caught.
        d->setCurrentColor(Qt::green);
        d->reject();
    });
    EXPECT_FALSE(prompter.colourPicker(nullptr, colour, custom));
    EXPECT_EQ(colour, 0x00336699u);
}

} // namespace
} // namespace yorne
