// The digit cell's notifications, lamp test and blanking, its set-up dialog,
// and its saved form.

#include "tests/unit/degit_fixture.h"

namespace yorne {
namespace {

// ---- Notifications and which writes redraw ---------------------------------

TEST_F(DegitTest, EveryWriteNotifiesByNameAndOnlySomeRedraw)
{
    // Four of the writes are expected to leave the surface alone: FillZero, ZeroMode, Shift and
    // UserSet. Several rows write the value the cell already holds, such as Keta 3 and Value 5
    // after the load below, so the table also fixes that an unchanged value still notifies and,
    // where marked, still redraws.
    const struct {
        const char* name;
        std::function<void(M_Degit&)> write;
        bool redraws;
    } cases[] = {
        {"BaseForeColor", [](M_Degit& c) { c.setBaseForeColor(kUnlit); }, true},
        {"DegitForeColor", [](M_Degit& c) { c.setDegitForeColor(kLit); }, true},
        {"DegitStyle", [](M_Degit& c) { c.setDegitStyle(0); }, true},
        {"Value", [](M_Degit& c) { c.setValue(5); }, true},
        {"BackColor", [](M_Degit& c) { c.setBackColor(kBack); }, true},
        {"Keta", [](M_Degit& c) { c.setKeta(3); }, true},
        {"DegitSize", [](M_Degit& c) { c.setDegitSize(0); }, true},
        {"FillZero", [](M_Degit& c) { c.setFillZero(0); }, false},
        {"ZeroMode", [](M_Degit& c) { c.setZeroMode(0); }, false},
        {"Shift", [](M_Degit& c) { c.setShift(0); }, false},
        {"UserSet", [](M_Degit& c) { c.setUserSet(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh cell per case keeps one write's drawing and settings out of the next case.
        auto cell = makeCell(3);
        // Loading clears the surface to its background without drawing, so
        // any digits seen afterwards come from the write under test.
        cell->loadProperties({{"Keta", 3}, {"Value", 5}});
        // Without this precondition the redraw check at the end could pass on digits that were
        // there before the write.
        ASSERT_TRUE(allPixelsAre(cell->backBuffer(), kBack));
        QStringList names;
        QObject::connect(cell.get(), &M_Degit::propertyChanged, [&](const QString& n) { names << n; });
        c.write(*cell);
        // Comparing the whole list catches a missing notification, a repeated one and a wrong name
        // at once.
        EXPECT_EQ(names, QStringList{QLatin1String(c.name)});
        EXPECT_EQ(!allPixelsAre(cell->backBuffer(), kBack), c.redraws);
    }
}

TEST_F(DegitTest, ZeroModeShowsOnlyAtTheNextRedraw)
{
    auto cell = makeCell(3);
    cell->setZeroMode(1);
    cell->setValue(0);
    // QImage shares its pixels until one side is painted on, so this copy keeps the picture as it
    // was while the cell goes on to redraw itself.
    const QImage zero = cell->backBuffer();
    ASSERT_TRUE(zero == showing(*cell, "0"));
    cell->setZeroMode(0);
    EXPECT_TRUE(cell->backBuffer() == zero);
    // The colour write serves here as a trigger: it redraws, and that redraw is the first to use
    // ZeroMode 0, under which a value of 0 leaves the cell blank.
    cell->setDegitForeColor(kLit);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, ""));
}

// ---- Lamp test and blanking --------------------------------------------------

TEST_F(DegitTest, ResetDegitLightsEverythingOrBlanksAndKeepsTheRules)
{
    auto cell = makeCell(3);
    // The three rules are set to values that would alter a normal drawing, so the plain 888 below
    // shows that the lamp test goes round them, and the getters show that it puts them back or
    // never touches them.
    cell->setZeroMode(3);
    cell->setShift(1);
    cell->setFillZero(2);
    cell->ResetDegit(true);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, "888"));
    // The figure 8 uses all segments, so a single pixel in the unlit colour would mean a segment
    // was left dark.
    EXPECT_EQ(countPixels(cell->backBuffer(), kUnlit), 0);
    // The lamp test replaces the value with the text 888, one 8 for each of the three digits. The
    // earlier value is not kept, so a host has to write it again afterwards.
    EXPECT_EQ(cell->Value(), QVariant(QStringLiteral("888")));
    EXPECT_EQ(cell->FillZero(), 2);
    EXPECT_EQ(cell->Shift(), 1);
    EXPECT_EQ(cell->ZeroMode(), 3);

    cell->ResetDegit(false);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, ""));
    EXPECT_EQ(cell->Value(), QVariant(QString()));
    // The restored rules apply at the next redraw: the empty text is 0 under
    // ZeroMode 3, filled to 00 and shifted one position left.
    cell->setBaseForeColor(kUnlit);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, "00 "));
}

// ---- Set-up dialog -----------------------------------------------------------

TEST_F(DegitTest, ShowSetDlgTakesTheAnswersAsTheyComeAndRedraws)
{
    auto cell = makeCell(3);
    cell->setZeroMode(1);
    cell->setShift(0);
    cell->setFillZero(0);
    // ZeroMode is repeated here because loading gives left-out entries their defaults. The load
    // also clears the surface, so what is seen at the end was drawn by the dialog call.
    cell->loadProperties({{"Keta", 3}, {"Value", 5}, {"ZeroMode", 1}});
    // The answer reads as result, ZeroMode, Shift, FillZero. Result 1 accepts, and the odd values
    // 9 and 7 must arrive unclamped.
    prompter.cellAnswers.push_back({1, 2, 9, 7});
    QSignalSpy changes(cell.get(), &M_Degit::propertyChanged);

    EXPECT_EQ(cell->ShowSetDlg(), 1);
    ASSERT_EQ(prompter.count(test::Prompt::Kind::CellSetup), 1);
    EXPECT_EQ(prompter.shown.last().keta, 3);
    EXPECT_EQ(prompter.shown.last().owner, cell.get());
    EXPECT_EQ(cell->ZeroMode(), 2);
    EXPECT_EQ(cell->Shift(), 9);
    EXPECT_EQ(cell->FillZero(), 7);
    // Unlike the property writes, the dialog changes three rules without one propertyChanged, so a
    // host that mirrors them has to read them back after the call.
    EXPECT_EQ(changes.count(), 0);
    // Redrawn: Shift 9 pushes the value out of the three positions.
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, ""));
}

TEST_F(DegitTest, CancelledSetDlgKeepsTheRulesAndStillRedraws)
{
    auto cell = makeCell(3);
    cell->setShift(1);
    cell->loadProperties({{"Keta", 3}, {"Value", 5}, {"Shift", 1}});
    // Result 0 cancels. The other three answers each differ from the cell's current rule, so
    // taking any one of them by mistake would show in the checks below.
    prompter.cellAnswers.push_back({0, 3, 0, 3});
    EXPECT_EQ(cell->ShowSetDlg(), 0);
    EXPECT_EQ(cell->ZeroMode(), 0);
    EXPECT_EQ(cell->Shift(), 1);
    EXPECT_EQ(cell->FillZero(), 0);
    // Loading left the surface empty, so seeing the digit proves the redraw. Shift 1 moves the 5
    // one position left, which leaves a blank behind it.
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, "5 "));
}

TEST_F(DegitTest, DoubleClickRaisesDblClick)
{
    auto cell = makeCell(3);
    cell->show();
    QSignalSpy clicks(cell.get(), &M_Degit::DblClick);
    QTest::mouseDClick(cell.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(prompter.count(test::Prompt::Kind::CellSetup), 0); // the host decides
}

// ---- Saved form ---------------------------------------------------------------

TEST_F(DegitTest, SavedFormHoldsOnlyValuesThatDifferFromTheDefaults)
{
    // Built directly rather than through makeCell, so that nothing has been set and the saved form
    // starts out empty.
    M_Degit cell;
    EXPECT_TRUE(cell.saveProperties().isEmpty());

    cell.setKeta(3);
    cell.setDegitSize(2);
    cell.setDegitStyle(1);
    // UserSet false ends up in the saved form, so its default is true.
    cell.setUserSet(false);
    cell.setValue(210);
    cell.setBaseForeColor(0x123456);
    cell.setBaseForeColor(kUnlit); // back to the default: not written
    const QVariantMap saved = cell.saveProperties();
    // QVariantMap keeps its keys sorted, so the expected list is in alphabetical order, not in the
    // order of the writes.
    EXPECT_EQ(saved.keys(), (QStringList{"DegitSize", "DegitStyle", "Keta", "UserSet", "Value"}));
    EXPECT_EQ(saved.value("Keta").toInt(), 3);
    EXPECT_EQ(saved.value("Value").toInt(), 210);
    EXPECT_FALSE(saved.value("UserSet").toBool());

    // A text "0" differs from the numeric default; a real 0 does not.
    cell.setValue(QStringLiteral("0"));
    EXPECT_TRUE(cell.saveProperties().contains("Value"));
    cell.setValue(0.0);
    EXPECT_FALSE(cell.saveProperties().contains("Value"));
}

TEST_F(DegitTest, LoadingAppliesTheBackgroundWithoutResizingOrDrawing)
{
    auto cell = makeCell(3, 2, 1);
    cell->setValue(210);
    const QSize before = cell->size();
    // The digit count goes from 3 to 5 and the size class changes too, yet the widget must keep
    // its size. The same calls made through the setters would redraw, while here the surface ends
    // as plain background.
    cell->loadProperties({{"Keta", 5},
                          {"DegitSize", 1},
                          {"BackColor", 0x0000FF},
                          {"DegitForeColor", 0x00FF00},
                          {"FillZero", 4},
                          {"UserSet", false},
                          {"Value", 42}});
    EXPECT_EQ(cell->size(), before);
    EXPECT_TRUE(allPixelsAre(cell->backBuffer(), 0x0000FF));
    EXPECT_EQ(cell->Keta(), 5);
    EXPECT_EQ(cell->DegitSize(), 1);
    EXPECT_EQ(cell->BackColor(), 0x0000FFu);
    EXPECT_EQ(cell->DegitForeColor(), 0x00FF00u);
    EXPECT_EQ(cell->FillZero(), 4);
    EXPECT_FALSE(cell->UserSet());
    EXPECT_EQ(cell->Value().toInt(), 42);
    // Entries left out take their defaults.
    EXPECT_EQ(cell->DegitStyle(), 0);
    EXPECT_EQ(cell->BaseForeColor(), kUnlit);

    // A digit count or size class the drawing cannot use is corrected.
    M_Degit odd;
    // Keta 0 becomes 4 and DegitSize 9 becomes 0, while Shift 3 is usable and stays. The value 12
    // shifted by three makes a text of five characters, one more than the four digits.
    odd.loadProperties({{"Keta", 0}, {"DegitSize", 9}, {"Shift", 3}});
    EXPECT_EQ(odd.Keta(), 4);
    EXPECT_EQ(odd.DegitSize(), 0);
    odd.setValue(12);
    EXPECT_TRUE(odd.backBuffer() == showing(odd, "12   "));

    // A round trip through the saved form gives the same cell.
    M_Degit copy;
    copy.loadProperties(cell->saveProperties());
    // The saved forms are compared rather than the pictures or sizes, because loading neither
    // draws nor resizes.
    EXPECT_EQ(copy.saveProperties(), cell->saveProperties());
}

} // namespace
} // namespace yorne
