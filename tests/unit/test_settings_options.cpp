// The options dialog: every option's default, and the window with its
// captions and buttons.

#include "tests/unit/options_fixture.h"

using namespace yorne;
using namespace yorne::test;

namespace {

// ---- Defaults ------------------------------------------------------------

TEST_F(OptionsTest, EveryOptionStartsAtItsDefault)
{
    frmOption& d = *dlg;
    // One row per control: a name for failure messages, a closure that reads the present value,
    // and the value expected from a freshly built dialog.
    struct Case {
        const char* control;
        std::function<QVariant()> value;
        QVariant expected;
    };
    // Each helper takes a widget pointer and returns a closure over it, so the widget is read when
    // the loop calls value(), and one loop can serve text boxes, check boxes, option buttons,
    // lists and colour buttons alike.
    auto text = [](QLineEdit* e) { return [e] { return QVariant(e->text()); }; };
    auto check = [](QCheckBox* c) { return [c] { return QVariant(int(checkValue(c))); }; };
    // An option button reads -1 when chosen and 0 when not, whereas a check box reads 1 when
    // ticked. The cast to int makes both sides of the later comparison a QVariant holding an int.
    auto option = [](QAbstractButton* b) { return [b] { return QVariant(int(optionValue(b))); }; };
    auto list = [](QComboBox* c) { return [c] { return QVariant(int(listIndex(c))); }; };
    // Colours go through uint because the expected literals carry a u suffix, so both variants
    // hold the same type.
    auto colour = [](ColourButton* b) { return [b] { return QVariant(uint(b->colour())); }; };
    // A null QString compares equal to an empty one, so this matches a text box with nothing in
    // it.
    const QVariant empty = QString();
    // The Option3 rows form four pairs, 0/1, 2/3, 4/5 and 6/7, with one button of each at -1.
    // Option2 likewise forms the pairs 0/1 and 2/3. When a button is added to a group, its row has
    // to keep exactly one -1 in that group.
    const Case cases[] = {
        {"Text2(0)", text(controls(d).Text2(0)), empty},
        {"Text2(1)", text(controls(d).Text2(1)), empty},
        {"Check1", check(controls(d).Check1()), 0},
        {"Command5(0)", colour(controls(d).Command5(0)), 0xFFFFFFu},
        {"Command5(1)", colour(controls(d).Command5(1)), 0xC0FFC0u},
        {"Command5(2)", colour(controls(d).Command5(2)), 0x80C0FFu},
        {"Combo2", list(controls(d).Combo2()), 0},
        {"Check2", check(controls(d).Check2()), 0},
        {"Option3(0)", option(controls(d).Option3(0)), -1},
        {"Option3(1)", option(controls(d).Option3(1)), 0},
        {"Option3(2)", option(controls(d).Option3(2)), 0},
        {"Option3(3)", option(controls(d).Option3(3)), -1},
        {"Option3(4)", option(controls(d).Option3(4)), -1},
        {"Option3(5)", option(controls(d).Option3(5)), 0},
        {"Option3(6)", option(controls(d).Option3(6)), 0},
        {"Option3(7)", option(controls(d).Option3(7)), -1},
        {"txtSelectPanel(0)", text(controls(d).txtSelectPanel(0)), empty},
        {"txtSelectPanel(1)", text(controls(d).txtSelectPanel(1)), empty},
        {"txtSelectPanel(2)", text(controls(d).txtSelectPanel(2)), empty},
        {"Command8(0)", colour(controls(d).Command8(0)), 0x808080u},
        {"Command8(1)", colour(controls(d).Command8(1)), 0x969696u},
        {"Command8(2)", colour(controls(d).Command8(2)), 0x72D2F8u},
        {"Check3(0)", check(controls(d).Check3(0)), 0},
        {"Check3(1)", check(controls(d).Check3(1)), 0},
        {"Check3(2)", check(controls(d).Check3(2)), 0},
        {"Check3(3)", check(controls(d).Check3(3)), 0},
        {"Check3(4)", check(controls(d).Check3(4)), 0},
        {"Combo4(0)", list(controls(d).Combo4(0)), 0},
        {"Combo4(1)", list(controls(d).Combo4(1)), 0},
        {"Combo4(2)", list(controls(d).Combo4(2)), 0},
        {"Combo4(3)", list(controls(d).Combo4(3)), 0},
        {"Combo4(4)", list(controls(d).Combo4(4)), 0},
        {"Command9(0)", colour(controls(d).Command9(0)), 0x808080u},
        {"Command9(1)", colour(controls(d).Command9(1)), 0x00FFFFu},
        {"Combo3", list(controls(d).Combo3()), -1},
        {"Check4", check(controls(d).Check4()), 0},
        {"txtSelectSound(0)", text(controls(d).txtSelectSound(0)), empty},
        {"txtSelectSound(1)", text(controls(d).txtSelectSound(1)), empty},
        {"txtSelectSound(3)", text(controls(d).txtSelectSound(3)), empty},
        {"txtSelectSound(4)", text(controls(d).txtSelectSound(4)), empty},
        {"txtSelectSound(5)", text(controls(d).txtSelectSound(5)), empty},
        {"txtSelectSound(6)", text(controls(d).txtSelectSound(6)), empty},
        {"txtSelectSound(7)", text(controls(d).txtSelectSound(7)), empty},
        {"txtSelectSound(8)", text(controls(d).txtSelectSound(8)), empty},
        {"txtSelectSound(9)", text(controls(d).txtSelectSound(9)), empty},
        {"txtSelectSound(10)", text(controls(d).txtSelectSound(10)), empty},
        {"Option6(0)", option(controls(d).Option6(0)), 0},
        {"Option6(1)", option(controls(d).Option6(1)), -1},
        {"Option2(0)", option(controls(d).Option2(0)), -1},
        {"Option2(1)", option(controls(d).Option2(1)), 0},
        {"Option2(2)", option(controls(d).Option2(2)), -1},
        {"Option2(3)", option(controls(d).Option2(3)), 0},
        {"Combo1", list(controls(d).Combo1()), 0},
        {"Option7(0)", option(controls(d).Option7(0)), -1},
        {"Option7(1)", option(controls(d).Option7(1)), 0},
        {"chkUseSeiriPrev", check(controls(d).chkUseSeiriPrev()), 0},
        {"txtSeiriPlgDir", text(controls(d).txtSeiriPlgDir()), empty},
        {"Option4(0)", option(controls(d).Option4(0)), -1},
        {"Option4(1)", option(controls(d).Option4(1)), 0},
        {"Option4(2)", option(controls(d).Option4(2)), 0},
        {"Label10", [&d] { return QVariant(controls(d).Label10()->text()); }, QStringLiteral("2009/03/07")},
        {"Option5(1) pressed", option(controls(d).Option5(1)), -1},
        {"Option1(0) pressed", option(controls(d).Option1(0)), -1},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong default, with
    // the control's name beside it.
    for (const Case& c : cases)
        EXPECT_EQ(c.value(), c.expected) << c.control;
    // The sound boxes and their buttons are numbered 0 to 10 with a gap at 2, where the accessors
    // return null. Code that walks these indices has to skip 2 before using the pointer.
    EXPECT_EQ(controls(d).txtSelectSound(2), nullptr);
    EXPECT_EQ(controls(d).cmdSelectSound(2), nullptr);
}

TEST_F(OptionsTest, NumberListsHoldPlainDecimalItems)
{
    // Lists that hold the numbers from 1 up to count. The index is one less than the number shown:
    // index 0 reads "1" and index 149 of a 150-item list reads "150".
    struct Case {
        QComboBox* list;
        int count;
    };
    const Case cases[] = {{ui().Combo4(0), 12}, {ui().Combo4(1), 12},  {ui().Combo4(2), 12},
                          {ui().Combo4(3), 12}, {ui().Combo4(4), 150}, {ui().Combo1(), 150}};
    for (const Case& c : cases) {
        // The count is asserted first, since itemText gives an empty string past the end and a
        // short list would otherwise add one failure for each missing item.
        ASSERT_EQ(c.list->count(), c.count);
        for (int k = 0; k < c.count; ++k)
            EXPECT_EQ(c.list->itemText(k), QString::number(k + 1));
    }
    // The order of these entries is part of the contract: the apply tests show that the index of
    // Combo3 is handed to the board as the font mode, so moving an entry changes what a given
    // index means.
    const QStringList fonts = {"ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝",
                               "漢字は明朝、それ以外はゴシック", "英数字はゴシック、それ以外は明朝"};
    ASSERT_EQ(ui().Combo3()->count(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(ui().Combo3()->itemText(k), fonts[k]);
}

TEST_F(OptionsTest, StyleListHoldsTheTwelveEntries)
{
    // As with the fonts, position carries the meaning. SetProp passes the index on as the caption
    // style, so the sixth entry here is style 5.
    const QStringList expected = {
        "1,2,3... 12 （既定の表示）", "0,1,2... 11",           "「なし」、1,2... 11",
        "「なし」、2,3... 12",        "「無券」、1,2... 11",   "「無券」、2,3... 12",
        "「券なし」、1,2... 11",      "「券なし」、2,3... 12", "「券無し」、1,2... 11",
        "「券無し」、2,3... 12",      "(無地)、1,2... 11",     "(無地)、2,3... 12",
    };
    ASSERT_EQ(ui().Combo2()->count(), 12);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(ui().Combo2()->itemText(k), expected[k]) << k;
}

TEST_F(OptionsTest, PreviewCellShows123InTheDigitColours)
{
    M_Degit& cell = *ui().M_Degit1();
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(cell.Value().toString(), QStringLiteral("123"));
    // The cell shows 123 and still reports UserSet as false, so giving it the sample value must
    // not count as a user's setting.
    EXPECT_FALSE(cell.UserSet());
    // These are the same three colours that Command8(0), (1) and (2) start with. Changing a
    // default on one side means changing it on the other too, or the preview would open in colours
    // that differ from its buttons.
    EXPECT_EQ(cell.BackColor(), 0x808080u);
    EXPECT_EQ(cell.BaseForeColor(), 0x969696u);
    EXPECT_EQ(cell.DegitForeColor(), 0x72D2F8u);
    // Its holder is sized to the cell's three positions, no wider.
    EXPECT_EQ(cell.Keta(), 3);
    EXPECT_EQ(cell.parentWidget()->size(), cell.size());
}

// ---- Window --------------------------------------------------------------

TEST_F(OptionsTest, WindowIsAFixedGreyDialogWithoutCloseBox)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("オプション"));
    EXPECT_EQ(dlg->size(), QSize(638, 374));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
    const Qt::WindowFlags f = dlg->windowFlags();
    // CustomizeWindowHint switches off Qt's default title bar hints, so a close, minimise or
    // maximise button appears only if its own flag is set. The three checks that follow make sure
    // none of them is.
    EXPECT_TRUE(f & Qt::CustomizeWindowHint);
    EXPECT_FALSE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(toBgr(dlg->palette().color(QPalette::Window)), 0xC0C0C0u);

    // The button captions are not always the frame titles. Entry 0 has an ideographic space where
    // the title has none, entry 4 lacks the long note in the title, and entry 5 is just the first
    // word of its caption.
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
        // Only the start is compared, because the last button's caption goes on after this word
        // with padding and a second word, which are checked after the loop.
        EXPECT_TRUE(ui().Option1(i)->text().startsWith(QString::fromUtf8(buttons[i]))) << i;
        EXPECT_EQ(ui().Frame1(i)->title(), QString::fromUtf8(frames[i]));
        EXPECT_EQ(ui().Option1(i)->size(), QSize(83, 56));
        EXPECT_EQ(ui().Frame1(i)->size(), QSize(533, 333));
        // Button 3, the stop-name page, is the one that is disabled, so its caption and frame
        // exist but the page can't be chosen by clicking.
        EXPECT_EQ(ui().Option1(i)->isEnabled(), i != 3);
        // The buttons run from top to bottom in index order. The first has no predecessor to be
        // compared with.
        if (i > 0) {
            EXPECT_GT(ui().Option1(i)->y(), ui().Option1(i - 1)->y());
        }
    }
    // Only ideographic spaces pad the last caption between its two words.
    QString last = ui().Option1(5)->text();
    EXPECT_TRUE(last.endsWith(QStringLiteral("プレビュー")));
    // The first word has 3 characters and the second 5, so whatever exceeds 8 is padding. With two
    // spaces the caption is 10 long, mid(3, 2) picks out the two between the words, and both must
    // be U+3000.
    EXPECT_TRUE(last.mid(3, last.size() - 8).count(QChar(0x3000)) == last.size() - 8);
    // Without this, a caption with no padding at all would pass the line before, as 0 spaces equal
    // 8 - 8.
    EXPECT_GT(last.size(), 8);
    EXPECT_EQ(ui().Command4()->text(), QStringLiteral("OK"));
}

TEST_F(OptionsTest, EveryCaptionAndNoteIsShownExactly)
{
    // The search is recursive and takes no account of visibility, so texts on pages behind the
    // front one and in frames that are hidden at the start are gathered as well.
    QStringList shown;
    for (QLabel* l : dlg->findChildren<QLabel*>())
        shown << l->text();
    // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so one
    // search collects the captions of all three.
    for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
        shown << b->text();
    for (QGroupBox* g : dlg->findChildren<QGroupBox*>())
        shown << g->title();
    // Adjacent literals with no comma between them join into one string, so a long note split over
    // several lines is still one entry. A comma added at such a break would turn it into two texts
    // that no control shows.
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
    // The list lookup compares whole strings, so one changed character or width variant makes an
    // entry fail. A caption added to the dialog needs its own entry here to be covered.
    for (const char* t : expected)
        EXPECT_TRUE(shown.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(toBgr(ui().Label12()->palette().color(QPalette::Window)), 0x00FFFFu);
    // A label paints its palette's window colour only when it fills its background, so the yellow
    // checked above needs this flag to be seen.
    EXPECT_TRUE(ui().Label12()->autoFillBackground());
    EXPECT_TRUE(ui().txtPlginComment()->isReadOnly());
}

// Every caption fits its control: nothing is clipped on any page.
TEST_F(OptionsTest, NoCaptionIsClipped)
{
    // The loop skips hidden widgets, and the frames that depend on a check box or option start
    // hidden, so they have to be switched on before anything is measured.
    enableGovernedControls();
    // Qt may put off laying out a window until it is shown, so the geometry read below is
    // meaningful only after this.
    showDialog();
    for (QGroupBox* sub : ui().Frame2())
        sub->raise(); // both sub-pages are laid out anyway
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        // isHidden tells whether the widget itself was hidden, not whether it can be seen.
        // Controls on a page that merely lies behind another are therefore still measured.
        if (w->isHidden() || !w->parentWidget()) continue;
        const QString name = w->metaObject()->className() + QStringLiteral(" ") +
                             (qobject_cast<QLabel*>(w)            ? qobject_cast<QLabel*>(w)->text()
                              : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                                  : QString());
        // Inside its parent.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << qPrintable(name);
        // Text that can break over lines is found in two ways: a radio button that reports a
        // height depending on its width, and a label with word wrap on.
        const bool wraps = (qobject_cast<QRadioButton*>(w) && w->hasHeightForWidth()) ||
                           (qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->wordWrap());
        if (wraps) {
            // For wrapping text the width is given, so the question is whether the height holds
            // all the lines that result at that width.
            EXPECT_GE(w->height(), w->heightForWidth(w->width())) << qPrintable(name);
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) ||
                   qobject_cast<QRadioButton*>(w)) {
            // Text on one line needs its full preferred width, but in height just the minimum.
            // Push buttons come under neither branch and are checked only for lying inside their
            // parent.
            EXPECT_GE(w->width(), w->sizeHint().width()) << qPrintable(name);
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << qPrintable(name);
        }
    }
}

TEST_F(OptionsTest, EscapeAndCloseDoNotLeaveTheDialog)
{
    showDialog();
    // A plain QDialog answers Escape with reject(), which hides it. This dialog has to override
    // that and stay open.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    // close() sends a close event, which the dialog must refuse. Leaving goes through the OK
    // button, so that the options are applied.
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(OptionsTest, OkAppliesTheOptionsThenHides)
{
    FakeBoard board;
    dlg->setBoardFace(&board);
    showDialog();
    bool visibleDuringApply = false;
    // The hook runs while the board is being switched, in the middle of applying. Visibility has
    // to be noted at that moment, because after the click the dialog is hidden whichever came
    // first.
    board.onSwitch = [&] { visibleDuringApply = dlg->isVisible(); };
    QTest::mouseClick(ui().Command4(), Qt::LeftButton);
    // One entry means that a click on OK applies the options once, not twice.
    EXPECT_EQ(board.switched.size(), 1);
    EXPECT_TRUE(visibleDuringApply);
    EXPECT_FALSE(dlg->isVisible());
}

} // namespace
