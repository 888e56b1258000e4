// The real dialogs, answered without a person: each test opens a dialog
// through the prompter and works it from a timer while it is modal.

#include "companion/CellSetupDialog.h"
#include "companion/DatePickerDialog.h"
#include "companion/MessageDialog.h"
#include "companion/Units.h"
#include "companion/WidgetPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace yorne {
namespace {

// Runs `work` on the modal dialog as soon as it is up. Should the dialog
// stay open anyway, it is closed after a few seconds and the test fails
// instead of hanging.
class WhenModal {
public:
    explicit WhenModal(std::function<void(QWidget*)> work) : work_(std::move(work))
    {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || done_) return;
            done_ = true;
            poll_.stop();
            work_(modal);
        });
        poll_.start();
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            timedOut_ = true;
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        watchdog_.start(5000);
    }
    ~WhenModal() { EXPECT_FALSE(timedOut_) << "the dialog was still open"; }

    bool ran() const { return done_; }

private:
    std::function<void(QWidget*)> work_;
    QTimer poll_;
    QTimer watchdog_;
    bool done_ = false;
    bool timedOut_ = false;
};

template <typename Dialog> Dialog* as(QWidget* w)
{
    auto* d = qobject_cast<Dialog*>(w);
    EXPECT_NE(d, nullptr) << "unexpected dialog " << w->metaObject()->className();
    return d;
}

// ---- cell set-up --------------------------------------------------------

TEST(CellSetupDialog, LimitsShiftAndFillZeroToTheDigitCount)
{
    struct Case {
        int16_t keta;
        int shiftMax, fillZeroMax;
    };
    for (const Case c : {Case{3, 2, 3}, Case{1, 0, 1}, Case{15, 14, 15}}) {
        CellSetupDialog dialog(nullptr, c.keta, 0, 0, 0);
        dialog.shiftBox()->setValue(99);
        dialog.fillZeroBox()->setValue(99);
        EXPECT_EQ(dialog.shift(), c.shiftMax) << c.keta;
        EXPECT_EQ(dialog.fillZero(), c.fillZeroMax) << c.keta;
        dialog.shiftBox()->setValue(-5);
        dialog.fillZeroBox()->setValue(-5);
        EXPECT_EQ(dialog.shift(), 0);
        EXPECT_EQ(dialog.fillZero(), 0);
    }
}

TEST(CellSetupDialog, ShowsTheIncomingValuesAndTakesTheUsersChoice)
{
    CellSetupDialog dialog(nullptr, 3, 2, 1, 3);
    EXPECT_TRUE(dialog.zeroModeButton(2)->isChecked());
    EXPECT_EQ(dialog.shiftBox()->value(), 1);
    EXPECT_EQ(dialog.fillZeroBox()->value(), 3);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("表示設定"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("キャンセル"));

    QTest::mouseClick(dialog.zeroModeButton(3), Qt::LeftButton);
    EXPECT_EQ(dialog.zeroMode(), 3);
    EXPECT_FALSE(dialog.zeroModeButton(2)->isChecked());
}

TEST(CellSetupDialog, KeepsValuesItCannotShowUntilTheUserChooses)
{
    CellSetupDialog dialog(nullptr, 3, 7, 5, -2);
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_FALSE(dialog.zeroModeButton(mode)->isChecked()) << mode;
    EXPECT_EQ(dialog.zeroMode(), 7);
    EXPECT_EQ(dialog.shift(), 5);
    EXPECT_EQ(dialog.fillZero(), -2);

    dialog.zeroModeButton(1)->setChecked(true);
    dialog.shiftBox()->setValue(1);
    dialog.fillZeroBox()->setValue(2);
    EXPECT_EQ(dialog.zeroMode(), 1);
    EXPECT_EQ(dialog.shift(), 1);
    EXPECT_EQ(dialog.fillZero(), 2);
}

TEST(WidgetPrompter, CellSetupReturnsTheChoiceOnOk)
{
    WidgetPrompter prompter;
    int16_t zeroMode = 0, shift = 0, fillZero = 0;
    WhenModal answer([](QWidget* w) {
        auto* d = as<CellSetupDialog>(w);
        d->zeroModeButton(1)->setChecked(true);
        d->shiftBox()->setValue(9); // more than a 4-digit cell allows
        d->fillZeroBox()->setValue(2);
        d->okButton()->click();
    });
    EXPECT_EQ(prompter.cellSetupDialog(nullptr, 4, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(zeroMode, 1);
    EXPECT_EQ(shift, 3);
    EXPECT_EQ(fillZero, 2);
}

TEST(WidgetPrompter, CellSetupCancelLeavesTheValues)
{
    WidgetPrompter prompter;
    int16_t zeroMode = 2, shift = 1, fillZero = 3;
    WhenModal answer([](QWidget* w) {
        auto* d = as<CellSetupDialog>(w);
        d->zeroModeButton(0)->setChecked(true);
        d->shiftBox()->setValue(0);
        d->cancelButton()->click();
    });
    EXPECT_EQ(prompter.cellSetupDialog(nullptr, 3, zeroMode, shift, fillZero), 0);
    EXPECT_EQ(zeroMode, 2);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(fillZero, 3);
}

// ---- message box and message dialog ------------------------------------

TEST(WidgetPrompter, MessageBoxShowsExactlyWhatItIsGiven)
{
    struct Case {
        MsgIcon icon;
        QMessageBox::Icon shown;
        MsgButtons buttons;
        const char* press; // button text to press
        MsgResult result;
    };
    const Case cases[] = {
        {MsgIcon::Question, QMessageBox::Question, MsgButtons::YesNo, "はい(&Y)", MsgResult::Yes},
        {MsgIcon::Question, QMessageBox::Question, MsgButtons::YesNo, "いいえ(&N)", MsgResult::No},
        {MsgIcon::Warning, QMessageBox::Warning, MsgButtons::Ok, "OK", MsgResult::Ok},
        {MsgIcon::Error, QMessageBox::Critical, MsgButtons::Ok, "OK", MsgResult::Ok},
        {MsgIcon::Information, QMessageBox::Information, MsgButtons::Ok, "OK", MsgResult::Ok},
        {MsgIcon::None, QMessageBox::NoIcon, MsgButtons::YesNo, "いいえ(&N)", MsgResult::No},
    };
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("集中操作盤"));
    WidgetPrompter prompter;
    for (const Case& c : cases) {
        QStringList buttonTexts;
        WhenModal answer([&](QWidget* w) {
            auto* box = as<QMessageBox>(w);
            EXPECT_EQ(box->text(), QStringLiteral("ヨルネアプリを終了しますか？\n<b>そのまま</b>"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("終了確認"));
            EXPECT_EQ(box->icon(), c.shown);
            EXPECT_EQ(box->parentWidget(), &owner);
            EXPECT_TRUE(box->isModal());
            for (QAbstractButton* b : box->buttons())
                buttonTexts << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(c.press)) b->click();
        });
        EXPECT_EQ(prompter.messageBox(&owner, QStringLiteral("ヨルネアプリを終了しますか？\n<b>そのまま</b>"),
                                      QStringLiteral("終了確認"), c.icon, c.buttons),
                  c.result);
        buttonTexts.sort();
        const QStringList expected = c.buttons == MsgButtons::Ok ? QStringList{QStringLiteral("OK")}
                                                                 : QStringList{QStringLiteral("いいえ(&N)"),
                                                                               QStringLiteral("はい(&Y)")};
        EXPECT_EQ(buttonTexts, expected);
    }
}

TEST(WidgetPrompter, YesNoBoxClosedWithEscapeAnswersNo)
{
    WidgetPrompter prompter;
    WhenModal answer([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(prompter.messageBox(nullptr, QStringLiteral("?"), QStringLiteral("t"), MsgIcon::Question,
                                  MsgButtons::YesNo),
              MsgResult::No);
}

TEST(MessageDialog, ShowsEveryLineOfTheText)
{
    MessageDialog dialog(nullptr, 1, QStringLiteral("型番：RB\r\nバージョン：4.0.0\r\n\r\n<株式会社> & Co."));
    EXPECT_EQ(dialog.textLabel()->text(), QStringLiteral("型番：RB\nバージョン：4.0.0\n\n<株式会社> & Co."));
    EXPECT_EQ(dialog.textLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_FALSE(dialog.iconLabel()->pixmap().isNull()); // the information look
    MessageDialog plain(nullptr, 0, QStringLiteral("x"));
    EXPECT_TRUE(plain.iconLabel()->isHidden());
}

TEST(WidgetPrompter, TextDialogReturnsWhenClosed)
{
    QWidget owner;
    WidgetPrompter prompter;
    QString shown;
    WhenModal answer([&](QWidget* w) {
        auto* d = as<MessageDialog>(w);
        shown = d->textLabel()->text();
        EXPECT_EQ(d->parentWidget(), &owner);
        d->okButton()->click();
    });
    prompter.textDialog(&owner, 1, QStringLiteral("a\r\nb"));
    EXPECT_TRUE(answer.ran());
    EXPECT_EQ(shown, QStringLiteral("a\nb"));
}

// ---- date picker ---------------------------------------------------------

TEST(WidgetPrompter, DatePickerReturnsTheChosenDay)
{
    WidgetPrompter prompter;
    QDate date(2024, 2, 29);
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
    QDate chosen;      // invalid: nothing to confirm
};

TEST(WidgetPrompter, DatePickerTakesATypedDate)
{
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
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QWidget* typing = QApplication::focusWidget();
            if (!typing) {
                ADD_FAILURE() << "nothing has the focus";
                d->reject();
                return;
            }
            QTest::keyClicks(typing, QLatin1String(c.typed));
            shown = d->dateField()->text();
            confirmable = d->okButton()->isEnabled();
            QTest::keyClick(typing, Qt::Key_Return); // confirms, when there is a date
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
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(fifteenth).center());
    EXPECT_EQ(dialog.selectedDate(), QDate(2024, 3, 15));
    EXPECT_EQ(dialog.dateField()->text(), QStringLiteral("2024/03/15"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
}

// ---- file and folder pickers ----------------------------------------------

class FilePickerTest : public ::testing::Test {
protected:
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
        for (int tries = 0; tries < 200; ++tries) {
            const QModelIndex folder = model->index(path);
            if (model->canFetchMore(folder)) model->fetchMore(folder);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            names.clear();
            for (int r = 0; r < model->rowCount(folder); ++r) {
                const QModelIndex i = model->index(r, 0, folder);
                if (!model->isDir(i) && (model->flags(i) & Qt::ItemIsEnabled)) names << model->fileName(i);
            }
            if (names.size() >= 2) break;
        }
        names.sort();
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(FilePickerTest, ListsTheFilterPairsInOrderAndReturnsTheChosenFile)
{
    WidgetPrompter prompter;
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
    for (int i = 0; i < 17; ++i)
        custom[size_t(i)] = int32_t(0x00010203u * uint32_t(i + 1));
    uint32_t colour = 0x00336699; // 0x00BBGGRR: red 0x99, green 0x66, blue 0x33
    QColor start;
    QColor custom5;
    WhenModal answer([&](QWidget* w) {
        auto* d = as<QColorDialog>(w);
        start = d->currentColor();
        custom5 = QColorDialog::customColor(5);
        QColorDialog::setCustomColor(2, QColor(255, 0, 0));
        d->setCurrentColor(QColor(0x10, 0x20, 0x30));
        static_cast<QDialog*>(d)->accept(); // runs QFileDialog's own checks
    });
    EXPECT_TRUE(prompter.colourPicker(nullptr, colour, custom));
    EXPECT_EQ(start, QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(custom5, fromBgr(0x00010203u * 6));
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
        d->setCurrentColor(Qt::green);
        d->reject();
    });
    EXPECT_FALSE(prompter.colourPicker(nullptr, colour, custom));
    EXPECT_EQ(colour, 0x00336699u);
}

} // namespace
} // namespace yorne
