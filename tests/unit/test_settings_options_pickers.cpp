// The options dialog: the file, folder, colour and date pickers behind its
// buttons, and the folder buttons that open a file manager.

#include "tests/unit/options_fixture.h"

using namespace yorne;
using namespace yorne::test;

namespace {

// ---- Pickers -----------------------------------------------------------------

TEST_F(OptionsTest, FilePickersUseTheirTitleAndFilters)
{
    // click() does nothing on a disabled button, so the controls behind check boxes and options
    // have to be enabled first.
    enableGovernedControls();
    frmOption& d = *dlg;
    const QList<FileFilter> sound = {{"Waveサウンド(*.wav)", "*.wav"},
                                     {"MP3サウンド(*.mp3)", "*.mp3"},
                                     {"MIDIシーケンス(*.mid)", "*.mid"}};
    const QList<FileFilter> panel = {
        {"ビットマップ(*.bmp)", "*.bmp"}, {"GIF画像(*.gif)", "*.gif"}, {"JPEG画像(*.jpg)", "*.jpg"}};
    struct Case {
        QPushButton* button;
        QLineEdit* box;
        const char* title;
        const QList<FileFilter>* filters;
    };
    std::vector<Case> cases;
    // Index 2 is left out because there is no such button or box, and the accessors return null
    // for it.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        cases.push_back(
            {controls(d).cmdSelectSound(i), controls(d).txtSelectSound(i), "サウンドの選択", &sound});
    for (int i = 0; i < 3; ++i)
        cases.push_back({controls(d).Command6(i), controls(d).txtSelectPanel(i), "パネル画像の選択", &panel});

    for (const Case& c : cases) {
        prompter.shown.clear();
        // The two answers serve the two clicks in order: first a path, then an empty string, which
        // stands for a cancelled picker.
        prompter.fileAnswers = {QStringLiteral("/data/chosen"), QString()};
        c.button->click();
        // Asserted so that shown[0] is not read from an empty list. It also shows that one click
        // opens one picker.
        ASSERT_EQ(prompter.shown.size(), 1);
        const Prompt& p = prompter.shown[0];
        EXPECT_EQ(p.kind, Prompt::Kind::FilePicker);
        EXPECT_EQ(p.title, QString::fromUtf8(c.title));
        EXPECT_EQ(p.owner, dlg.get());
        ASSERT_EQ(p.filters.size(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(p.filters[k].description, (*c.filters)[k].description);
            EXPECT_EQ(p.filters[k].pattern, (*c.filters)[k].pattern);
        }
        EXPECT_EQ(c.box->text(), QStringLiteral("/data/chosen"));
        c.button->click(); // cancelled
        // A cancelled pick returns an empty path, which must not wipe out the one already in the
        // box.
        EXPECT_EQ(c.box->text(), QStringLiteral("/data/chosen"));
    }
    // Each picker fills only its own box.
    EXPECT_TRUE(controls(d).Text2(0)->text().isEmpty());
}

TEST_F(OptionsTest, FolderPickerFillsItsFolderBox)
{
    for (int i = 0; i < 2; ++i) {
        prompter.shown.clear();
        // The path contains the index, so a button that filled the other folder's box would be
        // noticed.
        prompter.folderAnswers = {QStringLiteral("/data/folder%1").arg(i), QString()};
        ui().Command3(i)->click();
        ASSERT_EQ(prompter.count(Prompt::Kind::FolderPicker), 1);
        EXPECT_EQ(prompter.shown[0].text, QStringLiteral("フォルダーを選択してください"));
        EXPECT_EQ(ui().Text2(i)->text(), QStringLiteral("/data/folder%1").arg(i));
        ui().Command3(i)->click();
        EXPECT_EQ(ui().Text2(i)->text(), QStringLiteral("/data/folder%1").arg(i));
    }
    // Checked again after the second round, to show that picking folder 1 left box 0 alone.
    EXPECT_EQ(ui().Text2(0)->text(), QStringLiteral("/data/folder0"));
    prompter.folderAnswers = {QStringLiteral("/x")};
    // The picked folder is returned whatever path is passed in. With the single answer used up and
    // an empty argument, the next call gives an empty string.
    EXPECT_EQ(dlg->GetPathString(QStringLiteral("/ignored")), QStringLiteral("/x"));
    EXPECT_EQ(dlg->GetPathString(QString()), QString());
}

TEST_F(OptionsTest, ColourPickersChangeOnlyTheirButtonWhenConfirmed)
{
    enableGovernedControls();
    frmOption& d = *dlg;
    std::vector<ColourButton*> buttons;
    for (auto* b : controls(d).Command5())
        buttons.push_back(b);
    for (auto* b : controls(d).Command8())
        buttons.push_back(b);
    for (auto* b : controls(d).Command9())
        buttons.push_back(b);
    for (ColourButton* b : buttons) {
        const uint32_t before = b->colour();
        // Three clicks per button take these in turn: no value for a cancelled picker, a new
        // colour, and the colour the button had at the start.
        prompter.colourAnswers = {std::nullopt, 0x123456u, before};
        QTest::mouseClick(b, Qt::LeftButton); // cancelled
        EXPECT_EQ(b->colour(), before);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(b->colour(), 0x123456u);
        // Puts the first colour back, so that the third pick confirms exactly what the button
        // already shows.
        b->setColour(before);
        QTest::mouseClick(b, Qt::LeftButton); // confirmed unchanged
        EXPECT_EQ(b->colour(), before);
    }
    // Cancelled pickers count too, so each button accounts for three prompts. Three label, three
    // digit and two stop-name buttons make 24.
    EXPECT_EQ(prompter.count(Prompt::Kind::ColourPicker), int(buttons.size()) * 3);
}

TEST_F(OptionsTest, DigitColourPickTakesThePreviewCellAlong)
{
    frmOption& d = *dlg;
    // Setting a colour by program leaves the preview cell as it is. The pick on Command8(2) then
    // copies all three button colours, which is why BackColor turns to 0x010101 although that
    // button was not clicked.
    controls(d).Command8(0)->setColour(0x010101); // not yet in the preview
    prompter.colourAnswers = {0x0000FFu};
    QTest::mouseClick(controls(d).Command8(2), Qt::LeftButton);
    EXPECT_EQ(controls(d).M_Degit1()->BackColor(), 0x010101u);
    EXPECT_EQ(controls(d).M_Degit1()->BaseForeColor(), 0x969696u);
    EXPECT_EQ(controls(d).M_Degit1()->DegitForeColor(), 0x0000FFu);
    // The label colours have no preview.
    prompter.colourAnswers = {0x00FF00u};
    QTest::mouseClick(controls(d).Command5(0), Qt::LeftButton);
    EXPECT_EQ(controls(d).M_Degit1()->DegitForeColor(), 0x0000FFu);
}

// Records the table each colour picker is handed and defines a custom colour.
class CustomColourPrompter : public FakePrompter {
public:
    // Holds addresses, not copies, so that the test can tell one shared table from several equal
    // ones. They are valid only while the dialog that owns the table exists.
    QList<const CustomColours*> tables;
    QList<int32_t> seenSlot5;
    bool colourPicker(QWidget* owner, uint32_t& colour, CustomColours& custom) override
    {
        tables << &custom;
        // The slot is read before it is overwritten, so it shows what the previous picker left
        // behind.
        seenSlot5 << custom[5];
        // The table was appended above, so size() already counts this call: the first picker
        // stores 0x00ABCDEF + 1, the second + 2.
        custom[5] = int32_t(0x00ABCDEF) + int32_t(tables.size());
        return FakePrompter::colourPicker(owner, colour, custom);
    }
};

TEST(OptionsCustomColours, OneTableServesEveryPickerOfTheRun)
{
    CustomColourPrompter prompter;
    FakeClock clock;
    frmOption d(prompter, clock);
    // Check1 starts off with Frame3 disabled, and a disabled button ignores mouse clicks, so it is
    // ticked before Command5 is used.
    setCheckValue(controls(d).Check1(), 1);
    d.customColours()[16] = 0x00010203; // e.g. restored from the settings
    QTest::mouseClick(controls(d).Command5(1), Qt::LeftButton);
    QTest::mouseClick(controls(d).Command8(0), Qt::LeftButton);
    QTest::mouseClick(controls(d).Command9(1), Qt::LeftButton);
    ASSERT_EQ(prompter.tables.size(), 3);
    for (const CustomColours* t : prompter.tables)
        EXPECT_EQ(t, &d.customColours());
    // The first picker finds 0, and the next two find what the one before them wrote. The third
    // writes + 3, which is what remains in the dialog's own table.
    EXPECT_EQ(prompter.seenSlot5, (QList<int32_t>{0, 0x00ABCDEF + 1, 0x00ABCDEF + 2}));
    EXPECT_EQ(d.customColours()[5], 0x00ABCDEF + 3);
    EXPECT_EQ(d.customColours()[16], 0x00010203);
    // The slots run from 0 to 16, so the restored value above sits in the last one and has to
    // survive all three pickers.
    EXPECT_EQ(d.customColours().size(), 17u);
}

TEST_F(OptionsTest, DatePickerFixesTheDate)
{
    // The dialog takes its first date from the clock when it is built. The fixture's dialog
    // already exists by now, so the clock is set and a second dialog made from it.
    clock.current = QDateTime(QDate(2024, 12, 25), QTime(1, 2));
    frmOption d(prompter, clock);
    EXPECT_EQ(controls(d).Label10()->text(), QStringLiteral("2024/12/25"));
    // Frame10 and Frame7 are disabled until this box is ticked, and click() has no effect on a
    // disabled button.
    setCheckValue(controls(d).chkUseSeiriPrev(), 1);
    // The invalid QDate stands for a cancelled picker, which must leave the label alone. The
    // chosen date also shows the zero padding: March 7 reads 03/07.
    prompter.dateAnswers = {QDate(2009, 3, 7), QDate()};
    controls(d).Command7()->click();
    EXPECT_EQ(controls(d).Label10()->text(), QStringLiteral("2009/03/07"));
    controls(d).Command7()->click(); // cancelled
    EXPECT_EQ(controls(d).Label10()->text(), QStringLiteral("2009/03/07"));
    EXPECT_EQ(prompter.count(Prompt::Kind::DatePicker), 2);
}

// Stands in for the file manager. QDesktopServices calls its handler by slot name, which needs
// Q_OBJECT and a slot, and a class with Q_OBJECT in a .cpp file needs the .moc include at the end.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST_F(OptionsTest, ExplorerButtonsOpenTheirFolderAsALocation)
{
    UrlRecorder recorder;
    // The handler takes over file locations for the whole process, so the clicks below are
    // recorded and open no window.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    // Spaces, an ampersand and a semicolon would be taken apart on a command line. The folder has
    // to arrive as one location with its path unchanged.
    ui().Text2(0)->setText(QStringLiteral("/data/fares & more; rm -rf"));
    ui().Text2(1)->setText(QStringLiteral("/data/放送"));
    // Button 1 is clicked first, so opened[0] belongs to Text2(1) and opened[1] to Text2(0).
    QTest::mouseClick(ui().Command10(1), Qt::LeftButton);
    QTest::mouseClick(ui().Command10(0), Qt::LeftButton);
    // Removed before the ASSERT, which can leave the function early, so that the handler does not
    // outlast the local recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0].toLocalFile(), QStringLiteral("/data/放送"));
    EXPECT_EQ(recorder.opened[1].toLocalFile(), QStringLiteral("/data/fares & more; rm -rf"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

} // namespace

#include "test_settings_options_pickers.moc"
