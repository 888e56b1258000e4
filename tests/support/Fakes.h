#pragma once
// Fakes of the program's services: scripted answers, recorded requests,
// virtual time.

#include "companion/Services.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace yorne::test {

// What the program showed through the prompter.
struct Prompt {
    enum class Kind {
        MessageBox,
        CellSetup,
        TextDialog,
        DatePicker,
        FilePicker,
        FolderPicker,
        ColourPicker,
        SavePicker
    };
    Kind kind;
    QString text;  // message text, dialog text, prompt or title
    QString title; // message box title, picker title
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    QList<FileFilter> filters;
    QWidget* owner = nullptr;
    int16_t keta = 0;
};

class FakePrompter : public Prompter {
public:
    QList<Prompt> shown;

    // Scripted answers, taken in order; when a queue is empty the defaults
    // below answer (OK/Yes for message boxes, cancel for dialogs).
    std::deque<MsgResult> messageAnswers;
    MsgResult defaultMessageAnswer = MsgResult::Yes;
    struct CellAnswer {
        int32_t result;
        int16_t zeroMode, shift, fillZero;
    };
    std::deque<CellAnswer> cellAnswers;
    std::deque<QDate> dateAnswers;                     // an invalid date cancels
    std::deque<QString> fileAnswers;                   // empty cancels
    std::deque<QString> folderAnswers;                 // empty cancels
    std::deque<QString> saveAnswers;                   // empty cancels
    std::deque<std::optional<uint32_t>> colourAnswers; // nullopt cancels
    // Run while a dialog is "open" (for checks of what is disabled meanwhile).
    std::function<void()> whileOpen;

    MsgResult messageBox(QWidget* owner, const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override;
    int32_t cellSetupDialog(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                            int16_t& fillZero) override;
    void textDialog(QWidget* owner, int32_t style, const QString& text) override;
    bool datePicker(QWidget* owner, QDate& date) override;
    QString fileOpenPicker(QWidget* owner, const QList<FileFilter>& filters, const QString& title) override;
    // The suggested name is recorded as the prompt's text.
    QString fileSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& title,
                           const QString& suggested) override;
    QString folderPicker(QWidget* owner, const QString& prompt) override;
    bool colourPicker(QWidget* owner, uint32_t& colour, CustomColours& custom) override;

    int count(Prompt::Kind kind) const;
    // Message boxes shown, texts only.
    QStringList messages() const;
};

class FakeClock : public Clock {
public:
    QDateTime current{QDate(2024, 3, 7), QTime(10, 20, 30)};
    QDateTime now() const override { return current; }
};

// Virtual time: holds and waits return at once and add to the elapsed time.
// Once the waits have ended, holds and waits are neither recorded nor run
// their hooks.
class FakePause : public Pause {
public:
    qint64 elapsedMs = 0;
    QList<int> holds;
    QList<int> waits;
    bool ended = false;
    std::function<void(int)> onHold; // runs inside a hold
    std::function<void(int)> onWait; // runs inside a wait
    void holdInput(int ms) override;
    void waitEvents(int ms) override;
    void endWaits() override { ended = true; }
    bool waitsEnded() const override { return ended; }
};

class FakeOsInfo : public OsInfo {
public:
    QString name = QStringLiteral("Linux");
    QString osName() const override { return name; }
};

} // namespace yorne::test
