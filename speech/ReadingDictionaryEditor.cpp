/*
 * Shows a reading dictionary file as an editable table and writes it back when save() is called,
 * with a route's dictionary beside it to look at when one is given. The helpers at the top read a
 * file, parse it and pair its bad lines with their text; load() spreads that result over the
 * model, the labels and the buttons. Edits go into the model, whose signals bring the status line
 * and the buttons up to date. save() commits the open editor, checks the rows and rebuilds the
 * text from fileBytes_ and the rows' origins, so the bytes, the origins and the saved entries must
 * move on together.
 */
#include "speech/ReadingDictionaryEditor.h"

#include "core/ReadCapped.h"
#include "readings/BusVocabulary.h"
#include "readings/ReadingRules.h"
#include "speech/ReadingTableModel.h"

#include "core/SafeSave.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace yorne {

namespace {

// A row of the table (0-based), as its number beside it shows.
QString rowText(int row, const QString& message)
{
    // The message is put in last, so a percent sign followed by a digit in it is not taken for a
    // place to fill.
    return QCoreApplication::translate("yorne::ReadingDictionaryEditor", "表の %1 行目：%2")
        .arg(row + 1)
        .arg(message);
}

// A line of the file (1-based) with what it holds, when known.
QString lineText(int line, const QString& text, const QString& message)
{
    if (text.isEmpty())
        return QCoreApplication::translate("yorne::ReadingDictionaryEditor", "%1 行目：%2")
            .arg(line)
            .arg(message);
    // Text and message go in with one call: the text comes from the file, and a "%3" in it would
    // otherwise be filled with the message.
    return QCoreApplication::translate("yorne::ReadingDictionaryEditor", "%1 行目「%2」：%3")
        .arg(line)
        .arg(text, message);
}

// What a regular file holds, up to the dictionary's size; nothing when
// something else stands there now (a FIFO is not waited for).
std::optional<QByteArray> regularFileBytes(const QString& path)
{
    // O_NONBLOCK lets the open return at once on a FIFO that has no writer; the type is checked
    // after that.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    QFile file;
    // The type is asked of the open descriptor and not of the path, so what was checked is what is
    // read, even if the path is replaced meanwhile. From here on AutoCloseHandle has the QFile
    // close the descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // At most the size limit is read, which also bounds the memory used if the file has grown
    // since it was first looked at.
    QByteArray bytes = readAtMost(file, kMaxReadingDictionaryBytes);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// The bad lines listed with what they hold; the rest are counted. A list of
// every line of a long broken file would hold the dialog for seconds.
constexpr int kListedBadLines = 100;

// The first lastLine lines of a file's bytes as the dictionary counts them
// (CR LF, LF and a lone CR each end one), tabs shown as blanks, long ones
// shortened.
QStringList linesOf(const QByteArray& bytes, int lastLine)
{
    QStringList lines;
    const QString text = QString::fromUtf8(bytes);
    qsizetype start = 0;
    // i runs one past the last character so that a last line without a line end is taken too. With
    // "a\r\nb", i = 1 ends "a" and skips the LF, start becomes 3, and i = 4, the size, ends "b".
    // The loop stops once lastLine lines are there, so the rest of a long file is not cut up.
    for (qsizetype i = 0; i <= text.size() && lines.size() < lastLine; ++i) {
        if (i < text.size() && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r')) continue;
        QString line = text.mid(start, i - start);
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        lines.append(elideMiddle(line, 40));
        // CR LF counts as one line end; without the skip an empty line would follow each such line
        // and the numbers would drift from the parser's.
        if (i + 1 < text.size() && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    return lines;
}

// A dictionary file as read, with its bytes (the user's file is saved
// with them) and its lines' texts when it has bad ones.
struct ReadWithLines {
    Result<ReadingDictionaryFile> read;
    QByteArray bytes;
    QStringList lines;
};

ReadWithLines readWithLines(const QString& path)
{
    // The first reading decides whether there is an error to show; its result also stands when the
    // second reading below gives nothing, and then bytes and lines stay empty.
    ReadWithLines r{readReadingDictionary(path), {}, {}};
    // The file passed the reader's checks (a regular file of a bounded
    // size): read again, what is saved keeps what it holds and its bad
    // lines can be shown.
    if (!r.read || (r.read->entries.isEmpty() && r.read->problems.isEmpty() && !QFileInfo::exists(path)))
        return r;
    if (const std::optional<QByteArray> bytes = regularFileBytes(path)) {
        r.bytes = *bytes;
        // Parsed again from these very bytes, so that the entries, the problems and the bytes a
        // save builds on belong to the same state of the file, even if it changed between the two
        // readings.
        r.read = parseReadingDictionary(r.bytes);
        const auto& problems = r.read->problems;
        if (!problems.isEmpty()) {
            // The texts are needed only as far as the last problem that will be listed: with 250
            // problems that is the line of problems[99], with 3 it is the line of problems[2].
            // This counts on the problems being in line order.
            const int lastListed = problems[std::min<qsizetype>(problems.size(), kListedBadLines) - 1].line;
            r.lines = linesOf(r.bytes.startsWith("\xEF\xBB\xBF") ? r.bytes.mid(3) : r.bytes, lastListed);
        }
    }
    return r;
}

void listBadLines(QListWidget* list, const ReadWithLines& r)
{
    list->clear();
    const auto& problems = readOrEmpty(r.read).problems;
    for (const ReadingDictionaryProblem& p :
         problems.first(std::min<qsizetype>(problems.size(), kListedBadLines))) {
        const QString text =
            lineText(p.line, p.line <= r.lines.size() ? r.lines[p.line - 1].trimmed() : QString(), p.message);
        list->addItem(text);
        list->item(list->count() - 1)->setToolTip(text); // whole where the list cuts it
    }
    // With 130 problems, 100 are listed and this last item counts the other 30.
    if (problems.size() > kListedBadLines)
        list->addItem(
            QCoreApplication::translate("yorne::ReadingDictionaryEditor", "ほか %1 行")
                .arg(QLocale(QLocale::Japanese, QLocale::Japan).toString(problems.size() - kListedBadLines)));
    list->setVisible(!problems.isEmpty());
}

QListWidget* makeBadLinesList()
{
    auto* list = new QListWidget;
    list->setMaximumHeight(80);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// Shared by the user's table and the route's. One whole row is selected at a time, which is what
// lets the current row stand for the entry that the buttons act on.
QTableView* makeTable(ReadingTableModel* model)
{
    auto* table = new QTableView;
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setMinimumHeight(160);
    return table;
}

// Edits a cell in a line edit and tells, as each key is typed, what would
// be wrong with the row.
class CellDelegate : public QStyledItemDelegate {
public:
    using Typed = std::function<void(int row, const ReadingEntry& entry)>;
    CellDelegate(ReadingTableModel* model, Typed typed, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), typed_(std::move(typed))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int row = index.row();
            const int column = index.column();
            // The row and column are kept as numbers from when the editor was opened. The line
            // edit is the connection's context, so the connection ends with the editor.
            QObject::connect(line, &QLineEdit::textEdited, line, [this, row, column](const QString& text) {
                // Rows can be removed while the editor is open, so the remembered number may lie
                // past the end by now.
                if (row >= model_->rowCount()) return;
                // A copy of the row with the typed text in it: the model itself changes when the
                // editor commits, so an unfinished word is judged without being stored.
                ReadingEntry e = model_->rows()[row];
                (column == ReadingTableModel::SurfaceColumn ? e.surface : e.reading) = text;
                typed_(row, e);
            });
        }
        return editor;
    }

private:
    ReadingTableModel* model_;
    Typed typed_;
};

} // namespace

ReadingDictionaryEditor::ReadingDictionaryEditor(const QString& file, Speak speak, const QString& routeFile,
                                                 QWidget* parent)
    : QWidget(parent), file_(file), routeFile_(routeFile), speak_(std::move(speak))
{
    // Public, so that a caller can put another way of asking in its place. No is the default
    // button, so a bare Enter keeps the file as it is.
    confirmDropping = [this](const QString& question) {
        return QMessageBox::question(this, tr("読み辞書"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };

    model_ = new ReadingTableModel(this);
    table_ = makeTable(model_);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // While a cell is being typed in, the status line tells of that row alone; showStatus() goes
    // back to the whole table once the edit is committed.
    table_->setItemDelegate(new CellDelegate(
        model_,
        [this](int row, const ReadingEntry& e) {
            const QString problem = model_->problemWith(row, e);
            if (problem.isEmpty())
                showMessage(QString(), false);
            else
                showMessage(rowText(row, problem), true);
        },
        this));

    addButton_ = new QPushButton(tr("追加"));
    removeButton_ = new QPushButton(tr("削除"));
    sampleButton_ = new QPushButton(tr("読みを試聴"));
    connect(addButton_, &QPushButton::clicked, this, &ReadingDictionaryEditor::addRow);
    connect(removeButton_, &QPushButton::clicked, this, &ReadingDictionaryEditor::removeSelected);
    connect(sampleButton_, &QPushButton::clicked, this, &ReadingDictionaryEditor::playSelected);

    status_ = new QLabel;
    status_->setWordWrap(true);
    badLinesNote_ = new QLabel;
    badLinesNote_->setWordWrap(true);
    badLines_ = makeBadLinesList();

    auto* about = new QLabel(tr("声が読み違える言葉（停留所名など）の読みを、かなで登録します。"
                                "OK で保存すると、次の放送から使われます。"));
    about->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton_);
    buttons->addWidget(removeButton_);
    buttons->addStretch();
    buttons->addWidget(sampleButton_);

    auto* userPage = new QWidget;
    auto* userLayout = new QVBoxLayout(userPage);
    userLayout->addWidget(table_);
    userLayout->addLayout(buttons);
    userLayout->addWidget(status_);
    userLayout->addWidget(badLinesNote_);
    userLayout->addWidget(badLines_);

    tabs_ = new QTabWidget;
    // Without a route there is a single tab, and its bar is hidden.
    tabs_->setTabBarAutoHide(true);
    tabs_->addTab(userPage, tr("自分の読み辞書"));
    if (!routeFile_.isEmpty()) tabs_->addTab(makeRoutePage(), tr("この路線の読み辞書"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(about);
    layout->addWidget(tabs_);

    // An edit can make or end a duplicate in another row, so the status is worked out anew and not
    // just for the cell that changed.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { showStatus(currentRow()); });
    // The buttons are enough here: removeSelected() brings the status line up to date after the
    // removal.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { updateButtons(); });
    // Connected after makeTable() has set the model, because setModel() gives the view a new
    // selection model and a connection to an earlier one would hear nothing.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { showStatus(current.isValid() ? current.row() : -1); });

    // The names the parts are found by.
    const std::pair<QObject*, const char*> named[] = {
        {model_, "entries"},
        {table_, "entryTable"},
        {addButton_, "addButton"},
        {removeButton_, "removeButton"},
        {sampleButton_, "readingSampleButton"},
        {status_, "tableStatus"},
        {badLinesNote_, "badLinesNote"},
        {badLines_, "badLines"},
        {tabs_, "dictionaryTabs"},
        {routeModel_, "routeEntries"},
        {routeTable_, "routeTable"},
        {routeNote_, "routeNote"},
        {routeBadLines_, "routeBadLines"},
    };
    for (const auto& [part, name] : named)
        if (part) part->setObjectName(QLatin1String(name)); // the route's only when there is one

    // Comes last, as it writes to the labels, buttons and lists made above.
    load();
}

// Reads the route's file once, while the editor is being made; load() does not touch it. Its model
// is set read only, so the view opens no editor on it.
QWidget* ReadingDictionaryEditor::makeRoutePage()
{
    const ReadWithLines route = readWithLines(routeFile_);
    routeModel_ = new ReadingTableModel(this);
    routeModel_->setReadOnly(true);
    routeModel_->setEntries(readOrEmpty(route.read).entries);
    routeTable_ = makeTable(routeModel_);
    routeNote_ = new QLabel;
    routeNote_->setWordWrap(true);
    QString note;
    if (!route.read)
        note = route.read.message();
    else if (!QFileInfo::exists(routeFile_))
        note = tr("この路線の放送用データのフォルダーには、読み辞書（%1）がありません。").arg(routeFile_);
    else
        note = tr("放送用データと一緒に置かれた読み辞書（%1）です。ここでは変えられません。"
                  "同じ表記には、こちらの読みが使われます。")
                   .arg(routeFile_);
    if (!readOrEmpty(route.read).problems.isEmpty()) note += tr("\n次の行は読めないため、声は使いません：");
    routeNote_->setText(note);
    routeBadLines_ = makeBadLinesList();
    listBadLines(routeBadLines_, route);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(routeNote_);
    layout->addWidget(routeBadLines_);
    layout->addWidget(routeTable_);
    return page;
}

// Takes over one reading of the user's file: bytes, problems and entries together. An empty
// readError_ is what marks the file as read, and the other methods go by it. After an error the
// table and the buttons are disabled, which keeps the unreadable file from being replaced by an
// empty table.
void ReadingDictionaryEditor::load()
{
    const ReadWithLines user = readWithLines(file_);
    readError_ = user.read.message();
    fileBytes_ = user.bytes;
    fileProblems_ = readOrEmpty(user.read).problems;
    model_->setEntries(readOrEmpty(user.read).entries);
    listBadLines(badLines_, user);
    if (!readError_.isEmpty()) {
        badLinesNote_->setText(readError_ + tr("\nこのファイルは表に出さず、変更もしません。"));
    } else if (!fileProblems_.isEmpty()) {
        badLinesNote_->setText(tr("読み辞書ファイルの次の行は読めないため、声は使いません。"
                                  "表を変えて保存すると、これらの行はファイルから消えます。"));
    }
    badLinesNote_->setVisible(!readError_.isEmpty() || !fileProblems_.isEmpty());
    const bool editable = readError_.isEmpty();
    table_->setEnabled(editable);
    addButton_->setEnabled(editable);
    updateButtons();
    // Resetting the model's rows sends no dataChanged, so the status line is set here; -1 stands
    // for no row and has the first problem of the whole table shown.
    showStatus(-1);
}

bool ReadingDictionaryEditor::isChanged() const
{
    // A file that could not be read counts as unchanged, so save() ends before it writes anything.
    return readError_.isEmpty() && model_->isChanged();
}

int ReadingDictionaryEditor::currentRow() const
{
    const QModelIndex current = table_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The new row is empty and so has no problem yet; if it stays empty it is left out when saving.
void ReadingDictionaryEditor::addRow()
{
    const int row = model_->addEntry();
    const QModelIndex cell = model_->index(row, ReadingTableModel::SurfaceColumn);
    table_->setCurrentIndex(cell);
    table_->edit(cell);
    updateButtons();
    // Set last, because moving the current cell has showStatus() write the same line.
    showMessage(tr("表記と、その読みをかなで入れてください。"), false);
}

void ReadingDictionaryEditor::removeSelected()
{
    const int row = currentRow();
    if (row < 0) return;
    model_->removeRow(row);
    // The selection stays at the same number, now the next entry, or moves to the new last row:
    // removing row 4 of rows 0 to 4 leaves 4 rows and selects row 3.
    if (model_->rowCount() > 0)
        table_->setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), 0));
    // Called outright, since removing the last remaining row sends no dataChanged that would do
    // it.
    showStatus(currentRow());
}

void ReadingDictionaryEditor::playSelected()
{
    const int row = currentRow();
    if (row < 0) return;
    const QString problem = model_->problemAt(row);
    // A wholly empty row counts as having no problem, so an empty reading is checked for as well
    // before anything is spoken.
    if (!problem.isEmpty() || model_->rows()[row].reading.isEmpty()) {
        showStatus(row);
        return;
    }
    speak_(katakanaOf(model_->rows()[row].reading));
}

void ReadingDictionaryEditor::updateButtons()
{
    const bool any = readError_.isEmpty() && currentRow() >= 0;
    removeButton_->setEnabled(any);
    sampleButton_->setEnabled(any);
}

// The given row's problem comes before others, so that the user sees what is wrong where they are.
// Otherwise the first problem in the table is shown, which is also the one save() would stop at;
// without any the line is cleared. problemAt() takes -1 and answers with an empty text.
void ReadingDictionaryEditor::showStatus(int row)
{
    updateButtons();
    const QString problem = model_->problemAt(row);
    if (!problem.isEmpty()) {
        showMessage(rowText(row, problem), true);
        return;
    }
    const int first = model_->firstProblemRow();
    if (first >= 0)
        showMessage(rowText(first, model_->problemAt(first)), true);
    else
        showMessage(QString(), false);
}

void ReadingDictionaryEditor::showMessage(const QString& text, bool problem)
{
    status_->setText(text);
    status_->setStyleSheet(problem ? QStringLiteral("color: #b00000;") : QString());
}

QString ReadingDictionaryEditor::statusText() const
{
    return status_->text();
}

void ReadingDictionaryEditor::commitEdit()
{
    // Moving the current cell commits what its open editor holds.
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid()) return;
    // Both moves run showStatus(), so a caller with a message of its own has to set it after
    // commitEdit().
    table_->setCurrentIndex(QModelIndex());
    table_->setCurrentIndex(current);
}

bool ReadingDictionaryEditor::save()
{
    // Committed first, or text still in an open editor would be missed by isChanged() and by the
    // checks below.
    commitEdit();
    if (!isChanged()) return true;
    const int bad = model_->firstProblemRow();
    if (bad >= 0) {
        // The row is selected before the message is set, since the selection change rewrites the
        // status line.
        table_->setCurrentIndex(model_->index(bad, ReadingTableModel::SurfaceColumn));
        showMessage(tr("読み辞書を保存できません。%1").arg(rowText(bad, model_->problemAt(bad))), true);
        return false;
    }
    // Asked after the rows have been found good, so the user is not asked about a save that cannot
    // go ahead. Answering no leaves the file and the table as they are.
    if (!fileProblems_.isEmpty() &&
        !confirmDropping(tr("読み辞書ファイルの読めない %1 行は、保存するとファイルから消えます。"
                            "保存しますか？")
                             .arg(fileProblems_.size())))
        return false;
    // entriesToSave() and originsToSave() leave out the same rows, so entry i and origin i speak
    // of the same row. No change may come between the two calls.
    const QList<ReadingEntry> entries = model_->entriesToSave();
    // The user's own lines stay as written; only the changed entries differ.
    const QByteArray text = editedReadingDictionary(fileBytes_, entries, model_->originsToSave());
    if (const Result<> saved = saveReadingDictionaryText(file_, entries, text); !saved) {
        showMessage(tr("読み辞書を保存できませんでした：%1").arg(saved.message()), true);
        return false;
    }
    // Done only after the write has succeeded. The origins are numbered anew to fit the new bytes:
    // if entries 0, 1, 2 lost the middle one, the last goes from origin 2 to 1. Taking one without
    // the other would have the next save match entries to the wrong lines.
    fileBytes_ = text;
    model_->markSaved();
    // The unreadable lines are gone from the file now, so the next save has nothing to ask about.
    fileProblems_.clear();
    badLines_->clear();
    badLines_->hide();
    badLinesNote_->hide();
    return true;
}

// Commits the open editor first, so a reading just typed is heard too. Rows with a problem are
// left out; for a duplicate that means both rows, as each reports the other.
ReadingTable ReadingDictionaryEditor::readings()
{
    commitEdit();
    ReadingTable table = busReadingTable();
    table.add(model_->usableEntries());
    if (routeModel_) table.add(routeModel_->rows());
    return table;
}

} // namespace yorne
