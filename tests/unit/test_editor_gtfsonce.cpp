// The GTFS dialog imports from the feed as its listing read it, and reads a
// feed afresh when another one (or the same one again) is listed.

#include "editor/GtfsImportDialog.h"
#include "tests/support/Fakes.h"
#include "tests/unit/gtfs_fixture.h"

#include <gtest/gtest.h>

namespace yorne::editor {
namespace {

TEST(EditorGtfsOnce, TheImportReadsNoFileTheListingRead)
{
    test::FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    test::GtfsFeedCopy feed;
    ASSERT_TRUE(dialog.loadFeed(feed.folder()));
    for (const char* name :
         {"routes.txt", "trips.txt", "stop_times.txt", "stops.txt", "fare_attributes.txt", "fare_rules.txt"})
        feed.remove(QString::fromLatin1(name));
    dialog.chooseRoute(0);
    ASSERT_TRUE(dialog.runImport()) << dialog.reportText().toStdString();
    EXPECT_EQ(dialog.rows().size(), 7u);
    EXPECT_EQ(dialog.imported().rows, dialog.rows());

    // Listed again, the feed is read again: its files are gone now.
    EXPECT_FALSE(dialog.loadFeed(feed.folder()));
    EXPECT_TRUE(dialog.routes().isEmpty());
    EXPECT_TRUE(dialog.reportText().contains(QStringLiteral("routes.txt")))
        << dialog.reportText().toStdString();
}

} // namespace
} // namespace yorne::editor
