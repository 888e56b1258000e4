#pragma once
// The 読み辞書 part of the voice dialog: the table of the user's reading
// dictionary, its buttons and what is wrong with it, over one file, and the
// route's dictionary beside it to look at. Nothing is written until save();
// a file that could not be read is shown and never replaced.

#include "readings/ReadingDictionary.h"
#include "readings/ReadingRules.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;

namespace yorne {

class ReadingTableModel;

class ReadingDictionaryEditor : public QWidget {
    Q_OBJECT
public:
    using Speak = std::function<void(const QString& text)>;
    // Asked before a save drops the file's unreadable lines; true saves.
    using Confirm = std::function<bool(const QString& question)>;

    // Reads file (and routeFile, the route's dictionary, when it is not
    // empty) at once; speak plays a reading.
    ReadingDictionaryEditor(const QString& file, Speak speak, const QString& routeFile = {},
                            QWidget* parent = nullptr);

    QString file() const { return file_; }
    // The table differs from the file.
    bool isChanged() const;
    // Writes the table when it differs from the file. False, with the reason
    // in the status line, when a row is not usable, the file could not be
    // read, the user keeps the unreadable lines, or the file cannot be written.
    bool save();
    // The readings the voice reads over MeCab's once the table is saved:
    // the bus vocabulary, the table as it stands, the route's dictionary.
    ReadingTable readings();
    // The status line's text.
    QString statusText() const;

    // The question before unreadable lines are dropped (a message box by default).
    Confirm confirmDropping;

private:
    void load();
    QWidget* makeRoutePage();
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

    ReadingTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* sampleButton_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* badLinesNote_ = nullptr;
    QListWidget* badLines_ = nullptr;
    QTabWidget* tabs_ = nullptr; // the user's dictionary, and the route's when there is one

    // The route's dictionary, read only.
    ReadingTableModel* routeModel_ = nullptr;
    QTableView* routeTable_ = nullptr;
    QLabel* routeNote_ = nullptr;
    QListWidget* routeBadLines_ = nullptr;

    QString file_;
    QString routeFile_;
    Speak speak_;
    QByteArray fileBytes_; // the user's file as read or last saved; empty when there was none
    QList<ReadingDictionaryProblem> fileProblems_;
    QString readError_;
};

} // namespace yorne
