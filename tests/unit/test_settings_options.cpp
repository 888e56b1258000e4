#include "controls/M_Degit.h"
#include "settings/BoardFace.h"
#include "settings/ColourButton.h"
#include "settings/OptionValues.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace yorne;
using yorne::test::FakeClock;
using yorne::test::FakePrompter;
using yorne::test::Prompt;

namespace {

// A board face of real labels and cells that records what is asked of it.
class FakeBoard : public BoardFace {
public:
    QWidget host;
    std::array<QLabel*, 13> labels{};
    std::array<M_Degit*, 13> cells{};
    std::array<M_Degit*, 2> clock{};
    int down = 0;
    QStringList log; // kind of each request, in order
    struct Captions {
        int16_t style, zero;
        bool labelsVisible;
    };
    QList<Captions> captions;
    uint32_t chimeiBack = 0, chimeiFore = 0;
    int16_t chimeiMode = 99;
    bool chimeiBold = true;
    QList<int16_t> switched;
    std::function<void()> onSwitch;

    FakeBoard()
    {
        for (int i = 0; i <= 12; ++i) {
            labels[i] = new QLabel(QStringLiteral("10"), &host);
            cells[i] = new M_Degit(&host);
        }
        for (auto& c : clock)
            c = new M_Degit(&host);
        labels[0]->hide();
        setLabelTextColour(labels[0], 0x123456);
    }
    QLabel* lblSeiriNum(int i) override
    {
        log << QStringLiteral("lbl");
        return labels[i];
    }
    M_Degit* Degit(int i) override
    {
        log << QStringLiteral("Degit");
        return cells[i];
    }
    M_Degit* TimeDegit(int i) override
    {
        log << QStringLiteral("TimeDegit");
        return clock[i];
    }
    void setChimeiColours(uint32_t back, uint32_t fore) override
    {
        log << QStringLiteral("chimeiColours");
        chimeiBack = back;
        chimeiFore = fore;
    }
    void setChimeiFont(int16_t mode, bool bold) override
    {
        log << QStringLiteral("chimeiFont");
        chimeiMode = mode;
        chimeiBold = bold;
    }
    void SeirikenNumSet(int16_t style, int16_t zero) override
    {
        log << QStringLiteral("SeirikenNumSet");
        captions.append({style, zero, !labels[1]->isHidden()});
    }
    int backlightButtonDown() const override { return down; }
    void Option4_Click(int16_t index) override
    {
        log << QStringLiteral("Option4_Click");
        switched.append(index);
        if (onSwitch) onSwitch();
    }

    // Consecutive requests of one kind counted once.
    QStringList steps() const
    {
        QStringList out;
        for (const QString& s : log)
            if (out.isEmpty() || out.back() != s) out << s;
        return out;
    }
};

class OptionsTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    FakeClock clock;
    std::unique_ptr<frmOption> dlg;

    void SetUp() override
    {
        clock.current = QDateTime(QDate(2009, 3, 7), QTime(8, 0));
        dlg = std::make_unique<frmOption>(prompter, clock);
    }
    // Lets every governed control take input.
    void enableGovernedControls()
    {
        setCheckValue(dlg->Check1, 1);
        setOptionValue(dlg->Option3[1], -1);
        setCheckValue(dlg->chkUseSeiriPrev, 1);
    }
    void showDialog()
    {
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    // The widget seen at the centre of `area` within `parent`.
    static QWidget* frontAt(QWidget* parent, QWidget* area)
    {
        return parent->childAt(area->geometry().center());
    }
    static bool inside(QWidget* w, QWidget* frame) { return w && (w == frame || frame->isAncestorOf(w)); }
};

// ---- Defaults ------------------------------------------------------------

TEST_F(OptionsTest, EveryOptionStartsAtItsDefault)
{
    frmOption& d = *dlg;
    struct Case {
        const char* control;
        std::function<QVariant()> value;
        QVariant expected;
    };
    auto text = [](QLineEdit* e) { return [e] { return QVariant(e->text()); }; };
    auto check = [](QCheckBox* c) { return [c] { return QVariant(int(checkValue(c))); }; };
    auto option = [](QAbstractButton* b) { return [b] { return QVariant(int(optionValue(b))); }; };
    auto list = [](QComboBox* c) { return [c] { return QVariant(int(listIndex(c))); }; };
    auto colour = [](ColourButton* b) { return [b] { return QVariant(uint(b->colour())); }; };
    const QVariant empty = QString();
    const Case cases[] = {
        {"Text2(0)", text(d.Text2[0]), empty},
        {"Text2(1)", text(d.Text2[1]), empty},
        {"Check1", check(d.Check1), 0},
        {"Command5(0)", colour(d.Command5[0]), 0xFFFFFFu},
        {"Command5(1)", colour(d.Command5[1]), 0xC0FFC0u},
        {"Command5(2)", colour(d.Command5[2]), 0x80C0FFu},
        {"Combo2", list(d.Combo2), 0},
        {"Check2", check(d.Check2), 0},
        {"Option3(0)", option(d.Option3[0]), -1},
        {"Option3(1)", option(d.Option3[1]), 0},
        {"Option3(2)", option(d.Option3[2]), 0},
        {"Option3(3)", option(d.Option3[3]), -1},
        {"Option3(4)", option(d.Option3[4]), -1},
        {"Option3(5)", option(d.Option3[5]), 0},
        {"Option3(6)", option(d.Option3[6]), 0},
        {"Option3(7)", option(d.Option3[7]), -1},
        {"txtSelectPanel(0)", text(d.txtSelectPanel[0]), empty},
        {"txtSelectPanel(1)", text(d.txtSelectPanel[1]), empty},
        {"txtSelectPanel(2)", text(d.txtSelectPanel[2]), empty},
        {"Command8(0)", colour(d.Command8[0]), 0x808080u},
        {"Command8(1)", colour(d.Command8[1]), 0x969696u},
        {"Command8(2)", colour(d.Command8[2]), 0x72D2F8u},
        {"Check3(0)", check(d.Check3[0]), 0},
        {"Check3(1)", check(d.Check3[1]), 0},
        {"Check3(2)", check(d.Check3[2]), 0},
        {"Check3(3)", check(d.Check3[3]), 0},
        {"Check3(4)", check(d.Check3[4]), 0},
        {"Combo4(0)", list(d.Combo4[0]), 0},
        {"Combo4(1)", list(d.Combo4[1]), 0},
        {"Combo4(2)", list(d.Combo4[2]), 0},
        {"Combo4(3)", list(d.Combo4[3]), 0},
        {"Combo4(4)", list(d.Combo4[4]), 0},
        {"Command9(0)", colour(d.Command9[0]), 0x808080u},
        {"Command9(1)", colour(d.Command9[1]), 0x00FFFFu},
        {"Combo3", list(d.Combo3), -1},
        {"Check4", check(d.Check4), 0},
        {"txtSelectSound(0)", text(d.txtSelectSound[0]), empty},
        {"txtSelectSound(1)", text(d.txtSelectSound[1]), empty},
        {"txtSelectSound(3)", text(d.txtSelectSound[3]), empty},
        {"txtSelectSound(4)", text(d.txtSelectSound[4]), empty},
        {"txtSelectSound(5)", text(d.txtSelectSound[5]), empty},
        {"txtSelectSound(6)", text(d.txtSelectSound[6]), empty},
        {"txtSelectSound(7)", text(d.txtSelectSound[7]), empty},
        {"txtSelectSound(8)", text(d.txtSelectSound[8]), empty},
        {"txtSelectSound(9)", text(d.txtSelectSound[9]), empty},
        {"txtSelectSound(10)", text(d.txtSelectSound[10]), empty},
        {"Option6(0)", option(d.Option6[0]), 0},
        {"Option6(1)", option(d.Option6[1]), -1},
        {"Option2(0)", option(d.Option2[0]), -1},
        {"Option2(1)", option(d.Option2[1]), 0},
        {"Option2(2)", option(d.Option2[2]), -1},
        {"Option2(3)", option(d.Option2[3]), 0},
        {"Combo1", list(d.Combo1), 0},
        {"Option7(0)", option(d.Option7[0]), -1},
        {"Option7(1)", option(d.Option7[1]), 0},
        {"chkUseSeiriPrev", check(d.chkUseSeiriPrev), 0},
        {"txtSeiriPlgDir", text(d.txtSeiriPlgDir), empty},
        {"Option4(0)", option(d.Option4[0]), -1},
        {"Option4(1)", option(d.Option4[1]), 0},
        {"Option4(2)", option(d.Option4[2]), 0},
        {"Label10", [&d] { return QVariant(d.Label10->text()); }, QStringLiteral("2009/03/07")},
        {"Option5(1) pressed", option(d.Option5[1]), -1},
        {"Option1(0) pressed", option(d.Option1[0]), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value(), c.expected) << c.control;
    EXPECT_EQ(d.txtSelectSound[2], nullptr);
    EXPECT_EQ(d.cmdSelectSound[2], nullptr);
}

TEST_F(OptionsTest, NumberListsHoldPlainDecimalItems)
{
    struct Case {
        QComboBox* list;
        int count;
    };
    const Case cases[] = {{dlg->Combo4[0], 12}, {dlg->Combo4[1], 12},  {dlg->Combo4[2], 12},
                          {dlg->Combo4[3], 12}, {dlg->Combo4[4], 150}, {dlg->Combo1, 150}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.list->count(), c.count);
        for (int k = 0; k < c.count; ++k)
            EXPECT_EQ(c.list->itemText(k), QString::number(k + 1));
    }
    const QStringList fonts = {"ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝",
                               "漢字は明朝、それ以外はゴシック", "英数字はゴシック、それ以外は明朝"};
    ASSERT_EQ(dlg->Combo3->count(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(dlg->Combo3->itemText(k), fonts[k]);
}

TEST_F(OptionsTest, StyleListHoldsTheTwelveEntries)
{
    const QStringList expected = {
        "1,2,3... 12 （既定の表示）", "0,1,2... 11",           "「なし」、1,2... 11",
        "「なし」、2,3... 12",        "「無券」、1,2... 11",   "「無券」、2,3... 12",
        "「券なし」、1,2... 11",      "「券なし」、2,3... 12", "「券無し」、1,2... 11",
        "「券無し」、2,3... 12",      "(無地)、1,2... 11",     "(無地)、2,3... 12",
    };
    ASSERT_EQ(dlg->Combo2->count(), 12);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(dlg->Combo2->itemText(k), expected[k]) << k;
}

TEST_F(OptionsTest, PreviewCellShows123InTheDigitColours)
{
    M_Degit& cell = *dlg->M_Degit1;
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(cell.Value().toString(), QStringLiteral("123"));
    EXPECT_FALSE(cell.UserSet());
    EXPECT_EQ(cell.BackColor(), 0x808080u);
    EXPECT_EQ(cell.BaseForeColor(), 0x969696u);
    EXPECT_EQ(cell.DegitForeColor(), 0x72D2F8u);
}

// ---- Window --------------------------------------------------------------

TEST_F(OptionsTest, WindowIsAFixedGreyDialogWithoutCloseBox)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("オプション"));
    EXPECT_EQ(dlg->size(), QSize(638, 374));
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
    const Qt::WindowFlags f = dlg->windowFlags();
    EXPECT_TRUE(f & Qt::CustomizeWindowHint);
    EXPECT_FALSE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(toBgr(dlg->palette().color(QPalette::Window)), 0xC0C0C0u);

    const char* const buttons[6] = {"運賃データと　放送用データ",
                                    "パネルと整理券番号表示",
                                    "デジタル部品と情報用数字",
                                    "停名の設定",
                                    "サウンド",
                                    "整理券"};
    const char* const frames[6] = {"運賃データと放送用データ",
                                   "パネルと整理券番号表示",
                                   "デジタル部品と情報用数字",
                                   "停名の設定",
                                   "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）",
                                   "整理券プレビュー"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(dlg->Option1[i]->text().startsWith(QString::fromUtf8(buttons[i]))) << i;
        EXPECT_EQ(dlg->Frame1[i]->title(), QString::fromUtf8(frames[i]));
        EXPECT_EQ(dlg->Option1[i]->size(), QSize(83, 56));
        EXPECT_EQ(dlg->Frame1[i]->size(), QSize(533, 333));
        EXPECT_EQ(dlg->Option1[i]->isEnabled(), i != 3);
        if (i > 0) {
            EXPECT_GT(dlg->Option1[i]->y(), dlg->Option1[i - 1]->y());
        }
    }
    // Only ideographic spaces pad the last caption between its two words.
    QString last = dlg->Option1[5]->text();
    EXPECT_TRUE(last.endsWith(QStringLiteral("プレビュー")));
    EXPECT_TRUE(last.mid(3, last.size() - 8).count(QChar(0x3000)) == last.size() - 8);
    EXPECT_GT(last.size(), 8);
    EXPECT_EQ(dlg->Command4->text(), QStringLiteral("OK"));
}

TEST_F(OptionsTest, EveryCaptionAndNoteIsShownExactly)
{
    QStringList shown;
    for (QLabel* l : dlg->findChildren<QLabel*>())
        shown << l->text();
    for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
        shown << b->text();
    for (QGroupBox* g : dlg->findChildren<QGroupBox*>())
        shown << g->title();
    const char* const expected[] = {
        "運賃データ(*.hy3)のあるフォルダー：",
        "放送用データ(*****Tp.csv)のあるフォルダー：",
        "上記運賃データの場所をエクスプローラで開く",
        "上記放送用データの場所をエクスプローラで開く",
        "整理券番号自動表示機能を使用",
        "整理券番号のバックライトカラー(文字色)",
        "OFF：",
        "ON1：",
        "ON2：",
        "整理券番号表示設定",
        "数字が1桁の番号は頭に0を付け足す",
        "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。",
        "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（右・"
        "下）が"
        "切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意くださ"
        "い。",
        "本体パネル",
        "内蔵しているパネルを自動で割り当てる",
        "個別に設定する",
        "バックライトOFF時の画像：",
        "ON1の画像：",
        "ON2の画像：",
        "内蔵",
        "ユーザーパネル",
        "デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）",
        "背景色：",
        "未発光時の文字色：",
        "発光時の文字色：",
        "プレビュー",
        "情報用数字の設定",
        "停留所の順番（区間・個数）を、",
        "コマ目に表示する。",
        "0から数える",
        "整理券番号を、",
        "系統番号を、",
        "データの",
        "列目の値を、",
        "デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら情報"
        "用数字は"
        "運賃の表示よりも優先されます。",
        "文字色：",
        "フォントオプション：",
        "太字（表示の不具合はサポート対象外）",
        "系統設定時のサウンド：",
        "リセット時のサウンド：",
        "送り・戻し時のサウンド...",
        "放送前のサウンド...",
        "送り・戻し時のサウンド",
        "再生方法",
        "非同期再生(サウンドを再生しながら運賃切り替え)",
        "同期再生(サウンドが完全に再生された後で運賃切り替え)",
        "常に右記のサウンドを鳴らす",
        "運賃データ(*.hy3)"
        "の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容が"
        "1～3以外の場合はサウンドは鳴りません）",
        "運賃データの",
        "列目のデータが、",
        "「1」の場合",
        "「2」の場合",
        "「3」の場合",
        "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。",
        "同期再生(サウンドが完全に再生された後で放送開始)",
        "非同期再生(サウンドを再生しながら放送開始)",
        "放送データ(*.Tp.csv)"
        "内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合は"
        "サウンドは鳴りません）",
        "「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください"
        "。",
        "整理券プレビュー機能を使用する",
        "整理券プラグイン設定",
        "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：",
        "上記プラグインのプロパティ：",
        "上記プラグインの特記事項：",
        "日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）",
        "システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）",
        "システムの日付を使用（系統設定した時点の日付を保持）",
        "系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いませ"
        "ん。",
        "右記の日付に固定",
        "日付選択...",
    };
    for (const char* t : expected)
        EXPECT_TRUE(shown.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(toBgr(dlg->Label12->palette().color(QPalette::Window)), 0x00FFFFu);
    EXPECT_TRUE(dlg->Label12->autoFillBackground());
    EXPECT_TRUE(dlg->txtPlginComment->isReadOnly());
}

// Every caption fits its control: nothing is clipped on any page.
TEST_F(OptionsTest, NoCaptionIsClipped)
{
    enableGovernedControls();
    showDialog();
    for (QGroupBox* sub : dlg->Frame2)
        sub->raise(); // both sub-pages are laid out anyway
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        if (w->isHidden() || !w->parentWidget()) continue;
        const QString name = w->metaObject()->className() + QStringLiteral(" ") +
                             (qobject_cast<QLabel*>(w)            ? qobject_cast<QLabel*>(w)->text()
                              : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                                  : QString());
        // Inside its parent.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << qPrintable(name);
        const bool wraps = (qobject_cast<QRadioButton*>(w) && w->hasHeightForWidth()) ||
                           (qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->wordWrap());
        if (wraps) {
            EXPECT_GE(w->height(), w->heightForWidth(w->width())) << qPrintable(name);
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) ||
                   qobject_cast<QRadioButton*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << qPrintable(name);
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << qPrintable(name);
        }
    }
}

TEST_F(OptionsTest, EscapeAndCloseDoNotLeaveTheDialog)
{
    showDialog();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(OptionsTest, OkAppliesTheOptionsThenHides)
{
    FakeBoard board;
    dlg->setBoardFace(&board);
    showDialog();
    bool visibleDuringApply = false;
    board.onSwitch = [&] { visibleDuringApply = dlg->isVisible(); };
    QTest::mouseClick(dlg->Command4, Qt::LeftButton);
    EXPECT_EQ(board.switched.size(), 1);
    EXPECT_TRUE(visibleDuringApply);
    EXPECT_FALSE(dlg->isVisible());
}

// ---- Pages ---------------------------------------------------------------

TEST_F(OptionsTest, PageButtonsBringTheirFrameToTheFront)
{
    EXPECT_TRUE(inside(frontAt(dlg.get(), dlg->Frame1[0]), dlg->Frame1[0]));
    for (int i : {2, 5, 1, 4, 0}) {
        QTest::mouseClick(dlg->Option1[i], Qt::LeftButton);
        EXPECT_TRUE(dlg->Option1[i]->isChecked());
        EXPECT_TRUE(inside(frontAt(dlg.get(), dlg->Frame1[i]), dlg->Frame1[i])) << i;
        for (int k = 0; k < 6; ++k)
            if (k != i) {
                EXPECT_FALSE(dlg->Option1[k]->isChecked());
            }
    }
    // The stop-name page cannot be reached.
    QTest::mouseClick(dlg->Option1[3], Qt::LeftButton);
    EXPECT_FALSE(dlg->Option1[3]->isChecked());
    EXPECT_TRUE(inside(frontAt(dlg.get(), dlg->Frame1[0]), dlg->Frame1[0]));
}

TEST_F(OptionsTest, SoundSubPageButtonsBringTheirFrameToTheFront)
{
    showDialog();
    QWidget* holder = dlg->Frame2[0]->parentWidget();
    EXPECT_TRUE(inside(frontAt(holder, dlg->Frame2[1]), dlg->Frame2[1]));
    QTest::mouseClick(dlg->Option5[0], Qt::LeftButton);
    EXPECT_TRUE(inside(frontAt(holder, dlg->Frame2[0]), dlg->Frame2[0]));
    EXPECT_FALSE(dlg->Option5[1]->isChecked());
    QTest::mouseClick(dlg->Option5[1], Qt::LeftButton);
    EXPECT_TRUE(inside(frontAt(holder, dlg->Frame2[1]), dlg->Frame2[1]));
}

// ---- Enabling rules --------------------------------------------------------

TEST_F(OptionsTest, CheckBoxesGovernTheirControls)
{
    frmOption& d = *dlg;
    struct Rule {
        const char* name;
        QCheckBox* box;
        QList<QWidget*> governed;
        bool hides; // governed controls are also shown and hidden
    };
    const Rule rules[] = {
        {"Check1", d.Check1, {d.Frame3}, false},
        {"Check3(0)", d.Check3[0], {d.Combo4[0], d.Check3[4]}, false},
        {"Check3(1)", d.Check3[1], {d.Combo4[1]}, false},
        {"Check3(2)", d.Check3[2], {d.Combo4[2]}, false},
        {"Check3(3)", d.Check3[3], {d.Combo4[3], d.Combo4[4]}, false},
        {"chkUseSeiriPrev", d.chkUseSeiriPrev, {d.Frame10, d.Frame7}, true},
    };
    QList<QWidget*> all;
    for (const Rule& r : rules)
        all += r.governed;
    auto expectOnly = [&](const Rule* on, const char* how) {
        for (const Rule& r : rules)
            for (QWidget* w : r.governed) {
                const bool expected = &r == on;
                EXPECT_EQ(w->isEnabled(), expected) << r.name << " " << how;
                if (r.hides) {
                    EXPECT_EQ(!w->isHidden(), expected) << r.name << " " << how;
                }
            }
    };
    expectOnly(nullptr, "at start");
    for (const Rule& r : rules) {
        d.Frame1[1]->raise(); // whichever page holds it, the rule holds
        QTest::mouseClick(r.box, Qt::LeftButton, {}, QPoint(6, r.box->height() / 2));
        ASSERT_TRUE(r.box->isChecked()) << r.name;
        expectOnly(&r, "clicked on");
        r.box->setChecked(false);
        expectOnly(nullptr, "set off by program");
        ASSERT_TRUE(setCheckValue(r.box, 1));
        expectOnly(&r, "set on by program");
        setCheckValue(r.box, 0);
    }
}

TEST_F(OptionsTest, CountFromZeroChangesNoOtherControl)
{
    setCheckValue(dlg->Check3[0], 1);
    auto enabledStates = [&] {
        QList<bool> s;
        for (QWidget* w : dlg->findChildren<QWidget*>())
            s << w->isEnabled() << w->isHidden();
        return s;
    };
    const QList<bool> before = enabledStates();
    setCheckValue(dlg->Check3[4], 1);
    EXPECT_EQ(enabledStates(), before);
}

TEST_F(OptionsTest, PerStateFramesFollowTheWholePanelChoice)
{
    frmOption& d = *dlg;
    auto expectFrames = [&](bool shown, const char* how) {
        for (QGroupBox* f : d.Frame6) {
            EXPECT_EQ(f->isEnabled(), shown) << how;
            EXPECT_EQ(!f->isHidden(), shown) << how;
        }
    };
    expectFrames(false, "at start");
    QTest::mouseClick(d.Option3[1], Qt::LeftButton, {}, QPoint(6, d.Option3[1]->height() / 2));
    ASSERT_TRUE(d.Option3[1]->isChecked());
    EXPECT_FALSE(d.Option3[0]->isChecked());
    expectFrames(true, "individually");

    // Choices and paths inside survive hiding.
    setOptionValue(d.Option3[6], -1);
    d.txtSelectPanel[0]->setText(QStringLiteral("/panels/off.bmp"));
    setOptionValue(d.Option3[0], -1);
    expectFrames(false, "back to built-in");
    EXPECT_EQ(optionValue(d.Option3[6]), -1);
    EXPECT_EQ(optionValue(d.Option3[7]), 0);
    EXPECT_EQ(d.txtSelectPanel[0]->text(), QStringLiteral("/panels/off.bmp"));

    // The four groups are independent of each other.
    setOptionValue(d.Option3[2], -1);
    setOptionValue(d.Option3[5], -1);
    EXPECT_EQ(optionValue(d.Option3[0]), -1);
    EXPECT_EQ(optionValue(d.Option3[6]), -1);
    EXPECT_EQ(optionValue(d.Option3[3]), 0);
    EXPECT_EQ(optionValue(d.Option3[4]), 0);

    // A loader clearing both buttons leaves Option3(0) unselected.
    setOptionValue(d.Option3[0], 0);
    setOptionValue(d.Option3[1], 0);
    EXPECT_EQ(optionValue(d.Option3[0]), 0);
    expectFrames(true, "nothing chosen");
}

TEST_F(OptionsTest, OptionGroupsKeepOneChoiceEach)
{
    frmOption& d = *dlg;
    const std::vector<std::vector<QAbstractButton*>> groups = {{d.Option2[0], d.Option2[1]},
                                                               {d.Option2[2], d.Option2[3]},
                                                               {d.Option6[0], d.Option6[1]},
                                                               {d.Option7[0], d.Option7[1]},
                                                               {d.Option4[0], d.Option4[1], d.Option4[2]}};
    for (size_t g = 0; g < groups.size(); ++g)
        for (QAbstractButton* pick : groups[g]) {
            setOptionValue(pick, -1);
            for (size_t h = 0; h < groups.size(); ++h) {
                int chosen = 0;
                for (QAbstractButton* b : groups[h])
                    chosen += b->isChecked();
                EXPECT_EQ(chosen, 1) << g << " " << h;
            }
            EXPECT_EQ(optionValue(pick), -1);
        }
}

// ---- Encoded values --------------------------------------------------------

TEST_F(OptionsTest, ListsRefuseAnIndexTheyDoNotHave)
{
    struct Case {
        int index;
        bool accepted;
        int after;
    };
    const Case cases[] = {{20, false, 4}, {12, false, 4}, {-2, false, 4},
                          {11, true, 11}, {-1, true, -1}, {0, true, 0}};
    for (const Case& c : cases) {
        dlg->Combo2->setCurrentIndex(4);
        EXPECT_EQ(setListIndex(dlg->Combo2, c.index), c.accepted) << c.index;
        EXPECT_EQ(listIndex(dlg->Combo2), c.after) << c.index;
    }
}

TEST(OptionValues, CheckBoxesHoldOnlyZeroOrOne)
{
    QCheckBox box;
    int toggles = 0;
    QObject::connect(&box, &QCheckBox::toggled, [&] { ++toggles; });
    EXPECT_TRUE(setCheckValue(&box, 1));
    EXPECT_EQ(checkValue(&box), 1);
    EXPECT_TRUE(setCheckValue(&box, 1)); // unchanged: no handler run
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(setCheckValue(&box, 2));
    EXPECT_FALSE(setCheckValue(&box, -1));
    EXPECT_EQ(checkValue(&box), 1);
    EXPECT_TRUE(setCheckValue(&box, 0));
    EXPECT_EQ(checkValue(&box), 0);
}

TEST(ColourButtonFace, ShowsItsColour)
{
    ColourButton button(0x80C0FF);
    button.resize(40, 24);
    const QImage face = button.grab().toImage();
    EXPECT_EQ(toBgr(face.pixelColor(20, 12)), 0x80C0FFu);
    button.setColour(0xFF00FF00);
    EXPECT_EQ(button.colour(), 0x00FF00u);
    EXPECT_EQ(toBgr(button.grab().toImage().pixelColor(20, 12)), 0x00FF00u);
}

// ---- Pickers -----------------------------------------------------------------

TEST_F(OptionsTest, FilePickersUseTheirTitleAndFilters)
{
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
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        cases.push_back({d.cmdSelectSound[i], d.txtSelectSound[i], "サウンドの選択", &sound});
    for (int i = 0; i < 3; ++i)
        cases.push_back({d.Command6[i], d.txtSelectPanel[i], "パネル画像の選択", &panel});

    for (const Case& c : cases) {
        prompter.shown.clear();
        prompter.fileAnswers = {QStringLiteral("/data/chosen"), QString()};
        c.button->click();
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
        EXPECT_EQ(c.box->text(), QStringLiteral("/data/chosen"));
    }
    // Each picker fills only its own box.
    EXPECT_TRUE(d.Text2[0]->text().isEmpty());
}

TEST_F(OptionsTest, FolderPickerFillsItsFolderBox)
{
    for (int i = 0; i < 2; ++i) {
        prompter.shown.clear();
        prompter.folderAnswers = {QStringLiteral("/data/folder%1").arg(i), QString()};
        dlg->Command3[i]->click();
        ASSERT_EQ(prompter.count(Prompt::Kind::FolderPicker), 1);
        EXPECT_EQ(prompter.shown[0].text, QStringLiteral("フォルダーを選択してください"));
        EXPECT_EQ(dlg->Text2[i]->text(), QStringLiteral("/data/folder%1").arg(i));
        dlg->Command3[i]->click();
        EXPECT_EQ(dlg->Text2[i]->text(), QStringLiteral("/data/folder%1").arg(i));
    }
    EXPECT_EQ(dlg->Text2[0]->text(), QStringLiteral("/data/folder0"));
    prompter.folderAnswers = {QStringLiteral("/x")};
    EXPECT_EQ(dlg->GetPathString(QStringLiteral("/ignored")), QStringLiteral("/x"));
    EXPECT_EQ(dlg->GetPathString(QString()), QString());
}

TEST_F(OptionsTest, ColourPickersChangeOnlyTheirButtonWhenConfirmed)
{
    enableGovernedControls();
    frmOption& d = *dlg;
    std::vector<ColourButton*> buttons;
    for (auto* b : d.Command5)
        buttons.push_back(b);
    for (auto* b : d.Command8)
        buttons.push_back(b);
    for (auto* b : d.Command9)
        buttons.push_back(b);
    for (ColourButton* b : buttons) {
        const uint32_t before = b->colour();
        prompter.colourAnswers = {std::nullopt, 0x123456u, before};
        QTest::mouseClick(b, Qt::LeftButton); // cancelled
        EXPECT_EQ(b->colour(), before);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(b->colour(), 0x123456u);
        b->setColour(before);
        QTest::mouseClick(b, Qt::LeftButton); // confirmed unchanged
        EXPECT_EQ(b->colour(), before);
    }
    EXPECT_EQ(prompter.count(Prompt::Kind::ColourPicker), int(buttons.size()) * 3);
}

TEST_F(OptionsTest, DigitColourPickTakesThePreviewCellAlong)
{
    frmOption& d = *dlg;
    d.Command8[0]->setColour(0x010101); // not yet in the preview
    prompter.colourAnswers = {0x0000FFu};
    QTest::mouseClick(d.Command8[2], Qt::LeftButton);
    EXPECT_EQ(d.M_Degit1->BackColor(), 0x010101u);
    EXPECT_EQ(d.M_Degit1->BaseForeColor(), 0x969696u);
    EXPECT_EQ(d.M_Degit1->DegitForeColor(), 0x0000FFu);
    // The label colours have no preview.
    prompter.colourAnswers = {0x00FF00u};
    QTest::mouseClick(d.Command5[0], Qt::LeftButton);
    EXPECT_EQ(d.M_Degit1->DegitForeColor(), 0x0000FFu);
}

// Records the table each colour picker is handed and defines a custom colour.
class CustomColourPrompter : public FakePrompter {
public:
    QList<const CustomColours*> tables;
    QList<int32_t> seenSlot5;
    bool colourPicker(QWidget* owner, uint32_t& colour, CustomColours& custom) override
    {
        tables << &custom;
        seenSlot5 << custom[5];
        custom[5] = int32_t(0x00ABCDEF) + int32_t(tables.size());
        return FakePrompter::colourPicker(owner, colour, custom);
    }
};

TEST(OptionsCustomColours, OneTableServesEveryPickerOfTheRun)
{
    CustomColourPrompter prompter;
    FakeClock clock;
    frmOption d(prompter, clock);
    setCheckValue(d.Check1, 1);
    d.customColours()[16] = 0x00010203; // e.g. restored from the settings
    QTest::mouseClick(d.Command5[1], Qt::LeftButton);
    QTest::mouseClick(d.Command8[0], Qt::LeftButton);
    QTest::mouseClick(d.Command9[1], Qt::LeftButton);
    ASSERT_EQ(prompter.tables.size(), 3);
    for (const CustomColours* t : prompter.tables)
        EXPECT_EQ(t, &d.customColours());
    EXPECT_EQ(prompter.seenSlot5, (QList<int32_t>{0, 0x00ABCDEF + 1, 0x00ABCDEF + 2}));
    EXPECT_EQ(d.customColours()[5], 0x00ABCDEF + 3);
    EXPECT_EQ(d.customColours()[16], 0x00010203);
    EXPECT_EQ(d.customColours().size(), 17u);
}

TEST_F(OptionsTest, DatePickerFixesTheDate)
{
    clock.current = QDateTime(QDate(2024, 12, 25), QTime(1, 2));
    frmOption d(prompter, clock);
    EXPECT_EQ(d.Label10->text(), QStringLiteral("2024/12/25"));
    setCheckValue(d.chkUseSeiriPrev, 1);
    prompter.dateAnswers = {QDate(2009, 3, 7), QDate()};
    d.Command7->click();
    EXPECT_EQ(d.Label10->text(), QStringLiteral("2009/03/07"));
    d.Command7->click(); // cancelled
    EXPECT_EQ(d.Label10->text(), QStringLiteral("2009/03/07"));
    EXPECT_EQ(prompter.count(Prompt::Kind::DatePicker), 2);
}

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
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    dlg->Text2[0]->setText(QStringLiteral("/data/fares & more; rm -rf"));
    dlg->Text2[1]->setText(QStringLiteral("/data/放送"));
    QTest::mouseClick(dlg->Command10[1], Qt::LeftButton);
    QTest::mouseClick(dlg->Command10[0], Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(recorder.opened.size(), 2);
    EXPECT_EQ(recorder.opened[0].toLocalFile(), QStringLiteral("/data/放送"));
    EXPECT_EQ(recorder.opened[1].toLocalFile(), QStringLiteral("/data/fares & more; rm -rf"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// ---- Applying the options ----------------------------------------------------

class SetPropTest : public OptionsTest {
protected:
    FakeBoard board;
    void SetUp() override
    {
        OptionsTest::SetUp();
        dlg->setBoardFace(&board);
    }
};

TEST_F(SetPropTest, RunsItsStepsInOrder)
{
    dlg->SetProp();
    const QStringList expected = {"lbl",       "SeirikenNumSet", "lbl",        "Degit",
                                  "TimeDegit", "chimeiColours",  "chimeiFont", "Option4_Click"};
    EXPECT_EQ(board.steps(), expected);
}

TEST_F(SetPropTest, LabelsAreVisibleExactlyWhenTheAutomaticDisplayIsOn)
{
    for (int on : {0, 1, 0}) {
        setCheckValue(dlg->Check1, on);
        dlg->SetProp();
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(!board.labels[i]->isHidden(), on == 1) << i;
        EXPECT_TRUE(board.labels[0]->isHidden());
        ASSERT_FALSE(board.captions.isEmpty());
        EXPECT_EQ(board.captions.back().labelsVisible, on == 1);
    }
}

TEST_F(SetPropTest, StyleAndLeadingZeroReachTheCaptionsEvenWhenHidden)
{
    setListIndex(dlg->Combo2, 5);
    setCheckValue(dlg->Check2, 1);
    dlg->SetProp();
    ASSERT_EQ(board.captions.size(), 1);
    EXPECT_EQ(board.captions[0].style, 5);
    EXPECT_EQ(board.captions[0].zero, 1);
    setListIndex(dlg->Combo2, -1);
    dlg->SetProp();
    EXPECT_EQ(board.captions[1].style, -1);
    EXPECT_EQ(board.captions[1].zero, 1);
}

TEST_F(SetPropTest, LabelColourAndSwitchFollowTheBacklightButtonThatIsDown)
{
    struct Case {
        int down;
        uint32_t colour;
        int16_t switched;
    };
    const Case cases[] = {{0, 0x0000FF, 0}, {1, 0x00FF00, 1}, {2, 0xFF0000, 2}, {-1, 0x000000, 2}};
    dlg->Command5[0]->setColour(0x0000FF);
    dlg->Command5[1]->setColour(0x00FF00);
    dlg->Command5[2]->setColour(0xFF0000);
    for (const Case& c : cases) {
        board.down = c.down;
        board.switched.clear();
        dlg->SetProp();
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(labelTextColour(board.labels[i]), c.colour) << c.down;
        EXPECT_EQ(labelTextColour(board.labels[0]), 0x123456u);
        EXPECT_EQ(board.switched, QList<int16_t>{c.switched}) << c.down;
    }
}

TEST_F(SetPropTest, DigitColoursReachFareAndClockCellsOnly)
{
    dlg->Command8[0]->setColour(0x111111);
    dlg->Command8[1]->setColour(0x222222);
    dlg->Command8[2]->setColour(0x333333);
    dlg->SetProp();
    std::vector<M_Degit*> painted(board.cells.begin() + 1, board.cells.end());
    painted.insert(painted.end(), board.clock.begin(), board.clock.end());
    for (M_Degit* cell : painted) {
        EXPECT_EQ(cell->BackColor(), 0x111111u);
        EXPECT_EQ(cell->BaseForeColor(), 0x222222u);
        EXPECT_EQ(cell->DegitForeColor(), 0x333333u);
    }
    for (M_Degit* untouched : {board.cells[0], dlg->M_Degit1}) {
        EXPECT_EQ(untouched->BackColor(), 0x808080u);
        EXPECT_EQ(untouched->BaseForeColor(), 0x969696u);
        EXPECT_EQ(untouched->DegitForeColor(), 0x72D2F8u);
    }
}

TEST_F(SetPropTest, StopNameDisplayGetsItsColoursAndFont)
{
    dlg->SetProp();
    EXPECT_EQ(board.chimeiBack, 0x808080u);
    EXPECT_EQ(board.chimeiFore, 0x00FFFFu);
    EXPECT_EQ(board.chimeiMode, -1);
    EXPECT_FALSE(board.chimeiBold);

    dlg->Command9[0]->setColour(0x010203);
    dlg->Command9[1]->setColour(0x040506);
    setListIndex(dlg->Combo3, 4);
    setCheckValue(dlg->Check4, 1);
    dlg->SetProp();
    EXPECT_EQ(board.chimeiBack, 0x010203u);
    EXPECT_EQ(board.chimeiFore, 0x040506u);
    EXPECT_EQ(board.chimeiMode, 4);
    EXPECT_TRUE(board.chimeiBold);
}

TEST_F(SetPropTest, NothingHappensWithoutABoard)
{
    dlg->setBoardFace(nullptr);
    dlg->SetProp();
    EXPECT_TRUE(board.log.isEmpty());
}

} // namespace

#include "test_settings_options.moc"
