// The board's face: backlight and panel pictures, the ticket-number labels
// and the options reaching the board.

#include "board/ApiLib.h"
#include "board/mdlSeiriken.h"
#include "settings/BoardFace.h"
#include "tests/unit/board_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace yorne::test {
namespace {

// The helpers fill in the options window's controls but do not press OK. For the panel choices
// that is enough: the tests show them taking effect at the next switchTo(). Colours, ticket-number
// style and label visibility reach the board only through OK, which
// OkAppliesTheVisualOptionsToTheBoard presses itself.
class FaceTest : public BoardTest {
protected:
    // The extension in the name picks the file format, since save() is given none. Using the same
    // name again overwrites the file, which AChangedPanelFileIsReadAgain relies on.
    QString picture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString p = path(name);
        image.save(p);
        return p;
    }
    void perState() { controls(opt()).Option3(1)->setChecked(true); }
    // The state is the backlight state, 0 to 2. It picks the radio button through the table and
    // the path box directly: state 1 checks Option3(2) and fills txtSelectPanel(1). The board's
    // picture stays as it is until switchTo() is called.
    void useUserPanel(int state, const QString& file)
    {
        constexpr int userButton[3] = {6, 2, 5};
        controls(opt()).Option3(userButton[state])->setChecked(true);
        controls(opt()).txtSelectPanel(state)->setText(file);
    }
    // A real click, not setChecked(), so that whatever is connected to the button's clicked signal
    // runs as it does for a user.
    void switchTo(int state) { ui().Option4(state)->click(); }
    uint32_t labelColour(int i) { return labelTextColour(boardUi().lblSeiriNum(i)); }
};

TEST_F(FaceTest, BuiltInPanelsFollowTheBacklight)
{
    EXPECT_EQ(board().picture(), board().builtInPanel(0));
    EXPECT_FALSE(board().builtInPanel(0).isNull());
    EXPECT_EQ(board().builtInPanel(2), board().builtInPanel(1)); // ON2 shows the ON1 face

    struct Case {
        int state;
        // Index of the built-in panel expected for the state. It differs from the state only for
        // state 2, which shares panel 1, so there the label colour alone tells the two lit states
        // apart.
        int face;
        uint32_t colour;
    };
    // State 0 comes last, so the way back from a lit face to the OFF face and white labels is
    // covered too.
    for (const Case& c : {Case{1, 1, 0xC0FFC0}, Case{2, 1, 0x80C0FF}, Case{0, 0, 0xFFFFFF}}) {
        switchTo(c.state);
        EXPECT_EQ(board().picture(), board().builtInPanel(c.face)) << c.state;
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(labelColour(i), c.colour) << c.state << " label " << i;
        EXPECT_TRUE(boardUi().lblSeiriNum(1)->isHidden()); // recoloured while hidden
    }
    EXPECT_EQ(labelColour(0), 0xFFFFFFu); // label 0 is never touched
}

TEST_F(FaceTest, UserPanelsByModeStateAndFile)
{
    const QString red = picture(QStringLiteral("red.png"), QSize(579, 284), Qt::red);
    const QString blue = picture(QStringLiteral("blue.jpg"), QSize(579, 284), Qt::blue);
    const QString notPicture = path(QStringLiteral("text.bmp"));
    // This file exists but holds text, so it gets past a check for existence and fails only when
    // it is decoded. The missing file below fails earlier, and the two are expected to differ: a
    // message here, silence there.
    writeText(notPicture);
    const QString missing = path(QStringLiteral("missing.bmp"));

    struct Case {
        const char* name;
        bool perStateMode;
        QString file;
        bool pictureChanges;
        bool message;
    };
    const Case cases[] = {
        {"built-in mode ignores paths", false, red, false, false},
        {"per state with a PNG", true, red, true, false},
        {"per state with a JPEG", true, blue, true, false},
        {"per state, file missing", true, missing, false, false},
        {"per state, not a picture", true, notPicture, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts the board again, so no panel chosen by an earlier case is still
        // showing. The prompts are cleared after the start, which leaves only those raised by the
        // steps below to be counted.
        start(QStringLiteral("TST"));
        prompter.shown.clear();
        if (c.perStateMode) perState();
        useUserPanel(1, c.file);
        // Taken after the options are filled in and just before the switch, so a difference found
        // later comes from the switch itself.
        const QImage before = board().picture();
        switchTo(1);
        if (c.pictureChanges) {
            EXPECT_EQ(board().picture().size(), QSize(579, 284));
            EXPECT_NE(board().picture(), before);
        } else if (c.perStateMode) {
            EXPECT_EQ(board().picture(), before); // the OFF face stays
        } else {
            EXPECT_EQ(board().picture(), board().builtInPanel(1));
        }
        EXPECT_EQ(labelColour(3), 0xC0FFC0u); // the labels are recoloured in every case
        // An ASSERT, because back() below needs at least one prompt in the list.
        ASSERT_EQ(prompter.messages().size(), c.message ? 1 : 0);
        if (c.message) {
            const Prompt& p = prompter.shown.back();
            EXPECT_EQ(p.title, QStringLiteral("エラー"));
            EXPECT_EQ(p.icon, MsgIcon::Error);
            EXPECT_EQ(p.text, QStringLiteral("エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正"
                                             "です。この部分では扱えません。"));
        }
    }
}

TEST_F(FaceTest, PanelsPaintAtTheirOwnSizeFromTheTopLeft)
{
    perState();
    // Larger than the board: only its top-left part shows.
    QImage big(800, 600, QImage::Format_RGB32);
    big.fill(Qt::blue);
    // The green part is exactly the board's 579 x 284 and everything beyond it is blue. If the
    // picture were scaled down or centred, blue would reach the bottom right corner checked below.
    for (int y = 0; y < 284; ++y)
        for (int x = 0; x < 579; ++x)
            big.setPixelColor(x, y, QColor(0, 200, 0));
    big.save(path(QStringLiteral("big.bmp")));
    useUserPanel(1, path(QStringLiteral("big.bmp")));
    switchTo(1);
    QImage shot = board().grab().toImage();
    EXPECT_EQ(shot.pixelColor(578, 283), QColor(0, 200, 0));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0, 200, 0));

    // Smaller: the rest is the button-face grey.
    useUserPanel(2, picture(QStringLiteral("small.bmp"), QSize(300, 200), QColor(200, 0, 0)));
    switchTo(2);
    shot = board().grab().toImage();
    const QColor face = QApplication::palette().color(QPalette::Button);
    // A 300 x 200 picture at the top left covers x 0 to 299 and y 0 to 199. This is its last
    // pixel; the next two checks take the first column and the first row outside it.
    EXPECT_EQ(shot.pixelColor(299, 199), QColor(200, 0, 0));
    EXPECT_EQ(shot.pixelColor(300, 10), face);
    EXPECT_EQ(shot.pixelColor(10, 200), face);
    EXPECT_EQ(shot.pixelColor(578, 283), face);
}

TEST_F(FaceTest, TransparentPanelPixelsShowTheGreyNotThePreviousFace)
{
    // What the window showed before: the built-in OFF face, black below.
    QImage shown = board().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint below(100, 230);
    // The grey expected later proves something only if this point was another colour before, so
    // the test stops here if it was not black.
    ASSERT_EQ(shown.pixelColor(below), QColor(Qt::black));

    // The picture needs an alpha channel and a format that stores it, hence ARGB32 and PNG.
    QImage clear(579, 284, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString file = path(QStringLiteral("clear.png"));
    ASSERT_TRUE(clear.save(file));
    perState();
    useUserPanel(1, file);
    switchTo(1);
    // If the alpha were lost on loading, the panel would be opaque and the checks below would not
    // be about transparency.
    ASSERT_TRUE(board().picture().hasAlphaChannel());

    // Painted over what the window held, and afresh.
    board().render(&shown);
    const QImage fresh = board().grab().toImage();
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (QPoint p : {below, QPoint(10, 10), QPoint(300, 270), QPoint(570, 5)}) {
        EXPECT_EQ(shown.pixelColor(p), face) << p.x() << "," << p.y();
        EXPECT_EQ(fresh.pixelColor(p), face) << p.x() << "," << p.y();
    }
}

TEST_F(FaceTest, AChangedPanelFileIsReadAgain)
{
    perState();
    const QString file = picture(QStringLiteral("panel.bmp"), QSize(579, 284), Qt::red);
    useUserPanel(1, file);
    switchTo(1);
    EXPECT_EQ(board().picture().pixelColor(10, 10), QColor(Qt::red));
    switchTo(0);
    switchTo(1); // unchanged file: the same picture
    EXPECT_EQ(board().picture().pixelColor(10, 10), QColor(Qt::red));
    // Same path, new content and a new size, written while the old picture is showing. The path
    // box is not touched, so the change has to be noticed from the file itself.
    picture(QStringLiteral("panel.bmp"), QSize(600, 300), Qt::blue);
    switchTo(0);
    switchTo(1);
    EXPECT_EQ(board().picture().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(board().picture().size(), QSize(600, 300));
}

TEST_F(FaceTest, FileExistsMatchesFilesAndWildcards)
{
    writeText(path(QStringLiteral("a.bmp")));
    // The folder does exist on disk; FileExists() is still expected to say no, as it answers for
    // files only.
    QDir().mkdir(path(QStringLiteral("folder")));
    EXPECT_TRUE(FileExists(path(QStringLiteral("a.bmp"))));
    EXPECT_TRUE(FileExists(path(QStringLiteral("*.bmp"))));
    EXPECT_TRUE(FileExists(path(QStringLiteral("?.bmp"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("*.gif"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("folder"))));
    EXPECT_FALSE(FileExists(QString()));
}

TEST_F(FaceTest, TicketNumberStyles)
{
    // Label 0 is left out, so the first caption in each list belongs to label 1.
    auto captions = [&] {
        QStringList out;
        for (int i = 1; i <= 12; ++i)
            out << boardUi().lblSeiriNum(i)->text();
        return out;
    };
    auto fw = [](std::initializer_list<const char16_t*> l) {
        QStringList out;
        for (auto* s : l)
            out << QString::fromUtf16(s);
        return out;
    };
    struct Case {
        int16_t style;
        // With 1, single digits get a full-width zero in front, so label 1 reads ０１ in style 0,
        // while １０ and above stay as they are.
        int16_t zero;
        QStringList labels;
        // Point size and top of label 1 alone: 17 and 18 when it shows a number, 13 and 20 when it
        // shows words or, in style 10, nothing.
        int size;
        int top;
    };
    const Case cases[] = {
        {0, 0, fw({u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０", u"１１", u"１２"}),
         17, 18},
        {0, 1,
         fw({u"０１", u"０２", u"０３", u"０４", u"０５", u"０６", u"０７", u"０８", u"０９", u"１０",
             u"１１", u"１２"}),
         17, 18},
        {1, 1,
         fw({u"００", u"０１", u"０２", u"０３", u"０４", u"０５", u"０６", u"０７", u"０８", u"０９",
             u"１０", u"１１"}),
         17, 18},
        {2, 0,
         fw({u"な し", u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０", u"１１"}), 13,
         20},
        {5, 0,
         fw({u"無 券", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０", u"１１", u"１２"}),
         13, 20},
        {7, 0,
         fw({u"券なし", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０", u"１１", u"１２"}),
         13, 20},
        {8, 0,
         fw({u"券無し", u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０", u"１１"}), 13,
         20},
        {10, 0, fw({u"", u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０", u"１１"}),
         13, 20},
        {0, 0, fw({u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０", u"１１", u"１２"}),
         17, 18},
    };
    // The order matters. The last case repeats the first straight after style 10, so label 1 has
    // to get its larger font and its old place back.
    for (const Case& c : cases) {
        SeirikenNumSet(board().seiriNumLabels(), c.style, c.zero);
        EXPECT_EQ(captions(), c.labels) << c.style << "/" << c.zero;
        EXPECT_EQ(boardUi().lblSeiriNum(1)->font().pointSize(), c.size) << c.style;
        EXPECT_EQ(boardUi().lblSeiriNum(1)->y(), c.top) << c.style;
        // Only label 1 moves with the style; label 2 stays at 42 and label 0 keeps its caption.
        EXPECT_EQ(boardUi().lblSeiriNum(2)->y(), 42);
        EXPECT_EQ(boardUi().lblSeiriNum(0)->text(), QStringLiteral("１"));
    }
    // Nothing chosen: label 1 gets the plain font and place, no caption changes.
    SeirikenNumSet(board().seiriNumLabels(), 3, 0);
    // Style 3 is set first so that known captions are in place; -1, the index a QComboBox gives
    // when nothing is chosen, must then leave them alone.
    const QStringList before = captions();
    SeirikenNumSet(board().seiriNumLabels(), -1, 0);
    EXPECT_EQ(captions(), before);
    EXPECT_EQ(boardUi().lblSeiriNum(1)->font().pointSize(), 17);
    EXPECT_EQ(boardUi().lblSeiriNum(1)->y(), 18);
}

TEST_F(FaceTest, OkAppliesTheVisualOptionsToTheBoard)
{
    controls(opt()).Check1()->setChecked(true);
    controls(opt()).Combo2()->setCurrentIndex(4);
    // The three Command8 colours come back below as BackColor, BaseForeColor and DegitForeColor,
    // in that order.
    controls(opt()).Command8(0)->setColour(0x101010);
    controls(opt()).Command8(1)->setColour(0x202020);
    // Red sits in the low byte, so 0x0000FF is pure red; the pixel search at the end looks for
    // QColor(255, 0, 0).
    controls(opt()).Command8(2)->setColour(0x0000FF);
    controls(opt()).Command5(0)->setColour(0x00FF00);
    // Nothing reaches the board before OK.
    EXPECT_TRUE(boardUi().lblSeiriNum(1)->isHidden());
    const M_Degit* cell0 = boardUi().Degit(0);
    // Kept from before OK, to show that cell 0 holds on to its own colours while cells 1 to 12
    // take the new ones.
    const uint32_t cell0Colours[3] = {cell0->BackColor(), cell0->BaseForeColor(), cell0->DegitForeColor()};
    controls(opt()).Command4()->click();
    for (int i = 1; i <= 12; ++i) {
        EXPECT_FALSE(boardUi().lblSeiriNum(i)->isHidden());
        // The backlight has not been switched in this test, so the colour from Command5(0)
        // replaces the white of the OFF state.
        EXPECT_EQ(labelColour(i), 0x00FF00u);
        EXPECT_EQ(boardUi().Degit(i)->BackColor(), 0x101010u);
        EXPECT_EQ(boardUi().Degit(i)->DegitForeColor(), 0x0000FFu);
    }
    EXPECT_EQ(boardUi().lblSeiriNum(1)->text(), QStringLiteral("無 券"));
    for (int i = 0; i <= 1; ++i) {
        EXPECT_EQ(boardUi().TimeDegit(i)->BackColor(), 0x101010u) << i;
        EXPECT_EQ(boardUi().TimeDegit(i)->BaseForeColor(), 0x202020u) << i;
        EXPECT_EQ(boardUi().TimeDegit(i)->DegitForeColor(), 0x0000FFu) << i;
    }
    // Label 0 and cell 0 are untouched.
    EXPECT_TRUE(boardUi().lblSeiriNum(0)->isHidden());
    EXPECT_EQ(labelColour(0), 0xFFFFFFu);
    EXPECT_NE(boardUi().Degit(0)->BackColor(), 0x101010u);
    EXPECT_EQ(cell0->BackColor(), cell0Colours[0]);
    EXPECT_EQ(cell0->BaseForeColor(), cell0Colours[1]);
    EXPECT_EQ(cell0->DegitForeColor(), cell0Colours[2]);
    // None of the options set above is meant for this control, so it must still show these values
    // after OK.
    EXPECT_EQ(boardUi().ChimeiCtl()->BackColor(), 0x808080u);
    EXPECT_EQ(boardUi().ChimeiCtl()->ForeColor(), 0x00FFFFu);
    EXPECT_EQ(boardUi().ChimeiCtl()->FontMode(), -1);
    // A lit digit in the lit colour on the board.
    boardUi().Degit(1)->setValue(8);
    const QImage cell = boardUi().Degit(1)->grab().toImage();
    bool lit = false;
    // One pixel of exactly the chosen red is enough, and both loops stop at the first one found.
    for (int y = 0; y < cell.height() && !lit; ++y)
        for (int x = 0; x < cell.width() && !lit; ++x)
            lit = cell.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(lit);
}

TEST_F(FaceTest, SettingsButtonShowsTheOptionsModallyWithBothWindowsDisabled)
{
    bool bothDisabled = false;
    // Queued before the click, because the click does not return while the modal options window is
    // open. The timer fires inside that window's event loop, notes the state of all three windows
    // and presses OK; without that press the test would hang.
    QTimer::singleShot(0, &opt(), [&] {
        bothDisabled = !board().isEnabled() && !ctl().isEnabled() && opt().isVisible() && opt().isModal();
        controls(opt()).Command4()->click();
    });
    ui().Command4()->click();
    EXPECT_TRUE(bothDisabled);
    // The click has returned, so the options window is closed and both windows must accept input
    // again.
    EXPECT_TRUE(board().isEnabled());
    EXPECT_TRUE(ctl().isEnabled());
    EXPECT_FALSE(opt().isVisible());
}

} // namespace
} // namespace yorne::test
