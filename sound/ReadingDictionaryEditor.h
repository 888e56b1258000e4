#pragma once
// The 読み辞書 part of the voice dialog: the table of the user's reading
// dictionary, its buttons and what is wrong with it, over one file. Nothing
// is written until save(); a file that could not be read is shown and never
// replaced.

#include "sound/ReadingDictionary.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace yorne {

class ReadingTableModel;

class ReadingDictionaryEditor : public QWidget {
    Q_OBJECT
public:
    using Speak = std::function<void(const QString& text)>;
    // Asked before a save drops the file's unreadable lines; true saves.
    using Confirm = std::function<bool(const QString& question)>;

    // Reads file at once; speak plays a reading.
    ReadingDictionaryEditor(const QString& file, Speak speak, QWidget* parent = nullptr);

    QString file() const { return file_; }
    // The table differs from the file.
    bool isChanged() const;
    // Writes the table when it differs from the file. False, with the reason
    // in the status line, when a row is not usable, the file could not be
    // read, the user keeps the unreadable lines, or the file cannot be written.
    bool save();
    // The text as the voice would read it with the table as it stands.
    QString withTable(const QString& text);
    // The status line's text.
    QString statusText() const;

    // The question before unreadable lines are dropped (a message box by default).
    Confirm confirmDropping;

    ReadingTableModel* model = nullptr;
    QTableView* table = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* sampleButton = nullptr;
    QLabel* status = nullptr;
    QLabel* badLinesNote = nullptr;
    QListWidget* badLines = nullptr;

private:
    void load();
    // What a cell being edited holds goes into the table.
    void commitEdit();
    void addRow();
    void removeSelected();
    void playSelected();
    // The row being edited or selected, -1 when none.
    int currentRow() const;
    // Shows what is wrong with row (or the whole table) in the status line.
    void showStatus(int row);
    void showMessage(const QString& text, bool problem);
    void updateButtons();

    QString file_;
    Speak speak_;
    QList<ReadingDictionaryProblem> fileProblems_;
    QString readError_;
};

} // namespace yorne
