// The real dialogs, answered without a person: each test opens a dialog
// through the prompter and works it from a timer while it is modal. The cell
// set-up, the message box and the message dialog.

#include "tests/unit/dialog_fixture.h"

namespace yorne {
namespace {

// ---- cell set-up --------------------------------------------------------

TEST(CellSetupDialog, LimitsShiftAndFillZeroToTheDigitCount)
{
    // keta is the digit count handed to the dialog; the other two are the highest values it may
    // then give back.
    struct Case {
        int16_t keta;
        int shiftMax, fillZeroMax;
    };
    // The shift stops one below the digit count and the zero fill at the count itself: three
    // digits allow 2 and 3, fifteen allow 14 and 15. A one-digit cell leaves no room to shift, so
    // its limit is 0.
    for (const Case c : {Case{3, 2, 3}, Case{1, 0, 1}, Case{15, 14, 15}}) {
        CellSetupDialog dialog(nullptr, c.keta, 0, 0, 0);
        // 99 is above the limit in each case, so what is read back is the limit and not the number
        // set.
        dialog.shiftBox()->setValue(99);
        dialog.fillZeroBox()->setValue(99);
        EXPECT_EQ(dialog.shift(), c.shiftMax) << c.keta;
        EXPECT_EQ(dialog.fillZero(), c.fillZeroMax) << c.keta;
        // The lower end does not depend on the digit count: a negative entry comes back as 0 from
        // both boxes.
        dialog.shiftBox()->setValue(-5);
        dialog.fillZeroBox()->setValue(-5);
        EXPECT_EQ(dialog.shift(), 0);
        EXPECT_EQ(dialog.fillZero(), 0);
    }
}

TEST(CellSetupDialog, ShowsTheIncomingValuesAndTakesTheUsersChoice)
{
    // After the digit count come zero mode, shift and zero fill. With three digits, 1 and 3 are
    // within the limits of 2 and 3, so the boxes can show them unchanged.
    CellSetupDialog dialog(nullptr, 3, 2, 1, 3);
    EXPECT_TRUE(dialog.zeroModeButton(2)->isChecked());
    EXPECT_EQ(dialog.shiftBox()->value(), 1);
    EXPECT_EQ(dialog.fillZeroBox()->value(), 3);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("表示設定"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("キャンセル"));

    // A mouse click goes through the button as a user's would. Choosing mode 3 must also release
    // mode 2, since the buttons exclude each other.
    QTest::mouseClick(dialog.zeroModeButton(3), Qt::LeftButton);
    EXPECT_EQ(dialog.zeroMode(), 3);
    EXPECT_FALSE(dialog.zeroModeButton(2)->isChecked());
}

TEST(CellSetupDialog, KeepsValuesItCannotShowUntilTheUserChooses)
{
    // None of these values has a place in the widgets: mode 7 has no button among 0 to 3, shift 5
    // is above the 2 that three digits allow, and -2 is below 0.
    CellSetupDialog dialog(nullptr, 3, 7, 5, -2);
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_FALSE(dialog.zeroModeButton(mode)->isChecked()) << mode;
    // The getters must not simply read the widgets here: a box limited to 0 to 2 could not return
    // 5, nor one starting at 0 return -2. Stored values outside the range survive a dialog in
    // which nothing was touched.
    EXPECT_EQ(dialog.zeroMode(), 7);
    EXPECT_EQ(dialog.shift(), 5);
    EXPECT_EQ(dialog.fillZero(), -2);

    // Once a choice is made in each control, the getters follow the widgets. Shift 1 and zero fill
    // 2 fit three digits, so neither is clamped.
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
    // The answer has to be armed before the prompter is called, because the call does not return
    // until the dialog is closed.
    WhenModal answer([](QWidget* w) {
        auto* d = as<CellSetupDialog>(w);
        d->zeroModeButton(1)->setChecked(true);
        d->shiftBox()->setValue(9); // more than a 4-digit cell allows
        d->fillZeroBox()->setValue(2);
        d->okButton()->click();
    });
    // 1 reports OK, and the three variables are written through their references. The shift of 9
    // comes back as 3, one below the four digits.
    EXPECT_EQ(prompter.cellSetupDialog(nullptr, 4, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(zeroMode, 1);
    EXPECT_EQ(shift, 3);
    EXPECT_EQ(fillZero, 2);
}

TEST(WidgetPrompter, CellSetupCancelLeavesTheValues)
{
    WidgetPrompter prompter;
    int16_t zeroMode = 2, shift = 1, fillZero = 3;
    // Mode and shift are changed before cancelling, so a prompter that copied the dialog's values
    // back regardless would be caught.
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
    // The two Question rows differ only in the button pressed, which shows that the result comes
    // from the button and not from the icon or the button set. Error has to map to Qt's Critical.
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
            // The text must arrive as given, with its line break and tags neither escaped nor
            // stripped.
            EXPECT_EQ(box->text(), QStringLiteral("ヨルネアプリを終了しますか？\n<b>そのまま</b>"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("終了確認"));
            EXPECT_EQ(box->icon(), c.shown);
            EXPECT_EQ(box->parentWidget(), &owner);
            EXPECT_TRUE(box->isModal());
            for (QAbstractButton* b : box->buttons())
                buttonTexts << b->text();
            // The click comes last because it closes the box; the checks above need it open.
            // Labels are compared whole, including the mnemonic in brackets.
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(c.press)) b->click();
        });
        EXPECT_EQ(prompter.messageBox(&owner, QStringLiteral("ヨルネアプリを終了しますか？\n<b>そのまま</b>"),
                                      QStringLiteral("終了確認"), c.icon, c.buttons),
                  c.result);
        // Sorting makes the comparison independent of the order in which the box lists its
        // buttons. The expected pair is already in sorted order, because い comes before は in
        // Unicode.
        buttonTexts.sort();
        const QStringList expected = c.buttons == MsgButtons::Ok ? QStringList{QStringLiteral("OK")}
                                                                 : QStringList{QStringLiteral("いいえ(&N)"),
                                                                               QStringLiteral("はい(&Y)")};
        EXPECT_EQ(buttonTexts, expected);
    }
}

TEST(WidgetPrompter, EnterAnswersTheDefaultButton)
{
    // Both button sets offer Yes and No; they differ in which one Return presses.
    const std::pair<MsgButtons, MsgResult> cases[] = {{MsgButtons::YesNo, MsgResult::Yes},
                                                      {MsgButtons::YesNoDefaultNo, MsgResult::No}};
    WidgetPrompter prompter;
    for (const auto& [buttons, answer] : cases) {
        // The key goes to the box itself and not to a button, so it is the dialog's default button
        // that answers.
        WhenModal press([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        EXPECT_EQ(prompter.messageBox(nullptr, QStringLiteral("?"), QStringLiteral("t"), MsgIcon::Question,
                                      buttons),
                  answer);
    }
}

TEST(WidgetPrompter, YesNoBoxClosedWithEscapeAnswersNo)
{
    WidgetPrompter prompter;
    // QMessageBox reacts to Escape only if it has an escape button, so the Yes/No box needs one,
    // and it must yield No.
    WhenModal answer([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(prompter.messageBox(nullptr, QStringLiteral("?"), QStringLiteral("t"), MsgIcon::Question,
                                  MsgButtons::YesNo),
              MsgResult::No);
}

TEST(MessageDialog, ShowsEveryLineOfTheText)
{
    // CR LF pairs become single line feeds and the blank line stays. The angle brackets and the
    // ampersand must appear as typed, which is why the label has to be plain text: Qt could
    // otherwise take them for markup.
    MessageDialog dialog(nullptr, 1, QStringLiteral("型番：RB\r\nバージョン：4.0.0\r\n\r\n<株式会社> & Co."));
    EXPECT_EQ(dialog.textLabel()->text(), QStringLiteral("型番：RB\nバージョン：4.0.0\n\n<株式会社> & Co."));
    EXPECT_EQ(dialog.textLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_FALSE(dialog.iconLabel()->pixmap().isNull()); // the information look
    // Kind 0 has no icon. isHidden() is asked because the dialog is never shown, and isVisible()
    // would be false for any of its children.
    MessageDialog plain(nullptr, 0, QStringLiteral("x"));
    EXPECT_TRUE(plain.iconLabel()->isHidden());
}

TEST(WidgetPrompter, TextDialogReturnsWhenClosed)
{
    QWidget owner;
    WidgetPrompter prompter;
    QString shown;
    // The text is copied out while the dialog is open; the pointer to it is not used once the call
    // has returned.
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

} // namespace
} // namespace yorne
