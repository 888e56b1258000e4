#pragma once
// A route editor window in a test's own folder, driven as a person would:
// keys go into the cell's editor while one is open, and the event loop runs
// after each so that the delegate commits.

#include "editor/RouteEditorWindow.h"
#include "editor/RouteTableView.h"
#include "faredata/FareCsv.h"
#include "tests/support/Fakes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace yorne::editor {

class EditorWindowFixture : public ::testing::Test {
protected:
    // display: where 盤面で表示 goes (none for a window of its own).
    explicit EditorWindowFixture(RouteDisplay* display = nullptr)
        : window(std::make_unique<RouteEditorWindow>(prompter, display))
    {
    }

    test::FakePrompter prompter;
    QTemporaryDir dir;
    std::unique_ptr<RouteEditorWindow> window;

    QString path(const QString& name) const { return dir.filePath(name); }
    // A sample route as a fare data file in the test's folder.
    QString sampleHy3(int route)
    {
        const QString out = path(QStringLiteral("%1.hy3").arg(route));
        const Result<> c =
            convertCsvToHy3(QStringLiteral(YORNE_SOURCE_DIR "/samples/%1.csv").arg(route), out);
        EXPECT_TRUE(c) << c.message().toStdString();
        return out;
    }
    RouteModel& model() { return window->model(); }
    RouteTableView& view() { return window->view(); }
    // Keys go where a person's would: into the cell's editor while one is open.
    QWidget* keyTarget() { return view().isEditing() ? QApplication::focusWidget() : &view(); }
    // The delegate commits an edit from the event loop: let it run.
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

} // namespace yorne::editor
