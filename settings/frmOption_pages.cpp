// Construction of the options dialog's pages.

#include "settings/frmOption.h"

#include "companion/JapaneseFonts.h"
#include "companion/Units.h"
#include "controls/M_Degit.h"
#include "settings/OptionButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace yorne {

namespace {

// Word wrap lets a long remark fill the width its layout gives it, instead of forcing the page to
// be as wide as the text. The parent owns the label, so a caller only has to place it.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A push button in a dialog is auto-default unless told otherwise, and Enter typed in a text field
// could then press it. Switching that off keeps Enter from setting off one of these buttons. The
// fixed size leaves the rest of the row to the text field beside it.
QPushButton* ellipsisButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setAutoDefault(false);
    button->setFixedSize(twipsToPx(375), twipsToPx(315));
    return button;
}

// The layout comes back without a parent, so the caller must add it to a layout installed on the
// widgets' parent. With stretch, the widgets stay at the left and a blank end takes the spare
// width; without it they share the whole width, which lets a text field grow. Callers may still
// append to the row or insert an indent at its start.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretch = false)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(4);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    if (stretch) layout->addStretch(1);
    return layout;
}

// Passing the parent to the constructor installs the layout on it, so this may be called once for
// a widget, and only while that widget has no layout. The margins are a default that buildPage4
// tightens for its two sound frames.
QVBoxLayout* column(QWidget* parent, int spacing = 3)
{
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(spacing);
    return layout;
}

// The list comes back empty, and the page builders add no entries to it. The minimum width keeps
// room for a number even while nothing is in it.
QComboBox* numberList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setMinimumWidth(52);
    return list;
}

// A group of option buttons in which exactly one is chosen.
void group(QObject* owner, std::initializer_list<QAbstractButton*> buttons)
{
    // QButtonGroup is exclusive by default: checking one button unchecks the others, and clicking
    // the checked one does not clear it. Making the group checks nothing, so the first choice has
    // to come from a later value or click. The group draws nothing and is deleted with its owner.
    auto* g = new QButtonGroup(owner);
    for (QAbstractButton* b : buttons)
        g->addButton(b);
}

} // namespace

// Index 0 stands for the fare data folder and index 1 for the broadcast data folder in the three
// member arrays filled here. No page builder gives a control an object name, yet bindModel finds
// controls by that name, so the names have to be set after the pages are built and before
// bindModel runs.
void frmOption::buildPage0(QGroupBox* page)
{
    auto* v = column(page, 4);
    static const char* const labels[2] = {"運賃データ(*.hy3)のあるフォルダー：",
                                          "放送用データ(*****Tp.csv)のあるフォルダー："};
    static const char* const explorer[2] = {"上記運賃データの場所をエクスプローラで開く",
                                            "上記放送用データの場所をエクスプローラで開く"};
    for (int i = 0; i < 2; ++i) {
        // The wider gap comes before the second folder only, and so sets the two sets of field and
        // buttons apart.
        if (i == 1) v->addSpacing(16);
        v->addWidget(new QLabel(QString::fromUtf8(labels[i]), page));
        Text2[i] = new QLineEdit(page);
        Command3[i] = ellipsisButton(page);
        v->addLayout(row({Text2[i], Command3[i]}));
        Command10[i] = new QPushButton(QString::fromUtf8(explorer[i]), page);
        Command10[i]->setAutoDefault(false);
        v->addLayout(row({Command10[i]}, true));
    }
    v->addStretch(1);
}

// The page is a grid of two columns with the ticket-number settings at the left and the panel
// pictures at the right. The remark about picture sizes lies below, across both columns.
void frmOption::buildPage1(QGroupBox* page)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    // Left: the automatic ticket-number display and what it governs.
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    Check1 = new QCheckBox(QStringLiteral("整理券番号自動表示機能を使用"), page);
    left->addWidget(Check1);
    Frame3 = new QGroupBox(page);
    auto* f3 = column(Frame3);
    f3->addWidget(new QLabel(QStringLiteral("整理券番号のバックライトカラー(文字色)"), Frame3));
    static const char* const states[3] = {"OFF：", "ON1：", "ON2："};
    auto* colours = new QHBoxLayout;
    colours->setSpacing(3);
    // Index 0 is OFF, 1 is ON1 and 2 is ON2, the same order the panel frames at the right use.
    // Each button starts with colour 0 until a value is shown in it.
    for (int i = 0; i < 3; ++i) {
        Command5[i] = new ColourButton(0, Frame3);
        colours->addWidget(new QLabel(QString::fromUtf8(states[i]), Frame3));
        colours->addWidget(Command5[i]);
        // Three label and button pairs need two gaps, so none follows the last pair.
        if (i < 2) colours->addSpacing(6);
    }
    colours->addStretch(1);
    f3->addLayout(colours);
    f3->addWidget(new QLabel(QStringLiteral("整理券番号表示設定"), Frame3));
    Combo2 = new QComboBox(Frame3);
    f3->addWidget(Combo2);
    Check2 = new QCheckBox(QStringLiteral("数字が1桁の番号は頭に0を付け足す"), Frame3);
    f3->addWidget(Check2);
    f3->addWidget(
        note(QStringLiteral(
                 "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
             Frame3));
    f3->addStretch(1);
    left->addWidget(Frame3, 1);
    grid->addLayout(left, 0, 0);

    // Right: which panel picture each backlight state shows.
    auto* right = new QVBoxLayout;
    right->setSpacing(3);
    auto* whole = new QGroupBox(QStringLiteral("本体パネル"), page);
    auto* wv = column(whole, 1);
    // The first pair chooses between automatic and individual panels and sits at the fixed places
    // 0 and 1 of Option3. The per-state pairs below find their places through kOption3Order
    // instead.
    Option3[0] = new QRadioButton(QStringLiteral("内蔵しているパネルを自動で割り当てる"), whole);
    Option3[1] = new QRadioButton(QStringLiteral("個別に設定する"), whole);
    wv->addWidget(Option3[0]);
    wv->addWidget(Option3[1]);
    right->addWidget(whole);
    group(this, {Option3[0], Option3[1]});

    static const char* const frameCaptions[3] = {"バックライトOFF時の画像：", "ON1の画像：", "ON2の画像："};
    for (int s = 0; s < 3; ++s) {
        Frame6[s] = new QGroupBox(QString::fromUtf8(frameCaptions[s]), page);
        // These are references into Option3, so assigning to them fills the member array. State 0
        // reads entries 2 and 3 of kOption3Order, state 1 entries 4 and 5, and state 2 entries 6
        // and 7. Those six entries must name six different places other than 0 and 1, or one
        // button would replace another in the array.
        QRadioButton*& builtIn = Option3[size_t(kOption3Order[size_t(2 + 2 * s)])];
        QRadioButton*& user = Option3[size_t(kOption3Order[size_t(3 + 2 * s)])];
        builtIn = new QRadioButton(QStringLiteral("内蔵"), Frame6[s]);
        user = new QRadioButton(QStringLiteral("ユーザーパネル"), Frame6[s]);
        // One group for each state lets OFF, ON1 and ON2 choose between built-in and user panel
        // independently.
        group(this, {builtIn, user});
        txtSelectPanel[s] = new QLineEdit(Frame6[s]);
        Command6[s] = ellipsisButton(Frame6[s]);
        auto* fv = column(Frame6[s], 1);
        fv->addLayout(row({builtIn, user, txtSelectPanel[s], Command6[s]}));
        right->addWidget(Frame6[s]);
    }
    right->addStretch(1);
    grid->addLayout(right, 0, 1);

    Label12 = note(
        QStringLiteral("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、"
                       "はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、"
                       "余白部分はグレーになりますのでご注意ください。"),
        page);
    QPalette yellow = Label12->palette();
    // The colour is written with blue in the high byte: 0x00FFFF is blue 0, green 255 and red 255,
    // which is yellow. A label does not fill its background by itself, so without the auto-fill
    // switch below the palette entry would not show.
    yellow.setColor(QPalette::Window, fromBgr(0x00FFFF));
    Label12->setPalette(yellow);
    Label12->setAutoFillBackground(true);
    Label12->setMargin(2);
    // Row 1, column 0, spanning one row and two columns.
    grid->addWidget(Label12, 1, 0, 1, 2);
    // Of 21 parts of the width the left column gets 10 and the right 11, the right one having a
    // text field and a button in each state's row. Row 0 takes the spare height, so the yellow
    // remark keeps to the height of its text.
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(1, 11);
    grid->setRowStretch(0, 1);
}

// The upper box sets the digit colours and previews them; the lower one says at which position
// each extra number appears. SetOptionInfo passes the three Command8 colours to M_Degit1 by index,
// so their order of background, unlit and lit text must stay as it is here.
void frmOption::buildPage2(QGroupBox* page)
{
    auto* v = column(page, 4);

    auto* colours = new QGroupBox(
        QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"), page);
    auto* ch = new QHBoxLayout(colours);
    ch->setContentsMargins(6, 4, 6, 4);
    ch->setSpacing(3);
    static const char* const labels[3] = {"背景色：", "未発光時の文字色：", "発光時の文字色："};
    for (int i = 0; i < 3; ++i) {
        Command8[i] = new ColourButton(0, colours);
        ch->addWidget(new QLabel(QString::fromUtf8(labels[i]), colours));
        ch->addWidget(Command8[i]);
        ch->addSpacing(8);
    }
    ch->addStretch(1);
    auto* preview = new QVBoxLayout;
    preview->setSpacing(1);
    preview->addWidget(new QLabel(QStringLiteral("プレビュー"), colours));
    // The cell sizes itself by its digit size; a layout must not stretch it.
    auto* holder = new QWidget(colours);
    // The holder has no layout, so its size does not follow M_Degit1 and has to be set separately.
    M_Degit1 = new M_Degit(holder, &prompter_);
    M_Degit1->move(0, 0);
    // Three positions showing "123"; the load sizes the holder to them.
    M_Degit1->setUserSet(false);
    M_Degit1->setKeta(3);
    M_Degit1->setValue(QStringLiteral("123"));
    preview->addWidget(holder);
    ch->addLayout(preview);
    v->addWidget(colours);

    auto* info = new QGroupBox(QStringLiteral("情報用数字の設定"), page);
    auto* iv = column(info, 3);
    // All five lists are made before the rows because the rows do not use them in index order: the
    // last row takes Combo4[4] before Combo4[3].
    for (int i = 0; i < 5; ++i)
        Combo4[i] = numberList(info);
    // A widget can stand in only one place, so each call makes a new label for its row.
    auto tail = [info] { return new QLabel(QStringLiteral("コマ目に表示する。"), info); };
    Check3[0] = new QCheckBox(QStringLiteral("停留所の順番（区間・個数）を、"), info);
    iv->addLayout(row({Check3[0], Combo4[0], tail()}, true));
    // Index 4 means different things in the two arrays. Check3[4] is the count-from-zero switch
    // that belongs to Check3[0], while Combo4[4] is the data column read for Check3[3].
    Check3[4] = new QCheckBox(QStringLiteral("0から数える"), info);
    auto* indented = row({Check3[4]}, true);
    // The row already holds the check box, so the indent has to go in at position 0; added at the
    // end it would stand to the right of the box.
    indented->insertSpacing(0, 22);
    iv->addLayout(indented);
    Check3[1] = new QCheckBox(QStringLiteral("整理券番号を、"), info);
    iv->addLayout(row({Check3[1], Combo4[1], tail()}, true));
    Check3[2] = new QCheckBox(QStringLiteral("系統番号を、"), info);
    iv->addLayout(row({Check3[2], Combo4[2], tail()}, true));
    Check3[3] = new QCheckBox(QStringLiteral("データの"), info);
    // The sentence reads: the value of data column Combo4[4] is shown at position Combo4[3].
    iv->addLayout(row(
        {Check3[3], Combo4[4], new QLabel(QStringLiteral("列目の値を、"), info), Combo4[3], tail()}, true));
    v->addWidget(info);

    v->addWidget(note(
        QStringLiteral("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。"
                       "また、これら情報用数字は運賃の表示よりも優先されます。"),
        page));
    v->addStretch(1);
}

void frmOption::buildPage3(QGroupBox* page)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 8, 6, 4);
    grid->setSpacing(6);
    Command9[0] = new ColourButton(0, page);
    Command9[1] = new ColourButton(0, page);
    grid->addWidget(new QLabel(QStringLiteral("背景色："), page), 0, 0);
    grid->addWidget(Command9[0], 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("文字色："), page), 1, 0);
    grid->addWidget(Command9[1], 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("フォントオプション："), page), 2, 0);
    Combo3 = new QComboBox(page);
    // A bound list is kept as a number, not as its text, so the order of these entries is part of
    // the saved meaning. Inserting or moving one would make an existing number select another font
    // rule.
    Combo3->addItems({QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
                      QStringLiteral("漢字はゴシック、それ以外は明朝"),
                      QStringLiteral("漢字は明朝、それ以外はゴシック"),
                      QStringLiteral("英数字はゴシック、それ以外は明朝")});
    grid->addWidget(Combo3, 2, 1, Qt::AlignLeft);
    Check4 = new QCheckBox(QStringLiteral("太字（表示の不具合はサポート対象外）"), page);
    grid->addWidget(Check4, 3, 0, 1, 2);
    // Column 2 and row 4 hold nothing; they take up the spare space so that the controls stay
    // together at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
}

// Sound boxes are numbered across the whole page: 0 is for setting a route, 1 for a reset, 3 to 6
// for before an announcement and 7 to 10 for stepping. Index 2 gets no box here, so code that
// walks the arrays must not count on one.
void frmOption::buildPage4(QGroupBox* page)
{
    auto* v = column(page, 2);

    // Makes the path field and its chooser button under one shared index but does not place them.
    // The caller must put both into a layout of the same parent.
    auto soundBox = [this](int i, QWidget* parent) {
        txtSelectSound[i] = new QLineEdit(parent);
        cmdSelectSound[i] = ellipsisButton(parent);
    };
    soundBox(0, page);
    soundBox(1, page);
    auto* fixed = row(
        {new QLabel(QStringLiteral("系統設定時のサウンド："), page), txtSelectSound[0], cmdSelectSound[0]});
    fixed->addSpacing(8);
    fixed->addWidget(new QLabel(QStringLiteral("リセット時のサウンド："), page));
    fixed->addWidget(txtSelectSound[1]);
    fixed->addWidget(cmdSelectSound[1]);
    v->addLayout(fixed);

    // Index 1 is the stepping sounds and index 0 the sounds before an announcement, the same as in
    // Frame2. They are made in the order they are shown, 1 before 0, which is also Qt's default
    // Tab order.
    Option5[1] = new LatchButton(QStringLiteral("送り・戻し時のサウンド..."), page);
    Option5[0] = new LatchButton(QStringLiteral("放送前のサウンド..."), page);
    for (QPushButton* b : Option5)
        b->setFixedSize(twipsToPx(2700), twipsToPx(345));
    group(this, {Option5[1], Option5[0]});
    v->addLayout(row({Option5[1], Option5[0]}, true));

    auto* stackHolder = new QWidget(page);
    auto* stack = new QStackedLayout(stackHolder);
    // In this mode both frames stay visible on top of each other, and making one current raises it
    // instead of hiding the other.
    stack->setStackingMode(QStackedLayout::StackAll);

    // Three sounds chosen by a value 1 to 3, two to a row.
    auto byValue = [this, &soundBox](QGroupBox* frame, QVBoxLayout* fv, int first) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(1);
        grid->setContentsMargins(22, 0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            soundBox(first + k, frame);
            // Each sound takes three grid columns: label, field and button. With first = 8, k = 0
            // puts box 8 at row 0 from column 0, k = 1 puts box 9 at row 0 from column 3, and k =
            // 2 puts box 10 at row 1 from column 0.
            const int r = k / 2, c = (k % 2) * 3;
            grid->addWidget(new QLabel(QStringLiteral("「%1」の場合").arg(k + 1), frame), r, c);
            grid->addWidget(txtSelectSound[first + k], r, c + 1);
            grid->addWidget(cmdSelectSound[first + k], r, c + 2);
        }
        fv->addLayout(grid);
    };

    // Stepping sounds.
    Frame2[1] = new QGroupBox(QStringLiteral("送り・戻し時のサウンド"), stackHolder);
    {
        QGroupBox* f = Frame2[1];
        auto* fv = column(f, 2);
        fv->setContentsMargins(6, 2, 6, 2);
        auto* how = new QGroupBox(QStringLiteral("再生方法"), f);
        auto* hv = column(how, 0);
        // In both Option6 and Option7 index 0 is synchronous and 1 asynchronous, though this frame
        // shows 1 first and the other frame shows 0 first.
        Option6[1] = new QRadioButton(QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"), how);
        Option6[0] =
            new QRadioButton(QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"), how);
        hv->addWidget(Option6[1]);
        hv->addWidget(Option6[0]);
        group(this, {Option6[1], Option6[0]});
        fv->addWidget(how);
        Option2[0] = new QRadioButton(QStringLiteral("常に右記のサウンドを鳴らす"), f);
        soundBox(7, f);
        fv->addLayout(row({Option2[0], txtSelectSound[7], cmdSelectSound[7]}));
        Option2[1] = new WrapRadioButton(
            QStringLiteral("運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす"
                           "（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）"),
            f);
        fv->addWidget(Option2[1]);
        // Option2 holds two independent choices: 0 and 1 for stepping, 2 and 3 for before an
        // announcement. Putting all four in one group would let a choice in one frame clear the
        // other's.
        group(this, {Option2[0], Option2[1]});
        Combo1 = numberList(f);
        auto* column1 = row({new QLabel(QStringLiteral("運賃データの"), f), Combo1,
                             new QLabel(QStringLiteral("列目のデータが、"), f)},
                            true);
        // The indent puts the column number under the caption of the button it belongs to.
        column1->insertSpacing(0, 22);
        fv->addLayout(column1);
        byValue(f, fv, 8);
        fv->addStretch(1);
    }

    // Pre-announcement sounds.
    Frame2[0] = new QGroupBox(
        QStringLiteral("放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"),
        stackHolder);
    {
        QGroupBox* f = Frame2[0];
        auto* fv = column(f, 2);
        fv->setContentsMargins(6, 2, 6, 2);
        auto* how = new QGroupBox(QStringLiteral("再生方法"), f);
        auto* hv = column(how, 0);
        Option7[0] =
            new QRadioButton(QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"), how);
        Option7[1] = new QRadioButton(QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"), how);
        hv->addWidget(Option7[0]);
        hv->addWidget(Option7[1]);
        group(this, {Option7[0], Option7[1]});
        fv->addWidget(how);
        Option2[2] = new QRadioButton(QStringLiteral("常に右記のサウンドを鳴らす"), f);
        soundBox(3, f);
        fv->addLayout(row({Option2[2], txtSelectSound[3], cmdSelectSound[3]}));
        Option2[3] = new WrapRadioButton(
            QStringLiteral("放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす"
                           "（フラグの内容が1～3以外の場合はサウンドは鳴りません）"),
            f);
        fv->addWidget(Option2[3]);
        group(this, {Option2[2], Option2[3]});
        // Fills boxes 4 to 6. Box 7 is already the fixed stepping sound, so a fourth sound here
        // would overwrite it in the arrays.
        byValue(f, fv, 4);
        fv->addStretch(1);
    }
    // Adding the first page shows it, which would lay out its long captions
    // here, in a dialog nobody sees yet: the pages are laid out when the
    // dialog is first shown.
    for (QGroupBox* f : Frame2) {
        // Both frames are visible at once in the stack, so only the filled background of the front
        // one keeps the other from showing through.
        f->setAutoFillBackground(true);
        f->layout()->setEnabled(false);
        stack->addWidget(f);
    }
    // This waits until both frames are in the stack. A layout left disabled would not arrange its
    // widgets when the dialog is shown.
    for (QGroupBox* f : Frame2)
        f->layout()->setEnabled(true);
    v->addWidget(stackHolder, 1);

    v->addWidget(
        note(QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、"
                            "あらかじめご了承ください。"),
             page));
}

// The upper frame picks the ticket plug-in and shows what it can do; SetPlgin fills List1 and
// txtPlginComment from the file named in txtSeiriPlgDir. The lower frame chooses the date printed
// on the tickets.
void frmOption::buildPage5(QGroupBox* page)
{
    auto* v = column(page, 3);
    chkUseSeiriPrev = new QCheckBox(QStringLiteral("整理券プレビュー機能を使用する"), page);
    v->addWidget(chkUseSeiriPrev);

    Frame10 = new QGroupBox(QStringLiteral("整理券プラグイン設定"), page);
    {
        auto* fv = column(Frame10, 2);
        fv->addWidget(new QLabel(
            QStringLiteral(
                "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："),
            Frame10));
        txtSeiriPlgDir = new QLineEdit(Frame10);
        Command1 = ellipsisButton(Frame10);
        Command11 = ellipsisButton(Frame10);
        // The clear button's design caption is "r" in Marlett, which that
        // font draws as a cross; without Marlett a plain cross stands in.
        if (QFontDatabase::families().contains(QStringLiteral("Marlett"))) {
            Command11->setText(QStringLiteral("r"));
            Command11->setFont(QFont(QStringLiteral("Marlett"), 9));
        } else {
            Command11->setText(QStringLiteral("×"));
        }
        fv->addLayout(row({txtSeiriPlgDir, Command1, Command11}));
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(1);
        grid->addWidget(new QLabel(QStringLiteral("上記プラグインのプロパティ："), Frame10), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("上記プラグインの特記事項："), Frame10), 0, 1);
        List1 = new QListWidget(Frame10);
        txtPlginComment = new QPlainTextEdit(Frame10);
        txtPlginComment->setReadOnly(true);
        txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette grey = txtPlginComment->palette();
        // Base is the palette entry a text field paints behind its text. The three bytes are
        // equal, so the order of blue and red does not matter here.
        grey.setColor(QPalette::Base, fromBgr(0xE0E0E0));
        txtPlginComment->setPalette(grey);
        // The braced list needs one element type, hence the casts to QWidget. Equal heights keep
        // the two panes level side by side.
        for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(txtPlginComment)})
            w->setFixedHeight(twipsToPx(1100));
        grid->addWidget(List1, 1, 0);
        grid->addWidget(txtPlginComment, 1, 1);
        fv->addLayout(grid);
    }
    v->addWidget(Frame10);

    Frame7 = new QGroupBox(
        QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), page);
    {
        auto* fv = column(Frame7, 1);
        Option4[0] = new QRadioButton(
            QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), Frame7);
        Option4[1] =
            new QRadioButton(QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"), Frame7);
        Option4[2] = new QRadioButton(QStringLiteral("右記の日付に固定"), Frame7);
        group(this, {Option4[0], Option4[1], Option4[2]});
        fv->addWidget(Option4[0]);
        fv->addWidget(Option4[1]);
        // This remark explains Option4[1], the date kept from when the route was set, so it must
        // stay directly below that button. The stretch factor gives it the rest of the width to
        // wrap in.
        auto* why =
            note(QStringLiteral("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで"
                                "整理券の日付変更を行いません。"),
                 Frame7);
        auto* indented = new QHBoxLayout;
        indented->addSpacing(22);
        indented->addWidget(why, 1);
        fv->addLayout(indented);
        Label10 = new QLabel(Frame7);
        Label10->setFrameStyle(QFrame::Box | QFrame::Plain);
        Label10->setAlignment(Qt::AlignCenter);
        // The label starts without text, so the minimum width and the box keep a visible place for
        // the fixed date beside Option4[2].
        Label10->setMinimumWidth(twipsToPx(1300));
        Command7 = new QPushButton(QStringLiteral("日付選択..."), Frame7);
        Command7->setAutoDefault(false);
        fv->addLayout(row({Option4[2], Label10, Command7}, true));
    }
    v->addWidget(Frame7);
    v->addStretch(1);
}

} // namespace yorne
