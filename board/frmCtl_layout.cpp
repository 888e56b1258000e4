// The console's controls: their places, captions and colours.

#include "board/frmCtl.h"

#include "board/BoardAccessible.h"
#include "board/ConsoleState.h"
#include "companion/JapaneseFonts.h"
#include "companion/Units.h"
#include "widgets/BackwardScrollBar.h"
#include "widgets/WrapButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <optional>

namespace yorne {

namespace {

// Greyed text that stays readable on a designed background: halfway from
// the background's brightness towards the far end of the scale.
QColor greyedTextOn(const QColor& back)
{
    // qGray weighs red, green and blue into one brightness from 0 to 255.
    const int level = qGray(back.rgb());
    // Black (0) gives 0 + 255 / 2 = 127 and white (255) also gives 127. A mid grey of 150 gives
    // 75, while 127 gives 127 + 64 = 191, so the text moves away from its background on either
    // side of the split at 128.
    const int grey = level < 128 ? level + (255 - level) / 2 : level / 2;
    return QColor(grey, grey, grey);
}

// The designed colours are the enabled look. Disabled, a button takes the
// platform's disabled face and text; a frame or label keeps its background
// and greys its text, and hands the platform's disabled face to the lists
// and bars inside it.
void setColours(QWidget* w, std::optional<uint32_t> back, std::optional<uint32_t> text)
{
    // Work starts from the palette the widget already has, so a colour left out as nullopt keeps
    // what an earlier call or the parent put there. createSwitches relies on this when it adds a
    // text colour to a button that already has the platform's face.
    QPalette pal = w->palette();
    const QPalette& platform = QApplication::palette();
    const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        if (back) {
            // Widgets read different roles for the same visible surface: labels and frames use
            // Window, push buttons Button, lists Base. Setting the three together lets one call
            // serve each kind.
            for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
                pal.setColor(group, role, fromBgr(*back));
        }
        if (text) {
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                pal.setColor(group, role, fromBgr(*text));
        }
    }
    // Without a background of its own a widget is left unfilled, so a label made that way shows
    // its parent through.
    if (back) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
            pal.setColor(QPalette::Disabled, role, platform.color(QPalette::Disabled, role));
        // This must follow the loop above, which has just put the platform's disabled colour into
        // Window. Button and Base keep that colour, and it is what child lists and bars inherit.
        if (!button) pal.setColor(QPalette::Disabled, QPalette::Window, fromBgr(*back));
        // Qt does not paint a child widget's Window colour by itself; without this flag the
        // designed background would not appear on plain frames and labels.
        w->setAutoFillBackground(true);
    }
    // Read after the active colours are set, so the grey is measured against the new background
    // or, when none was given, against the inherited one. A label therefore needs its parent
    // coloured first.
    const QColor greyed = greyedTextOn(pal.color(QPalette::Active, QPalette::Window));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, button ? platform.color(QPalette::Disabled, role) : greyed);
    w->setPalette(pal);
}

// A control the design gives no colour: the platform's normal face, in
// every state, whatever its parent's colours.
void usePlatformFace(QWidget* w)
{
    // Each role set here counts as the widget's own, so the black and white of the console or its
    // frames no longer reach it through palette inheritance.
    QPalette pal = w->palette();
    const QPalette& platform = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
                                         QPalette::ButtonText, QPalette::Base, QPalette::Text})
            pal.setColor(group, role, platform.color(group, role));
    w->setPalette(pal);
}

// Sizes are fractional, such as 14.25 or 15.75 points, hence setPointSizeF, as setPointSize takes
// whole points.
QFont makeFont(const QString& family, double points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Places a label by its top-left corner in twips and lets the text decide its size. adjustSize
// measures with the font in force at that moment, so the parent's font has to be set beforehand.
// The parent's background shows through.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, uint32_t colour)
{
    auto* l = new QLabel(text, parent);
    l->move(twipsToPx(left), twipsToPx(top));
    setColours(l, std::nullopt, colour);
    l->adjustSize();
    return l;
}

// Colours are written with blue in the high byte and red in the low one, as fromBgr expects:
// 0x00FFFF is yellow here, not cyan.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;

} // namespace

// Builds the whole console once. The window's font and colours come first because the children
// inherit them, then the groups of controls, then the platform face for selected buttons, and the
// names last, when each pointer is filled.
void frmCtl::createControls()
{
    setWindowTitle(QStringLiteral("集中操作盤"));
    // The width is that of the closed preview. The preview's controls start at 5370 twips, beyond
    // the 5295 shown here, so they stay out of sight until the window is widened.
    setFixedSize(twipsToPx(kClientWidthTwips), twipsToPx(kClientHeightTwips));
    setFont(makeFont(kPGothic, 9));
    setColours(this, kBlack, kWhite);

    createListFrame();
    createKeypadFrame(); // created last of the two: lies on top at start
    createSwitches();
    createScrollFrame();
    createPreviewArea();

    Command4 = new QPushButton(QStringLiteral("設定..."), this);
    Command4->setGeometry(twipsRect(3450, 2250, 840, 300));
    Command8 = new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), this);
    Command8->setGeometry(twipsRect(4290, 2250, 870, 300));
    // These buttons have no designed colours and would otherwise take on the black and white of
    // their parents. The loop needs the create calls above to have run, since the pointers are
    // null until then.
    for (QPushButton* b :
         {Command1[0], Command1[1], Check1, Command4, Command8, Check4, cmdTapeStop, cmdTapeSet})
        usePlatformFace(b);
    nameControls();
}

// Dereferences each control pointer, so it may run only after the create methods have filled them
// all.
void frmCtl::nameControls()
{
    auto name = [](QObject* control, const char* designed, int index = -1) {
        const QString base = QString::fromLatin1(designed);
        // A negative index marks a single control, which gets the bare name; index 0 is a real
        // element and yields "Frame1(0)".
        control->setObjectName(index < 0 ? base : QStringLiteral("%1(%2)").arg(base).arg(index));
    };
    auto names = [&name](const auto& controls, const char* designed) {
        // The number in the name is the array index, not the place on screen: "CommandButton1(7)"
        // is the key in the top-left corner.
        for (int i = 0; i < int(controls.size()); ++i)
            name(controls[size_t(i)], designed, i);
    };
    names(Frame1, "Frame1");
    names(CommandButton1, "CommandButton1");
    name(Label9, "Label9");
    names(Label2, "Label2");
    names(Command1, "Command1");
    names(List2, "List2");
    names(List3, "List3");
    names(lblListCaption, "lblListCaption");
    names(Command2, "Command2");
    name(Check1, "Check1");
    name(Frame2, "Frame2");
    names(Option4, "Option4");
    name(grpM_Tape, "grpM_Tape");
    name(cmdTapeBack, "cmdTapeBack");
    name(cmdTapeNext, "cmdTapeNext");
    name(cmdTapeStop, "cmdTapeStop");
    name(cmdTapeSet, "cmdTapeSet");
    name(Frame6, "Frame6");
    names(HScroll1, "HScroll1");
    names(Label1, "Label1");
    names(Label3, "Label3");
    name(Check2, "Check2");
    name(Check4, "Check4");
    name(Label4, "Label4");
    name(picSeirikenPrev, "picSeirikenPrev");
    name(Combo1, "Combo1");
    name(MnuHide, "MnuHide");
    name(MnuHideCopy, "MnuHideCopy");
    name(Command4, "Command4");
    name(Command8, "Command8");
    nameConsoleControls(*this);
}

// Builds the keypad entry frame on exactly the rectangle of the list frame, so whichever is higher
// in the stacking order covers the other. A change to one geometry has to be made to both.
void frmCtl::createKeypadFrame()
{
    auto* frame = new QFrame(this);
    // The top of -60 twips pushes the frame's upper edge out of the window, so child positions
    // inside it appear 60 twips higher than their numbers suggest.
    frame->setGeometry(twipsRect(30, -60, 1995, 2625));
    setColours(frame, kBlack, kWhite);
    Frame1[1] = frame;

    // Created before the three display labels so that it lies beneath them. They have no
    // background, and its black face and box line show through as one display.
    Label9 = new QLabel(frame);
    Label9->setGeometry(twipsRect(255, 165, 1545, 330));
    Label9->setFrameShape(QFrame::Box);
    // The grey is the colour of the box line, which a plain frame draws in the text colour; the
    // label itself has no text.
    setColours(Label9, kBlack, 0x808080);

    const QFont displayFont = makeFont(kGothic, 14.25);
    auto makeDisplay = [&](const QString& text, QRect place) {
        auto* l = new QLabel(text, frame);
        l->setGeometry(place);
        l->setFont(displayFont);
        // Right alignment keeps the last digit in place while a number grows to the left.
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setColours(l, std::nullopt, 0x0080FF);
        return l;
    };
    Label2[0] = makeDisplay(QString(), twipsRect(225, 180, 810, 315));
    Label2[1] = makeDisplay(QStringLiteral("-"), twipsRect(1125, 180, 150, 315));
    Label2[2] = makeDisplay(QString(), twipsRect(1290, 180, 465, 270));

    // Columns are 480 twips apart and keys 450 wide, which leaves a gap of 30 between neighbours.
    constexpr std::array<int, 3> columns{330, 810, 1290};
    struct KeyPlace {
        int index;
        int column;
        int top;
    };
    // Listed in reading order, while index is the slot in CommandButton1. Each of 0 to 11 must
    // appear exactly once, or a slot stays null and nameControls fails on it. The entry {5, 1,
    // 975} puts key 5 at left 810, top 975.
    constexpr std::array<KeyPlace, 12> places{{{7, 0, 570},
                                               {8, 1, 570},
                                               {9, 2, 570},
                                               {4, 0, 975},
                                               {5, 1, 975},
                                               {6, 2, 975},
                                               {1, 0, 1395},
                                               {2, 1, 1395},
                                               {3, 2, 1395},
                                               {0, 0, 1815},
                                               {10, 1, 1815},
                                               {11, 2, 1815}}};
    for (const KeyPlace& k : places) {
        // Below 10 the index is also the digit on the key, so the caption and the slot cannot
        // drift apart; 10 and 11 are the two yellow command keys.
        QString caption = k.index < 10 ? QString::number(k.index)
                                       : (k.index == 10 ? QStringLiteral("系統") : QStringLiteral("区間"));
        auto* key = new QPushButton(caption, frame);
        const int height = k.index == 0 ? 405 : 390;
        key->setGeometry(twipsRect(columns[k.column], k.top, 450, height));
        if (k.index < 10) {
            key->setFont(makeFont(kPGothic, 15.75, true));
            setColours(key, 0xE0E0E0, kBlack);
        } else {
            key->setFont(makeFont(kPGothic, 8.25));
            setColours(key, kYellow, kBlack);
        }
        // Clicking a key leaves the keyboard focus where it was.
        key->setFocusPolicy(Qt::NoFocus);
        CommandButton1[k.index] = key;
    }

    Command1[1] = new QPushButton(QStringLiteral("リセット"), frame);
    Command1[1]->setGeometry(twipsRect(330, 2250, 1380, 315));
}

// Builds the other entry frame, where digits are picked from lists: five for the route and three
// for the section, matching the sizes of List2 and List3.
void frmCtl::createListFrame()
{
    auto* frame = new QFrame(this);
    frame->setGeometry(twipsRect(30, -60, 1995, 2625));
    setColours(frame, kBlack, kWhite);
    Frame1[0] = frame;

    lblListCaption[0] = makeLabel(frame, QStringLiteral("系統設定"), 225, 255, kWhite);
    lblListCaption[1] = makeLabel(frame, QStringLiteral("系　統"), 240, 705, kWhite);
    lblListCaption[2] = makeLabel(frame, QStringLiteral("区間"), 1425, 705, kWhite);

    auto makeList = [&](QRect place) {
        auto* list = new QListWidget(frame);
        list->setGeometry(place);
        // 12.75 points are 255 twips, so a list 315 twips high shows about one digit at a time.
        // With both scroll bars off, the narrow width is left to the digit.
        list->setFont(makeFont(kGothic, 12.75));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setFrameShape(QFrame::NoFrame);
        // Ten digits of one font are one size: the list measures the first
        // only, instead of laying out each digit's text when shown.
        list->setUniformItemSizes(true);
        // Digits are added in order from 0, so a row number equals the digit it shows. Sorting or
        // inserting a heading row would break that.
        for (int d = 0; d <= 9; ++d)
            list->addItem(QString::number(d));
        // Row -1 means no digit is chosen, which differs from row 0, the digit 0.
        list->setCurrentRow(-1);
        list->clearSelection();
        return list;
    };
    // The route lists are as wide as their spacing so that each stays
    // usable beside its neighbour.
    constexpr std::array<int, 5> routeLefts{90, 285, 480, 675, 870};
    for (int i = 0; i < 5; ++i)
        List2[i] = makeList(twipsRect(routeLefts[i], 915, 180, 315));
    // A black strip between the two groups of lists: the last route list ends at 870 + 180 = 1050,
    // and the strip runs from 1065 to 1230, where the first section list begins.
    auto* bar = new QFrame(frame);
    bar->setGeometry(twipsRect(1065, 825, 165, 465));
    setColours(bar, kBlack, std::nullopt);
    constexpr std::array<int, 3> sectionLefts{1230, 1470, 1710};
    for (int i = 0; i < 3; ++i)
        List3[i] = makeList(twipsRect(sectionLefts[i], 915, 225, 315));

    Command1[0] = new QPushButton(QStringLiteral("リセット"), frame);
    Command1[0]->setGeometry(twipsRect(105, 1455, 1845, 315));
}

void frmCtl::createSwitches()
{
    Check1 = new QPushButton(QStringLiteral("表示消去"), this);
    Check1->setCheckable(true);
    Check1->setGeometry(twipsRect(2130, 75, 1275, 375));

    Command2[0] = new WrapButton(QStringLiteral("データ戻し"), this);
    Command2[0]->setGeometry(twipsRect(2070, 495, 645, 750));
    Command2[1] = new WrapButton(QStringLiteral("データ送り"), this);
    Command2[1]->setGeometry(twipsRect(2730, 495, 690, 750));
    for (QPushButton* b : Command2)
        setColours(b, kYellow, kBlack);

    grpM_Tape = new QGroupBox(QStringLiteral("音合使用不可"), this);
    grpM_Tape->setGeometry(twipsRect(2085, 1260, 1290, 1275));
    setColours(grpM_Tape, 0x969696, kYellow);
    cmdTapeBack = new QPushButton(QStringLiteral("戻し"), grpM_Tape);
    cmdTapeBack->setGeometry(twipsRect(75, 225, 585, 690));
    cmdTapeNext = new QPushButton(QStringLiteral("送り"), grpM_Tape);
    cmdTapeNext->setGeometry(twipsRect(660, 225, 570, 690));
    setColours(cmdTapeBack, 0x00C000, kBlack);
    setColours(cmdTapeNext, 0x00C000, kBlack);
    cmdTapeStop = new QPushButton(QStringLiteral("■"), grpM_Tape);
    cmdTapeStop->setGeometry(twipsRect(75, 930, 585, 300));
    cmdTapeSet = new QPushButton(QStringLiteral("調整"), grpM_Tape);
    cmdTapeSet->setGeometry(twipsRect(660, 930, 570, 300));
    // Each button is disabled in its own right as well as through the group. Enabling the group
    // alone would therefore not bring them back; Qt keeps explicitly disabled children disabled.
    for (QPushButton* b : {cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet})
        b->setEnabled(false);
    grpM_Tape->setEnabled(false);

    Frame2 = new QGroupBox(QStringLiteral("バックライト"), this);
    Frame2->setGeometry(twipsRect(3465, 60, 1695, 720));
    setColours(Frame2, kBlack, kWhite);
    backlightGroup_ = new QButtonGroup(Frame2);
    // Pressing one button releases the other two, and pressing the one already down does not
    // release it.
    backlightGroup_->setExclusive(true);
    const std::array<QString, 3> captions{QStringLiteral("OFF"), QStringLiteral("ON1"),
                                          QStringLiteral("ON2")};
    constexpr std::array<int, 3> lefts{75, 615, 1140};
    constexpr std::array<uint32_t, 3> textColours{kBlack, 0x0000FF, 0xFF0000};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], Frame2);
        b->setCheckable(true);
        b->setGeometry(twipsRect(lefts[i], 330, 510, 330));
        // The platform face has to come first, because it also resets the text colour that the
        // next line sets.
        usePlatformFace(b);
        // In blue-high order the captions are black for OFF, red for ON1 and blue for ON2.
        setColours(b, std::nullopt, textColours[i]);
        // The group id equals the index in Option4, so an id from the group can be used directly
        // as the backlight's index.
        backlightGroup_->addButton(b, i);
        Option4[i] = b;
    }
    // Gives the exclusive group a pressed button from the start. setChecked does not emit clicked.
    Option4[0]->setChecked(true);
}

void frmCtl::createScrollFrame()
{
    Frame6 = new QFrame(this);
    Frame6->setGeometry(twipsRect(3450, 780, 1725, 1410));
    setColours(Frame6, kBlack, kWhite);

    Label3[0] = makeLabel(Frame6, QStringLiteral("ｽｸﾛｰﾙ速度"), 60, 150, kWhite);
    Label3[1] = makeLabel(Frame6, QStringLiteral("ｽｸﾛｰﾙ間隔"), 60, 645, kWhite);

    auto makeReadout = [&](QRect place, const QString& text) {
        auto* l = new QLabel(text, Frame6);
        l->setGeometry(place);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setColours(l, kBlack, 0x80C0FF);
        return l;
    };
    // Index 0 is the speed and 1 the interval, for the readouts, captions and bars alike;
    // GetCtrlDataInfo and SetCtrlDataInfo use the same numbering for the state's scroll values.
    Label1[0] = makeReadout(twipsRect(1050, 135, 570, 240), QStringLiteral("1"));
    Label1[1] = makeReadout(twipsRect(1050, 615, 570, 240), QStringLiteral("0"));

    // Both bars run backwards: the left end is the larger value.
    auto makeBar = [&](QRect place, int low, int high, int value) {
        auto* bar = new BackwardScrollBar(Frame6);
        usePlatformFace(bar); // no colours of its own, not the frame's black
        bar->setGeometry(place);
        // The range goes in before the value, because a Qt slider clamps a value to the range it
        // has at that time.
        bar->setRange(low, high);
        bar->setValue(value);
        return bar;
    };
    HScroll1[0] = makeBar(twipsRect(120, 405, 1440, 180), ConsoleState::kSpeedMin, ConsoleState::kSpeedMax,
                          ConsoleState::kSpeedMin);
    HScroll1[1] = makeBar(twipsRect(135, 900, 1410, 180), ConsoleState::kIntervalMin,
                          ConsoleState::kIntervalMax, ConsoleState::kIntervalMin);

    Check2 = new QCheckBox(QStringLiteral("深夜料金"), Frame6);
    Check2->setGeometry(twipsRect(105, 1125, 1515, 270));
    // In blue-high order this is dark blue with pale yellow text.
    setColours(Check2, 0x800000, 0xC0FFFF);
}

// Apart from the toggle, the preview's controls lie to the right of the closed window. The toggle
// ends at 4935 + 330 = 5265 twips, inside the 5295, so it can be reached in both states. The
// picture ends at 5415 + 3300 = 8715, inside the opened width of 9000.
void frmCtl::createPreviewArea()
{
    Check4 = new QPushButton(QStringLiteral(">>"), this);
    Check4->setCheckable(true);
    Check4->setGeometry(twipsRect(4935, 45, 330, 300));
    Check4->setToolTip(QStringLiteral("整理券プレビューを開きます"));

    Label4 = makeLabel(this, QStringLiteral("整理券プレビュー"), 5370, 135, kWhite);
    picSeirikenPrev = new QLabel(this);
    picSeirikenPrev->setGeometry(twipsRect(5415, 390, 3300, 1395));
    picSeirikenPrev->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The image takes its pixel size from the label, so the label's geometry must be set before
    // this.
    previewImage_ = QImage(picSeirikenPrev->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    previewImage_.fill(Qt::white);
    // The label receives a converted copy. Later drawing into previewImage_ becomes visible only
    // after the pixmap is set again.
    picSeirikenPrev->setPixmap(QPixmap::fromImage(previewImage_));
    setColours(picSeirikenPrev, kWhite, std::nullopt);
    Combo1 = new QComboBox(this);
    usePlatformFace(Combo1);
    Combo1->setGeometry(twipsRect(5430, 2160, 3000, 300));
    MnuHide = new QMenu(this);
    MnuHideCopy = MnuHide->addAction(QStringLiteral("コピー(&C)"));
}

} // namespace yorne
