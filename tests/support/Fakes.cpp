/*
 * Stands in for the person at the screen and for the passing of time. Each dialog call first
 * appends a Prompt to shown, then runs whileOpen, and only then looks at its answer queue, so the
 * hook can inspect the open prompt and still script the answer to it. A used answer leaves its
 * queue. The two pause calls return at once and share elapsedMs as their clock.
 */
#include "tests/support/Fakes.h"

namespace yorne::test {

MsgResult FakePrompter::messageBox(QWidget* owner, const QString& text, const QString& title, MsgIcon icon,
                                   MsgButtons buttons)
{
    Prompt p{Prompt::Kind::MessageBox, text, title, icon, buttons, {}, owner, 0};
    shown.append(p);
    if (whileOpen) whileOpen();
    MsgResult r = defaultMessageAnswer;
    if (!messageAnswers.empty()) {
        r = messageAnswers.front();
        messageAnswers.pop_front();
    }
    // Comes after the queue is read, so a box with only an OK button uses up a scripted answer
    // too, though it returns Ok whatever that was.
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    // Boxes with other buttons never return Ok: a scripted Ok counts as consent and comes back as
    // Yes.
    return r == MsgResult::Ok ? MsgResult::Yes : r;
}

int32_t FakePrompter::cellSetupDialog(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                      int16_t& fillZero)
{
    // This is the one prompt kind that records keta; the others store 0.
    Prompt p{Prompt::Kind::CellSetup, {}, {}, MsgIcon::None, MsgButtons::Ok, {}, owner, keta};
    shown.append(p);
    if (whileOpen) whileOpen();
    // With no answer left, the three reference arguments keep the caller's values. With one, they
    // are written whatever its result is, even 0.
    if (cellAnswers.empty()) return 0;
    CellAnswer a = cellAnswers.front();
    cellAnswers.pop_front();
    zeroMode = a.zeroMode;
    shift = a.shift;
    fillZero = a.fillZero;
    return a.result;
}

void FakePrompter::textDialog(QWidget* owner, int32_t, const QString& text)
{
    shown.append(Prompt{Prompt::Kind::TextDialog, text, {}, MsgIcon::None, MsgButtons::Ok, {}, owner, 0});
    if (whileOpen) whileOpen();
}

bool FakePrompter::datePicker(QWidget* owner, QDate& date)
{
    shown.append(Prompt{Prompt::Kind::DatePicker, {}, {}, MsgIcon::None, MsgButtons::Ok, {}, owner, 0});
    if (whileOpen) whileOpen();
    if (dateAnswers.empty()) return false;
    QDate d = dateAnswers.front();
    dateAnswers.pop_front();
    // An invalid date is already off the queue here, so it cancels this one call and date stays as
    // it was.
    if (!d.isValid()) return false;
    date = d;
    return true;
}

QString FakePrompter::fileOpenPicker(QWidget* owner, const QList<FileFilter>& filters, const QString& title)
{
    shown.append(
        Prompt{Prompt::Kind::FilePicker, title, title, MsgIcon::None, MsgButtons::Ok, filters, owner, 0});
    if (whileOpen) whileOpen();
    if (fileAnswers.empty()) return {};
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString FakePrompter::fileSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& title,
                                     const QString& suggested)
{
    shown.append(
        Prompt{Prompt::Kind::SavePicker, suggested, title, MsgIcon::None, MsgButtons::Ok, filters, owner, 0});
    if (whileOpen) whileOpen();
    if (saveAnswers.empty()) return {};
    QString a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
}

QString FakePrompter::folderPicker(QWidget* owner, const QString& prompt)
{
    shown.append(Prompt{Prompt::Kind::FolderPicker, prompt, {}, MsgIcon::None, MsgButtons::Ok, {}, owner, 0});
    if (whileOpen) whileOpen();
    if (folderAnswers.empty()) return {};
    QString a = folderAnswers.front();
    folderAnswers.pop_front();
    return a;
}

bool FakePrompter::colourPicker(QWidget* owner, uint32_t& colour, CustomColours&)
{
    shown.append(Prompt{Prompt::Kind::ColourPicker, {}, {}, MsgIcon::None, MsgButtons::Ok, {}, owner, 0});
    if (whileOpen) whileOpen();
    if (colourAnswers.empty()) return false;
    // Two layers: an empty queue cancels without using anything up, while a queued nullopt is
    // taken and cancels once.
    auto a = colourAnswers.front();
    colourAnswers.pop_front();
    if (!a) return false;
    colour = *a;
    return true;
}

int FakePrompter::count(Prompt::Kind kind) const
{
    int n = 0;
    for (const auto& p : shown)
        if (p.kind == kind) ++n;
    return n;
}

QStringList FakePrompter::messages() const
{
    QStringList out;
    for (const auto& p : shown)
        if (p.kind == Prompt::Kind::MessageBox) out << p.text;
    return out;
}

void FakePause::holdInput(int ms)
{
    if (ended) return;
    holds.append(ms);
    // Time moves on before the hook runs: a hold of 200 at 1000 lets onHold read 1200.
    elapsedMs += ms;
    if (onHold) onHold(ms);
}

void FakePause::waitEvents(int ms)
{
    if (ended) return;
    waits.append(ms);
    elapsedMs += ms;
    if (onWait) onWait(ms);
}

} // namespace yorne::test
