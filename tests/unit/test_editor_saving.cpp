// Saving from the route editor: the name a route is saved under, a route
// the board cannot start, and the question before unsaved changes go.

#include "editor/RouteEditorWindow.h"
#include "tests/support/Fakes.h"
#include "tests/unit/editor_window_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace yorne::editor {
namespace {

// Drives the editor window through its save and close commands with the dialogs replaced by a
// scripted save picker and prompter. The tests cover the name a file gets, the question asked for
// a route with fewer than two stops, and the question asked when an edited window closes. The
// window, model and prompter are shared through the fixture, so answers and picker are set before
// each command, and earlier prompts are cleared where a test reads them by position.
class EditorKeysTest : public EditorWindowFixture {};

TEST_F(EditorKeysTest, ANameWithoutExtensionIsSavedWhereTheBoardFindsIt)
{
    // A known extension wins over the csv flag and keeps its letter case. In route.v2 the ending
    // is no route extension, so .hy3 is added to the whole name, and an empty name stays empty.
    const struct {
        const char* typed;
        bool csv;
        const char* saved;
    } names[] = {
        {"12", false, "12.hy3"},
        {"12", true, "12.csv"},
        {"12.hy3", true, "12.hy3"},
        {"12.CSV", false, "12.CSV"},
        {"route.v2", false, "route.v2.hy3"},
        {"", false, ""},
    };
    for (const auto& n : names)
        EXPECT_EQ(RouteEditorWindow::withRouteExtension(QString::fromLatin1(n.typed), n.csv),
                  QString::fromLatin1(n.saved))
            << n.typed;

    // An untitled route is offered the first free route number and says why.
    ASSERT_TRUE(window->openFile(sampleHy3(1)));
    QFile taken(path(QStringLiteral("2.csv"))); // a route as CSV takes its number too
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // The new route is untitled, but its suggestion still uses the folder of the route opened
    // before. Numbers 1 and 2 are taken there, which leaves 3.
    window->newRoute();
    QString suggested;
    window->savePicker = [&](QWidget*, const QString& s) {
        suggested = s;
        return path(QStringLiteral("7"));
    };
    ASSERT_TRUE(window->saveAs());
    EXPECT_EQ(suggested, path(QStringLiteral("3.hy3")));
    EXPECT_EQ(window->filePath(), path(QStringLiteral("7.hy3")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("7.hy3"))).isFile());
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("7"))).exists());
    EXPECT_EQ(window->routeNumberText(), QStringLiteral("7"));
    EXPECT_EQ(RouteEditorWindow::suggestedRouteName(QString()), QStringLiteral("1.hy3"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EditorKeysTest, SavingARouteTheBoardCannotStartAsksFirst)
{
    const QString file = path(QStringLiteral("5.hy3"));
    for (int stops : {0, 1}) {
        SCOPED_TRACE(stops);
        model().resetRows(std::vector<FareRow>(static_cast<size_t>(stops)));
        window->savePicker = [&](QWidget*, const QString&) { return file; };
        prompter.shown.clear();
        // The first answer is No, which must leave neither a file nor a path on the window; the
        // same command answered with Yes then saves.
        prompter.messageAnswers = {MsgResult::No};
        EXPECT_FALSE(window->saveAs());
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(prompter.shown[0].text,
                  (stops == 0 ? QStringLiteral("停留所がない") : QStringLiteral("停留所が1つだけの")) +
                      QStringLiteral("路線は、盤面で運行を始められません（停留所が2つ以上必要です）。\n"
                                     "このまま保存しますか？"));
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_TRUE(window->filePath().isEmpty());
        prompter.messageAnswers = {MsgResult::Yes};
        EXPECT_TRUE(window->saveAs());
        EXPECT_TRUE(QFileInfo::exists(file));
        // The second pass expects no file and no path again, so both are cleared here.
        QFile::remove(file);
        window->newRoute();
    }
    // Two stops save without a question.
    prompter.shown.clear();
    // The picker set in the loop is still in place. It refers to the file variable declared
    // outside the loop, so it remains valid.
    EXPECT_TRUE(window->saveAs());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(EditorKeysTest, TheCloseQuestionOffersSaveDiscardAndCancel)
{
    const QString file = path(QStringLiteral("9.hy3"));
    // The three buttons come back as Save for 保存, Yes for 破棄 and No for キャンセル, so a Yes here
    // throws the edit away.
    struct Case {
        const char* name;
        std::vector<MsgResult> answers;
        QString picked; // the save picker's answer
        bool closes;
        bool saved;
    } const cases[] = {
        {"キャンセル keeps the window and the edit", {MsgResult::No}, file, false, false},
        {"破棄 closes without saving", {MsgResult::Yes}, file, true, false},
        {"保存 saves, then closes", {MsgResult::Save}, file, true, true},
        {"保存 cancelled at the picker keeps the window", {MsgResult::Save}, QString(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        // A new window for each case keeps the saved or closed state of the last one out of the
        // next.
        window = std::make_unique<RouteEditorWindow>(prompter, nullptr);
        window->show();
        // Without an unsaved edit there would be nothing to ask about on closing.
        ASSERT_TRUE(model().setData(model().index(0, kNameColumn), QStringLiteral("駅前")));
        window->savePicker = [&](QWidget*, const QString&) { return c.picked; };
        prompter.shown.clear();
        prompter.messageAnswers = {c.answers.begin(), c.answers.end()};
        EXPECT_EQ(window->close(), c.closes);
        ASSERT_GE(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text,
                  QStringLiteral("「無題」の変更は保存されていません。\n保存しますか？"));
        EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::SaveDiscardCancel);
        EXPECT_EQ(QFileInfo::exists(file), c.saved);
        // A window that stays open must still hold the edit and still count as modified, also when
        // the save was given up at the picker.
        if (!c.closes) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->isModified());
            EXPECT_EQ(model().rows()[0].StopName, QStringLiteral("駅前"));
        }
    }
}

} // namespace
} // namespace yorne::editor
