/*
 * Creates an options dialog with a fake prompter and a fixed clock for each test, and offers a
 * fake board that keeps a record of the requests it gets. Each request adds its name to log and
 * stores its arguments, so a test can check both the order and the values. The fixture makes no
 * board itself; a test that needs one creates it.
 */
#pragma once
// The options dialog on a recording board face, with fake services.

#include "companion/Units.h"
#include "controls/M_Degit.h"
#include "settings/BoardFace.h"
#include "settings/OptionValues.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"
#include "tests/unit/options_controls.h"
#include "widgets/ColourButton.h"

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
#include <optional>

namespace yorne::test {

// A board face that records what is asked of it.
class FakeBoard : public BoardFace {
public:
    int down = 0;
    QStringList log; // kind of each request, in order
    struct Captions {
        int16_t style, zero;
        bool labelsVisible;
    };
    QList<Captions> captions;
    // Empty until the first request, which tells no request apart from a request for false.
    std::optional<bool> labelsVisible;
    std::optional<uint32_t> labelColour;
    struct DigitColours {
        uint32_t back, unlit, lit;
    };
    std::optional<DigitColours> digitColours;
    // Starts at 0, so a request for colour 0 shows only in log.
    uint32_t chimeiBack = 0, chimeiFore = 0;
    int16_t chimeiMode = 99;
    bool chimeiBold = true;
    QList<int16_t> switched;
    std::function<void()> onSwitch;

    void setTicketLabelsVisible(bool visible) override
    {
        log << QStringLiteral("labelsVisible");
        labelsVisible = visible;
    }
    void setTicketLabelColour(uint32_t colour) override
    {
        log << QStringLiteral("labelColour");
        labelColour = colour;
    }
    void setDigitColours(uint32_t back, uint32_t unlit, uint32_t lit) override
    {
        log << QStringLiteral("digitColours");
        digitColours = DigitColours{back, unlit, lit};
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
        // Keeps the label visibility at the moment of the call, which shows whether it was set
        // beforehand; false also covers no visibility request yet.
        captions.append({style, zero, labelsVisible.value_or(false)});
    }
    // A query, so it is not written to log.
    int backlightButtonDown() const override { return down; }
    void Option4_Click(int16_t index) override
    {
        log << QStringLiteral("Option4_Click");
        switched.append(index);
        // Runs last, so the callback already finds this switch in log and switched.
        if (onSwitch) onSwitch();
    }

    // Consecutive requests of one kind counted once.
    QStringList steps() const
    {
        // The sequence A, A, B, A becomes A, B, A: a kind that returns after another one is kept.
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
        // Set before the dialog is built, so its constructor cannot read another time from this
        // clock.
        clock.current = QDateTime(QDate(2009, 3, 7), QTime(8, 0));
        dlg = std::make_unique<frmOption>(prompter, clock);
    }
    // The dialog's controls, by their designed names.
    OptionControls ui() const { return controls(*dlg); }
    // Lets every governed control take input.
    void enableGovernedControls()
    {
        setCheckValue(ui().Check1(), 1);
        setOptionValue(ui().Option3(1), -1);
        setCheckValue(ui().chkUseSeiriPrev(), 1);
    }
    void showDialog()
    {
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    // The widget seen at the centre of `area` within `parent`.
    static QWidget* frontAt(QWidget* parent, QWidget* area)
    {
        // geometry() is relative to the parent of area, so area must be a direct child of parent.
        // The result is null when no visible child lies there.
        return parent->childAt(area->geometry().center());
    }
    // The frame itself counts as inside; a null widget, as frontAt() may return, does not.
    static bool inside(QWidget* w, QWidget* frame) { return w && (w == frame || frame->isAncestorOf(w)); }
};

} // namespace yorne::test
