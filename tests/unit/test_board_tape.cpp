// The console's announcement buttons: each press steps the announcement,
// and an entry linked to the fare data steps the board as well.

#include "core/Cp932.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/board_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace yorne::test {
namespace {

// Prepares a route 5 whose fare file and announcement file share the temporary folder, then lets
// the tests press the console's announcement buttons and compare the fare row shown with the lines
// spoken. SetUp only writes the files and fills in the folders; setRoute() makes the console read
// them, so it has to come before any announcement button is pressed. spoken() picks the
// announcements out of the speech log, leaving out stops and dialogs.
class TapeBoardTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        controls(opt()).Text2(0)->setText(dir.path());
        controls(opt()).Text2(1)->setText(dir.path());
        std::vector<FareRow> rows(6);
        for (int r = 0; r < 6; ++r) {
            rows[size_t(r)].StopName = QStringLiteral("停%1").arg(r + 1);
            // The first fare tells the rows apart: 170 on row 1, 180 on row 2, up to 220 on row 6.
            rows[size_t(r)].cols[0] = int16_t(170 + 10 * r);
        }
        ASSERT_TRUE(writeBytes(path(QStringLiteral("5.hy3")), serializeFareFile(rows).value()));
        // Entry 2 is linked to the fare data; entries 1 and 3 are not.
        ASSERT_TRUE(writeBytes(
            path(QStringLiteral("5tp.csv")),
            cp932::encode(QStringLiteral("発車します,0,0\r\n次は、停2です。,1,0\r\n終点です,0,0\r\n"))));
    }
    void setRoute()
    {
        // Key 10 starts the route number and key 11 the section, so this enters route 5, section
        // 1. Nothing is set until Command1(1) is clicked.
        for (int key : {10, 5, 11, 1})
            ui().CommandButton1(key)->click();
        ui().Command1(1)->click();
    }
    QStringList spoken() const
    {
        QStringList out;
        // Cuts off the six characters of "speak:" and keeps the order spoken.
        for (const QString& c : speech.log.calls)
            if (c.startsWith(QStringLiteral("speak:"))) out << c.mid(6);
        return out;
    }
};

TEST_F(TapeBoardTest, GroupIsUsableOnceAnAnnouncementFileIsRead)
{
    EXPECT_EQ(ui().grpM_Tape()->title(), QStringLiteral("音合使用可"));
    EXPECT_FALSE(ui().cmdTapeNext()->isEnabled());
    setRoute();
    for (QPushButton* b : {ui().cmdTapeBack(), ui().cmdTapeNext(), ui().cmdTapeStop(), ui().cmdTapeSet()})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(ui().grpM_Tape()->isEnabled());
}

TEST_F(TapeBoardTest, LinkedEntriesStepTheFaresInBothDirections)
{
    setRoute();
    ASSERT_EQ(route().ShownRow(), 1);
    // After a load the position is before entry 1, so the first press lands on it.
    ui().cmdTapeNext()->click(); // entry 1, not linked
    EXPECT_EQ(route().ShownRow(), 1);
    ui().cmdTapeNext()->click(); // entry 2, linked: the board steps forward
    EXPECT_EQ(route().ShownRow(), 2);
    EXPECT_EQ(boardUi().Degit(1)->Value().toInt(), 180);
    ui().cmdTapeNext()->click(); // entry 3
    ui().cmdTapeNext()->click(); // past the end: nothing spoken, entry 3 is not linked
    EXPECT_EQ(route().ShownRow(), 2);
    // Checked before stepping back, which would speak entry 2 again.
    EXPECT_EQ(spoken(), (QStringList{QStringLiteral("発車します"), QStringLiteral("次は、停2です。"),
                                     QStringLiteral("終点です")}));
    // The link of the entry arrived at decides, not that of the entry left: 3 is unlinked, yet the
    // board moves from row 2 to row 1.
    ui().cmdTapeBack()->click(); // back onto entry 2, linked: the board steps back
    EXPECT_EQ(route().ShownRow(), 1);
    ui().cmdTapeStop()->click();
    EXPECT_EQ(speech.log.calls.last(), QStringLiteral("stop"));
    ui().cmdTapeSet()->click();
    EXPECT_EQ(speech.log.calls.last(), QStringLiteral("dialog:音声の調節"));
}

TEST_F(TapeBoardTest, DisplayClearDisablesTheGroupUntilRestored)
{
    setRoute();
    ui().Check1()->click();
    EXPECT_FALSE(ui().grpM_Tape()->isEnabled());
    // The same button toggles, so the second click restores the display.
    ui().Check1()->click();
    EXPECT_TRUE(ui().grpM_Tape()->isEnabled());
}

TEST_F(TapeBoardTest, WithoutAnEngineTheGroupStaysUnusable)
{
    // Has to be set before start(), because the group's caption is settled during start-up.
    speech.available = false;
    start(QStringLiteral("TST"));
    EXPECT_EQ(ui().grpM_Tape()->title(), QStringLiteral("音合使用不可"));
    EXPECT_FALSE(ui().grpM_Tape()->isEnabled());
    // The restarted application needs its folders filled in again.
    controls(opt()).Text2(0)->setText(dir.path());
    controls(opt()).Text2(1)->setText(dir.path());
    setRoute();
    // Clears and restores the display. Restoring normally enables the group, and must not do so
    // without an engine.
    ui().Check1()->click();
    ui().Check1()->click();
    EXPECT_FALSE(ui().grpM_Tape()->isEnabled());
}

} // namespace
} // namespace yorne::test
