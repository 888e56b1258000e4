// The route editor's window: files in and out, the unsaved-changes
// question, the keyboard, the clipboard and "盤面で表示".

#include "core/Cp932.h"
#include "editor/RouteDisplay.h"
#include "editor/RouteEditorWindow.h"
#include "editor/RouteTableView.h"
#include "faredata/FareCsv.h"
#include "tests/support/Fakes.h"
#include "tests/unit/editor_window_fixture.h"
#include "tests/unit/file_faults.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace yorne::editor {
namespace {

using test::FailingFileCalls;
using test::FakePrompter;
using test::readFile;
using test::writeFile;

// Stands in for the board. It keeps a copy of each route handed over, with the route text at the
// same index in the other list, so a test can compare them after the window has moved on. It
// reports success each time.
class RecordingDisplay : public RouteDisplay {
public:
    std::vector<std::vector<FareRow>> shown;
    QStringList routes;
    bool showRouteOnBoard(const std::vector<FareRow>& rows, const QString& routeText) override
    {
        shown.push_back(rows);
        routes << routeText;
        return true;
    }
};

// The window shows its routes on a recording board, which outlives it.
class EditorWindowTest : public EditorWindowFixture {
protected:
    // The base class is built before display, so it receives the address of an object that does
    // not exist yet. Its constructor may keep the pointer but must not call through it.
    EditorWindowTest() : EditorWindowFixture(&display) {}
    // This body runs before the members are destroyed. Without the reset, display would go first
    // and the window, held by the base class, would still point at it while being torn down.
    ~EditorWindowTest() override { window.reset(); }
    RecordingDisplay display;
};

// The round trip is compared byte for byte, not row by row, so a change in layout, line ends or
// number format fails too. Three routes run through the same window one after another.
TEST_F(EditorWindowTest, OpeningAndSavingASampleUntouchedKeepsEveryByte)
{
    for (int route : {1, 12, 300}) {
        SCOPED_TRACE(route);
        const QString hy3 = sampleHy3(route);
        const QByteArray before = readFile(hy3);
        ASSERT_TRUE(window->openFile(hy3));
        EXPECT_FALSE(window->isModified());
        ASSERT_TRUE(window->save());
        EXPECT_EQ(readFile(hy3), before);

        // The CSV of hy3conv comes back as it was too.
        const QString csv = path(QStringLiteral("%1.csv").arg(route));
        // The sample CSV is copied beside the other test files first, so that save() writes to the
        // copy and leaves the source tree alone.
        writeFile(csv, readFile(QStringLiteral(YORNE_SOURCE_DIR "/samples/%1.csv").arg(route)));
        ASSERT_TRUE(window->openFile(csv));
        ASSERT_TRUE(window->save());
        EXPECT_EQ(readFile(csv), readFile(QStringLiteral(YORNE_SOURCE_DIR "/samples/%1.csv").arg(route)));
    }
    // The list is not cleared in the loop, so this covers each open and save above: none of them
    // may show a message.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// Follows one edit from the table through the modified flag and title into a CSV, then parses that
// CSV and compares it with the model.
TEST_F(EditorWindowTest, AnEditSavedAsCsvConvertsBackToTheSameFareFile)
{
    ASSERT_TRUE(window->openFile(sampleHy3(12)));
    // tableColumnOf() turns a fare column number into a table column, while Cols() takes the fare
    // column number itself. The same 2 therefore appears here and in the check on the parsed row.
    ASSERT_TRUE(model().setData(model().index(3, tableColumnOf(2)), QStringLiteral("-1")));
    EXPECT_TRUE(window->isModified());
    // windowTitle() returns the raw title with Qt's [*] placeholder. Qt draws it as a modified
    // mark only while isWindowModified() is true, so the flag is checked separately.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("12.hy3[*] - 路線データの編集"));
    EXPECT_TRUE(window->isWindowModified());

    const QString csv = path(QStringLiteral("edited.csv"));
    // Replaces the file dialog, which would otherwise wait for a user. Save As must then adopt the
    // returned path as the window's file.
    window->savePicker = [&](QWidget*, const QString&) { return csv; };
    ASSERT_TRUE(window->saveAs());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->filePath(), csv);
    const Result<std::vector<FareRow>> parsed = parseFareCsv(readFile(csv));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, model().rows());
    EXPECT_EQ((*parsed)[3].Cols(2), -1);
}

// Makes the save fail at each of four stages in turn. Whichever stage fails, the file on disk must
// hold its old bytes and the window must still count as modified, so that the user can try again.
TEST_F(EditorWindowTest, AFailedSaveKeepsThePreviousFileAndTheChanges)
{
    const QString hy3 = sampleHy3(12);
    const QByteArray before = readFile(hy3);
    ASSERT_TRUE(window->openFile(hy3));
    ASSERT_TRUE(model().setData(model().index(0, kNameColumn), QStringLiteral("新しい名前")));
    FailingFileCalls calls;
    window->fileCalls = &calls;
    for (auto at : {FailingFileCalls::At::Open, FailingFileCalls::At::Write, FailingFileCalls::At::Fsync,
                    FailingFileCalls::At::Rename}) {
        calls.at = at;
        // Cleared for each stage, so that the count of one message below belongs to this failure
        // alone.
        prompter.shown.clear();
        EXPECT_FALSE(window->save());
        EXPECT_EQ(readFile(hy3), before);
        EXPECT_TRUE(window->isModified());
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("「12.hy3」に保存できません。\n")))
            << prompter.shown[0].text.toStdString();
    }
    // The loop leaves the message of its last stage here, the failed rename. It must tell the user
    // that the file on disk was not touched.
    EXPECT_TRUE(prompter.shown[0].text.endsWith(QStringLiteral("元のファイルはそのままです。")));
    // After four failed saves the listing holds the fare file alone, so no visible temporary was
    // left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("12.hy3")});
}

// Each bad file must give exactly one message with its full text, and leave both the rows and the
// path of the route opened first.
TEST_F(EditorWindowTest, FilesThatCannotBeOpenedSayWhyAndKeepTheRoute)
{
    ASSERT_TRUE(window->openFile(sampleHy3(1)));
    const std::vector<FareRow> rows = model().rows();
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // Four bytes break off inside the first stop, as the expected message says.
    writeFile(path(QStringLiteral("short.hy3")), QByteArray("\x02\x00\x03\x00", 4));
    writeFile(path(QStringLiteral("bad.csv")), QByteArray("中央駅,1,170\n本町,x\n"));
    // A plain blocking open of a FIFO for reading waits until someone writes to it. The window
    // must notice the kind of file beforehand, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.hy3"))).constData(), 0600), 0);
    // The link's target is its own name, so following it never reaches a file.
    ASSERT_TRUE(QFile::link(QStringLiteral("loop.hy3"), path(QStringLiteral("loop.hy3"))));
    // What a spreadsheet saves by default.
    writeFile(path(QStringLiteral("sjis.csv")), cp932::encode(QStringLiteral("中央駅,1,170\n")));
    // A number of 32768 digits. The message quotes only its two ends with an ellipsis between, so
    // the box stays readable.
    writeFile(path(QStringLiteral("wide.csv")), "駅,1," + QByteArray(32768, '9') + "\n");
    // This is valid UTF-8, so decoding succeeds. The failure comes later, at é, which code page
    // 932 lacks, and the message has to name the line, the stop and the character.
    writeFile(path(QStringLiteral("kana.csv")), QByteArray("中央駅,1\n波é,2\n"));
    // Larger than any fare file's CSV: refused whole, never read in part.
    QFile huge(path(QStringLiteral("huge.csv")));
    // One byte over the limit is enough: the message gives 59497469 as the most a CSV can take and
    // 59497470 as the size of this file. resize() reaches that size without the test having to
    // write the content.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.write("駅,1\n") > 0 &&
                huge.resize(kMaxFareCsvBytes + 1));
    huge.close();
    struct Case {
        const char* name;
        const char* message;
    } const cases[] = {
        {"missing.hy3", "「missing.hy3」を開けません。\nファイルが見つかりません。"},
        {"short.hy3", "「short.hy3」を開けません。\nファイルが 1 件目の停留所の途中で終わっています。"},
        {"bad.csv", "「bad.csv」を開けません。\n2 行目：整理券番号の「x」は数値ではありません。-32768～32767 "
                    "の整数にしてください。"},
        {"pipe.hy3", "「pipe.hy3」を開けません。\nファイルではなく名前付きパイプ（FIFO）です。"},
        {"loop.hy3",
         "「loop.hy3」を開けません。\n循環するシンボリックリンクで、ファイルにたどり着けません。"},
        {"sjis.csv", "「sjis.csv」を開けません。\n1 行目：UTF-8 として読めない文字があります。\nシフトJISで"
                     "保存されたファイルのようです。表計算ソフトで「CSV UTF-8（コンマ区切り）」の形式を選んで"
                     "保存し直してください。"},
        {"wide.csv", "「wide.csv」を開けません。\n1 行目：データ列 1の 99999999999999999999…"
                     "9999999999999999999 は範囲外です。-32768～32767 の整数にしてください。"},
        {"kana.csv", "「kana.csv」を開けません。\n2 行目：停留所名「波é」の「é」（U+00E9）はシフトJIS"
                     "（コードページ932）で表せません。"},
        {"huge.csv",
         "「huge.csv」を開けません。\nファイルが大きすぎます（59497470 バイト）。運賃データの CSV "
         "は、301 停留所すべてが最も長い停留所名でも 59497469 バイトまでです。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.shown.clear();
        EXPECT_FALSE(window->openFile(path(QString::fromUtf8(c.name))));
        ASSERT_EQ(prompter.shown.size(), 1);
        // Compared as UTF-8 strings, so that a mismatch is printed as text that can be read.
        EXPECT_EQ(prompter.shown[0].text.toStdString(), std::string(c.message));
        // A file refused halfway through parsing must not leave some of its rows in the table, nor
        // its name on the window.
        EXPECT_EQ(model().rows(), rows);
        EXPECT_EQ(window->filePath(), path(QStringLiteral("1.hy3")));
    }
}

// Longer than any fare file can be read, yet a fare file's CSV.
TEST_F(EditorWindowTest, ACsvLargerThanAFareFileOpensAndSavesWhole)
{
    QByteArray csv;
    // Each あ takes three bytes in UTF-8 but two in code page 932. A name of 22000 is thus 66000
    // bytes here against 44000 in a fare file, and the 301 rows come to nearly 20 MB of CSV.
    for (int r = 1; r <= kFareRowCount; ++r)
        csv += QStringLiteral("%1%2,%3,170\n").arg(QString(22000, QChar(0x3042))).arg(r).arg(r).toUtf8();
    // Guards the premise: if the CSV were not above the fare file limit, the test would pass
    // without showing that CSV files have a larger limit of their own.
    ASSERT_GT(csv.size(), kMaxUsefulFareFileBytes);
    const QString file = path(QStringLiteral("long.csv"));
    writeFile(file, csv);
    ASSERT_TRUE(window->openFile(file));
    ASSERT_EQ(model().rowCount(), kFareRowCount);
    // Rows count from 0 and the numbers in the names from 1, so the last row, index 300, ends in
    // 301. A file cut short on reading would lose it.
    EXPECT_EQ(model().rows()[300].StopName, QString(22000, QChar(0x3042)) + QStringLiteral("301"));
    ASSERT_TRUE(window->save());
    EXPECT_EQ(readFile(file), csv);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// A save killed midway leaves its temporary beside the file: opening or
// saving the file again removes it, and only it.
TEST_F(EditorWindowTest, OpeningOrSavingRemovesWhatAKilledSaveLeft)
{
    const QString hy3 = sampleHy3(12);
    // Writes a file and then sets its access and modification times. The order matters, since
    // writing would set the modification time back to now.
    auto make = [&](const char* name, time_t mtime) {
        const QString p = path(QString::fromLatin1(name));
        writeFile(p, QByteArray(1000, 'x'));
        const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0), 0);
    };
    const time_t longAgo = 946684800;   // 2000
    const time_t farAhead = 4102444800; // 2100: as if still being written
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "save" : "open");
        // Four neighbours that show what decides. The first has the right name and an old time and
        // must go. The second has the same form of name but a time in the future, and the other
        // two differ in name, so those three must stay.
        make("12.hy3.k1lled", longAgo);
        make("12.hy3.wr1t1n", farAhead);
        make("12.hy3.tmp", longAgo);    // not of our form
        make("13.hy3.k1lled", longAgo); // another file's
        // In the save round another file is opened, so that the leftover of 12.hy3 can only be
        // removed by the save. Whether that file of x bytes opens does not matter there, which is
        // why the result is ignored when saving.
        ASSERT_TRUE(window->openFile(saving ? path(QStringLiteral("13.hy3.k1lled")) : hy3) || saving);
        if (saving) {
            window->savePicker = [&](QWidget*, const QString&) { return hy3; };
            ASSERT_TRUE(window->saveAs());
        }
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("12.hy3.k1lled"))));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("12.hy3.wr1t1n"))));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("12.hy3.tmp"))));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("13.hy3.k1lled"))));
        QFile::remove(path(QStringLiteral("12.hy3.wr1t1n")));
        prompter.shown.clear();
    }
}

// Bytes after the last stop do not stop a file from opening, but the user is told that saving
// drops them.
TEST_F(EditorWindowTest, OpeningSaysWhatASaveWouldNotKeep)
{
    const QString hy3 = sampleHy3(1);
    QByteArray bytes = readFile(hy3);
    // Keeps the original content. The append below changes bytes alone, since QByteArray separates
    // shared data on the first write.
    const QByteArray exact = bytes;
    bytes.append("tail", 4);
    writeFile(hy3, bytes);
    ASSERT_TRUE(window->openFile(hy3));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(
        prompter.shown[0].text,
        QStringLiteral("最後の停留所の後に 4 バイトの余分なデータがあります。保存すると取り除かれます。"));
    // Nothing was edited, yet save() must still write the file. If it skipped an unmodified route,
    // the four extra bytes would remain and the comparison would fail.
    ASSERT_TRUE(window->save());
    EXPECT_EQ(readFile(hy3), exact);
}

// Takes close() through its cases in turn: unmodified, refused, allowed, and modified but undone.
TEST_F(EditorWindowTest, ClosingWithUnsavedChangesAsksFirst)
{
    ASSERT_TRUE(window->openFile(sampleHy3(1)));
    EXPECT_TRUE(window->close()); // nothing changed: no question
    EXPECT_TRUE(prompter.shown.isEmpty());

    // The accepted close hid the window. It is shown again so that isVisible() can tell whether
    // the next close was refused.
    window->show();
    ASSERT_TRUE(model().setData(model().index(0, tableColumnOf(1)), QStringLiteral("180")));
    // The answers are used in order. No refuses the first close and keeps the edit; Yes lets the
    // second go ahead without saving, which is why undoing the edit afterwards leads back to the
    // state of the file.
    prompter.messageAnswers = {MsgResult::No, MsgResult::Yes};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("「1.hy3」の変更は保存されていません。\n保存しますか？"));
    EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::SaveDiscardCancel);
    EXPECT_TRUE(window->close());

    // Undoing back to the saved state is no change.
    window->show();
    model().undoStack().undo();
    prompter.shown.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// The question must come before the file dialog, so that a user who answers No is not asked to
// pick a file first.
TEST_F(EditorWindowTest, OpeningAnotherFileAsksTooAndNoKeepsTheEdits)
{
    ASSERT_TRUE(window->openFile(sampleHy3(1)));
    ASSERT_TRUE(model().setData(model().index(0, kNameColumn), QStringLiteral("駅前広場")));
    prompter.messageAnswers = {MsgResult::No};
    // An answer is ready for the picker although it must not be asked. If it were, the route would
    // be replaced and the checks below would show it.
    prompter.fileAnswers = {sampleHy3(12)};
    window->openPicked();
    EXPECT_EQ(model().rows()[0].StopName, QStringLiteral("駅前広場"));
    EXPECT_EQ(prompter.count(test::Prompt::Kind::FilePicker), 0);
}

// Each file action stores the cell still being typed first, as
// spreadsheets do: the save holds it, and the questions see it as a change.
TEST_F(EditorWindowTest, TheCellBeingTypedIsStoredBeforeEveryFileAction)
{
    const QString other = path(QStringLiteral("other.hy3"));
    // One row for each way to leave or store the route. The same table drives both loops below,
    // first with a text the cell accepts and then with one it refuses.
    struct Case {
        const char* what;
        std::function<bool(RouteEditorWindow&)> act;
        bool asks;       // the unsaved-changes question comes (answered No)
        QString written; // the file that then holds the edit
    } const cases[] = {
        {"save", [](RouteEditorWindow& w) { return w.save(); }, false, QStringLiteral("12.hy3")},
        {"save as", [](RouteEditorWindow& w) { return w.saveAs(); }, false, QStringLiteral("other.hy3")},
        {"close", [](RouteEditorWindow& w) { return w.close(); }, true, {}},
        {"open",
         [](RouteEditorWindow& w) {
             w.action(QStringLiteral("open"))->trigger();
             // trigger() returns nothing, so false stands for an action that did not go through,
             // which is what both loops expect of these rows.
             return false;
         },
         true,
         {}},
        {"new",
         [](RouteEditorWindow& w) {
             w.action(QStringLiteral("new"))->trigger();
             return false;
         },
         true,
         {}},
        // What the board asks when the program is to end.
        {"board exit", [](RouteEditorWindow& w) { return w.mayDiscardChanges(); }, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString hy3 = sampleHy3(12);
        QFile::remove(other);
        // A new window for each case, so that an edit or undo step of one cannot reach the next.
        // The old window is destroyed, not closed, and so asks nothing, and the new one needs its
        // picker set again.
        window = std::make_unique<RouteEditorWindow>(prompter, &display);
        window->savePicker = [&](QWidget*, const QString&) { return other; };
        ASSERT_TRUE(window->openFile(hy3));
        showWindow();
        view().setCurrentIndex(model().index(3, tableColumnOf(2)));
        // Typing on a cell opens its editor. At this point 777 is only in the editor and not yet
        // in the model, which is the state the actions have to deal with.
        typeText(QStringLiteral("777"));
        ASSERT_TRUE(view().isEditing());
        prompter.shown.clear();
        prompter.messageAnswers = {MsgResult::No};
        prompter.fileAnswers = {sampleHy3(1)};

        const bool done = c.act(*window);
        EXPECT_FALSE(view().isEditing());
        // The value is in the model even where the answer was No: No stops the action, not the
        // storing of the cell.
        EXPECT_EQ(model().rows()[3].Cols(2), 777);
        if (c.asks) {
            EXPECT_FALSE(done);
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_EQ(prompter.shown[0].text,
                      QStringLiteral("「12.hy3」の変更は保存されていません。\n保存しますか？"));
            EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::SaveDiscardCancel); // Enter keeps the edit
            EXPECT_TRUE(window->isModified());
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->filePath(), hy3);
            EXPECT_EQ(prompter.count(test::Prompt::Kind::FilePicker), 0);
        } else {
            EXPECT_TRUE(done);
            EXPECT_TRUE(prompter.shown.isEmpty());
            EXPECT_FALSE(window->isModified());
            // The file is read back with the parser, so the check covers what was written and not
            // just what the model holds.
            const FareFileParse saved = readFareRecords(readFile(path(c.written)));
            ASSERT_EQ(saved.rows.size(), 40u);
            EXPECT_EQ(saved.rows[3].Cols(2), 777);
        }
    }

    // A text the cell cannot take is shown, and the action does not go on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString hy3 = sampleHy3(12);
        const QByteArray before = readFile(hy3);
        // Removed beforehand, so that finding it after the action would mean that this very action
        // wrote it.
        QFile::remove(other);
        window = std::make_unique<RouteEditorWindow>(prompter, &display);
        window->savePicker = [&](QWidget*, const QString&) { return other; };
        ASSERT_TRUE(window->openFile(hy3));
        showWindow();
        view().setCurrentIndex(model().index(3, tableColumnOf(2)));
        // 40000 is above 32767, the largest value a fare cell takes, so the editor cannot store it
        // and has to stay open.
        typeText(QStringLiteral("40000"));
        prompter.shown.clear();
        // Yes is queued on purpose. If the action went on to the unsaved-changes question, it
        // would be allowed to proceed, and the checks on the window, path and files would fail.
        prompter.messageAnswers = {MsgResult::Yes};
        prompter.fileAnswers = {sampleHy3(1)};

        EXPECT_FALSE(c.act(*window));
        EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral(
                                           "40000 は範囲外です。-32768～32767 の整数を入力してください。")});
        EXPECT_TRUE(view().isEditing());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->filePath(), hy3);
        EXPECT_EQ(readFile(hy3), before);
        EXPECT_FALSE(QFile::exists(other));
        // Drops the refused text and closes the editor before the next case replaces the window.
        key(Qt::Key_Escape);
    }
}

// One long session in which each step starts from the cell and value the previous step left, so
// steps cannot be reordered or removed on their own.
TEST_F(EditorWindowTest, TheKeyboardWorksAsInASpreadsheet)
{
    ASSERT_TRUE(window->openFile(sampleHy3(1)));
    showWindow();
    view().setCurrentIndex(model().index(1, tableColumnOf(1)));
    EXPECT_EQ(window->currentCellText(), QStringLiteral("2 行目「本町」：データ列 1（整理券 1 の運賃）"));
    typeText(QStringLiteral("250"));
    key(Qt::Key_Return); // stores, then moves down
    EXPECT_EQ(model().rows()[1].Cols(1), 250);
    EXPECT_EQ(view().currentIndex(), model().index(2, tableColumnOf(1)));

    typeText(QStringLiteral("99"));
    key(Qt::Key_Tab); // stores, then moves right
    EXPECT_EQ(model().rows()[2].Cols(1), 99);
    EXPECT_EQ(view().currentIndex(), model().index(2, tableColumnOf(2)));

    key(Qt::Key_F2);
    ASSERT_TRUE(view().isEditing());
    // Escape leaves the editor without changing the cell and without moving, so Left then goes
    // from column 2 back to column 1, where 99 was stored.
    key(Qt::Key_Escape);
    key(Qt::Key_Left);
    key(Qt::Key_Delete);
    // Delete stores 0 in a number cell. It is an undoable edit like typing: undo brings back 99
    // and redo gives 0 again.
    EXPECT_EQ(model().rows()[2].Cols(1), 0);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model().rows()[2].Cols(1), 99);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(model().rows()[2].Cols(1), 0);

    // A number cell takes no letters, and an out-of-range number stays open.
    typeText(QStringLiteral("4x0000"));
    // The x was not accepted, so the editor holds 40000. Return refuses it, leaves the editor open
    // and reports in the status bar, while the model keeps its 0.
    key(Qt::Key_Return);
    EXPECT_TRUE(view().isEditing());
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("40000 は範囲外です。-32768～32767 の整数を入力してください。"));
    EXPECT_EQ(model().rows()[2].Cols(1), 0);
    key(Qt::Key_Escape);

    // Ctrl+C, Ctrl+V and Ctrl+X on the cells.
    view().setCurrentIndex(model().index(0, kNameColumn));
    key(Qt::Key_C, Qt::ControlModifier);
    // Even a single cell is copied as a full line with its line end, the same form as a larger
    // block.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("駅前\n"));
    key(Qt::Key_Down);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model().rows()[1].StopName, QStringLiteral("駅前"));
    // Cut copies before it clears. The clipboard text is unchanged only because the paste had just
    // given this cell the same name.
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(model().rows()[1].StopName, QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("駅前\n"));
    // A last key without Ctrl, so that the application does not take Ctrl as still held.
    key(Qt::Key_Up);
}

// Copies a block out, pastes one that runs past the last stop, and then tries one that runs past
// the last column. Rows may grow; columns may not.
TEST_F(EditorWindowTest, CopyAndPasteGoThroughTabSeparatedText)
{
    ASSERT_TRUE(window->openFile(sampleHy3(12)));
    view().setCurrentIndex(model().index(1, kNameColumn));
    // The block runs from the name to the first fare column over two stops: two lines of three
    // fields, name, ticket number and fare.
    view().selectionModel()->select(
        QItemSelection(model().index(1, kNameColumn), model().index(2, tableColumnOf(1))),
        QItemSelectionModel::ClearAndSelect);
    window->copySelection();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("中央駅東口\t2\t190\n本町一丁目\t3\t210\n"));

    // The lines end in CR LF here, while the window's own copies end in LF. Paste has to take
    // both, without the CR ending up in a cell.
    QApplication::clipboard()->setText(QStringLiteral("500\t510\r\n520\t530\r\n"));
    view().selectionModel()->clearSelection();
    // The current cell is the top left of the paste. Two lines from row 39 need rows 39 and 40, so
    // a route of 40 stops grows to 41.
    view().setCurrentIndex(model().index(39, tableColumnOf(1)));
    window->paste(); // reaches one stop past the last: the route grows
    ASSERT_EQ(model().rowCount(), 41);
    EXPECT_EQ(model().rows()[39].Cols(1), 500);
    EXPECT_EQ(model().rows()[40].Cols(2), 530);
    // The added stop and the pasted cells form a single undo step, so one undo takes the route
    // back to 40 stops.
    EXPECT_EQ(model().undoStack().count(), 1);
    window->action(QStringLiteral("undo"))->trigger();
    EXPECT_EQ(model().rowCount(), 40);

    QApplication::clipboard()->setText(QStringLiteral("1\t2\t3\n"));
    // Three fields from column 149 would need columns 149 to 151, one past the last. The paste is
    // refused as a whole and does not store the two that fit.
    view().setCurrentIndex(model().index(0, tableColumnOf(149)));
    window->paste();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(
        prompter.shown[0].text,
        QStringLiteral("貼り付ける範囲（3 列）が表の右端（データ列 150）を越えます。何も変えていません。"));
    EXPECT_TRUE(model().undoStack().canRedo()); // nothing was pushed over the undone paste
}

// The board receives the rows from the model, unsaved edits included, and showing them does not
// count as saving.
TEST_F(EditorWindowTest, ShowOnBoardHandsTheEditedRouteOver)
{
    ASSERT_TRUE(window->openFile(sampleHy3(12)));
    ASSERT_TRUE(model().setData(model().index(0, tableColumnOf(1)), QStringLiteral("150")));
    window->action(QStringLiteral("showOnBoard"))->trigger();
    ASSERT_EQ(display.shown.size(), 1u);
    EXPECT_EQ(display.shown[0], model().rows());
    EXPECT_EQ(display.shown[0][0].Cols(1), 150);
    // The route text is the file name without its extension: 12.hy3 gives 12.
    EXPECT_EQ(display.routes, QStringList{QStringLiteral("12")});
    EXPECT_TRUE(window->isModified()); // shown from memory: the file is untouched

    // Without a board there is nothing to show on.
    RouteEditorWindow alone(prompter, nullptr);
    EXPECT_FALSE(alone.action(QStringLiteral("showOnBoard"))->isEnabled());
}

// Runs the row actions one after another on a selection made once. Each works on the selection the
// one before it left, so this also tests where the selection goes.
TEST_F(EditorWindowTest, RowActionsWorkOnTheSelectedStops)
{
    ASSERT_TRUE(window->openFile(sampleHy3(1)));
    const std::vector<FareRow> before = model().rows();
    view().setCurrentIndex(model().index(2, kNameColumn));
    view().selectionModel()->select(
        QItemSelection(model().index(2, kNameColumn), model().index(3, kNameColumn)),
        QItemSelectionModel::ClearAndSelect);
    window->action(QStringLiteral("moveUp"))->trigger();
    // The block of rows 2 and 3 moves as one: the stop above it goes below, and the block lands on
    // rows 1 and 2 in its old order.
    EXPECT_EQ(model().rows()[1], before[2]);
    EXPECT_EQ(model().rows()[2], before[3]);
    // The moved stops stay selected, so a second move takes them further.
    window->action(QStringLiteral("moveUp"))->trigger();
    EXPECT_EQ(model().rows()[0], before[2]);
    window->action(QStringLiteral("duplicateStops"))->trigger();
    // Two stops are selected, so duplicating adds two rows.
    EXPECT_EQ(model().rowCount(), int(before.size()) + 2);
    window->action(QStringLiteral("removeStops"))->trigger();
    window->action(QStringLiteral("insertStops"))->trigger();
    EXPECT_EQ(model().rows()[2], FareRow{});

    // Replaces the dialog that asks for the fill rule, as savePicker does for file names.
    window->fillRulePicker = [](QWidget*) { return std::optional<FareRule>(FareRule{200, 0, false, 1}); };
    window->action(QStringLiteral("fillFares"))->trigger();
    EXPECT_EQ(model().rows()[5].Cols(1), 200);
    // Unwinds the whole stack. Getting the first rows back shows that each action above recorded
    // all it changed.
    while (model().undoStack().canUndo())
        model().undoStack().undo();
    EXPECT_EQ(model().rows(), before);
}

} // namespace
} // namespace yorne::editor
