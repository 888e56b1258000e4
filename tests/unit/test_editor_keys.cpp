// The route editor as a spreadsheet user's hands expect it: the frozen
// name columns, growing a route from the keyboard, the keys of a
// spreadsheet, numbers as Japanese users type them, and saving.

#include "editor/RouteEditorWindow.h"
#include "editor/RouteTableView.h"
#include "faredata/FareCsv.h"
#include "tests/support/Fakes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace yorne::editor {
namespace {

using test::FakePrompter;

class EditorKeysTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    QTemporaryDir dir;
    std::unique_ptr<RouteEditorWindow> window = std::make_unique<RouteEditorWindow>(prompter, nullptr);

    QString path(const QString& name) const { return dir.filePath(name); }
    QString sampleHy3(int route)
    {
        const QString out = path(QStringLiteral("%1.hy3").arg(route));
        const FareConversion c =
            convertCsvToHy3(QStringLiteral(YORNE_SOURCE_DIR "/samples/%1.csv").arg(route), out);
        EXPECT_TRUE(c.ok) << c.error.toStdString();
        return out;
    }
    RouteModel& model() { return window->model(); }
    RouteTableView& view() { return window->view(); }
    QWidget* keyTarget() { return view().isEditing() ? QApplication::focusWidget() : &view(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(), Qt::Key(k), mods);
        QApplication::processEvents();
    }
    void typeText(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(keyTarget(), QString(c));
    }
    void showWindow()
    {
        window->show();
        window->activateWindow();
        view().setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
};

TEST_F(EditorKeysTest, TheNameAndTicketColumnsStayAtTheLeftEdgeWhileTheFaresScroll)
{
    ASSERT_TRUE(window->openFile(sampleHy3(12)));
    showWindow();
    FrozenColumnsView& frozen = view().frozenView();
    view().setCurrentIndex(model().index(5, tableColumnOf(150)));
    QApplication::processEvents();
    ASSERT_GT(view().horizontalScrollBar()->value(), 0);

    // The frozen part sits over the left edge of the cells, as wide as the two columns.
    EXPECT_TRUE(frozen.isVisible());
    EXPECT_EQ(frozen.geometry().left(), view().viewport()->geometry().left());
    EXPECT_GE(frozen.width(), view().columnWidth(kNameColumn) + view().columnWidth(kTicketColumn));
    const QPoint nameCell = frozen.visualRect(model().index(5, kNameColumn)).center();
    EXPECT_EQ(frozen.indexAt(nameCell), model().index(5, kNameColumn));
    EXPECT_LT(frozen.mapTo(&view(), nameCell).x(), view().viewport()->geometry().left() + 150);
    // The current cell is not hidden under it.
    EXPECT_GE(view().visualRect(view().currentIndex()).left(), frozen.width() - 2);
    EXPECT_LE(view().visualRect(view().currentIndex()).right(), view().viewport()->width());

    // Scrolling down moves both parts together; the column headers stay in sight.
    view().setCurrentIndex(model().index(39, tableColumnOf(150)));
    QApplication::processEvents();
    EXPECT_EQ(frozen.verticalScrollBar()->value(), view().verticalScrollBar()->value());
    EXPECT_GT(view().verticalScrollBar()->value(), 0);
    EXPECT_TRUE(frozen.visualRect(model().index(39, kNameColumn)).intersects(frozen.viewport()->rect()));
    EXPECT_TRUE(view().horizontalHeader()->isVisible());
    EXPECT_EQ(view().horizontalHeader()->mapTo(&view(), QPoint(0, 0)).y(),
              frozen.horizontalHeader()->mapTo(&view(), QPoint(0, 0)).y());

    // A name edited from there opens where it can be seen, and the table keeps its place.
    const int scrolled = view().horizontalScrollBar()->value();
    key(Qt::Key_Home);
    EXPECT_EQ(view().currentIndex(), model().index(39, kNameColumn));
    EXPECT_EQ(view().horizontalScrollBar()->value(), scrolled);
    typeText(QStringLiteral("Terminal"));
    ASSERT_TRUE(view().isEditing());
    EXPECT_TRUE(frozen.isEditing());
    key(Qt::Key_Tab);
    EXPECT_EQ(model().rows()[39].StopName, QStringLiteral("Terminal"));
    EXPECT_EQ(view().currentIndex(), model().index(39, kTicketColumn));
    EXPECT_TRUE(view().hasFocus());

    // Resizing the name column resizes the frozen part too.
    view().setColumnWidth(kNameColumn, 220);
    EXPECT_EQ(frozen.columnWidth(kNameColumn), 220);
    EXPECT_GE(frozen.width(), 220 + view().columnWidth(kTicketColumn));
}

} // namespace
} // namespace yorne::editor
