/*
 * Reads a GTFS feed into fare rows in two steps: loadFeed lists the routes, and runImport reads
 * the chosen one. Selecting a row of the route tree sets the trip and the fares on offer, and
 * runImport hands these choices to the import and keeps its outcome in rows_ and imported_. Both
 * steps go through runInBackground, which runs a nested event loop while a worker thread does the
 * reading, with cancel_ as the flag the two sides share. Whatever changes the choice empties rows_
 * and then refreshes the preview and the buttons, so rows from an earlier choice cannot be taken.
 */
#include "editor/GtfsImportDialog.h"

#include "companion/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace yorne::editor {

namespace {

// The order must match the labels given to setHeaderLabels in the constructor, since each value is
// used directly as a column index.
enum Column { RouteIdCol, ShortNameCol, LongNameCol, DirectionCol, TripsCol, StopsCol, SpanCol, TripIdCol };

// 本町 → 終点（行き先「終点」）
QString spanText(const GtfsStopPattern& p)
{
    // Both names go into one arg() call, so a stop name that happens to contain "%2" is not
    // substituted a second time.
    QString text = QStringLiteral("%1 → %2").arg(p.firstStop, p.lastStop);
    if (!p.headsign.isEmpty())
        text += QCoreApplication::translate("yorne::editor::GtfsImportDialog", "（行き先「%1」）")
                    .arg(p.headsign);
    return text;
}

// Shared by route rows and the pattern rows below them. The direction column is aligned here too,
// though its text is set by the caller, and only for route rows.
void setCounts(QTreeWidgetItem* item, int trips, int stops)
{
    item->setText(TripsCol, QString::number(trips));
    item->setText(StopsCol, QString::number(stops));
    for (int c : {DirectionCol, TripsCol, StopsCol})
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Only 0 reads as paying on board; any other value reads as paying before boarding. Callers
// therefore have to keep the "unknown" -1 away from here, as fillFares does.
QString paymentText(int method)
{
    return method == 0 ? QCoreApplication::translate("yorne::editor::GtfsImportDialog", "車内で支払う")
                       : QCoreApplication::translate("yorne::editor::GtfsImportDialog", "乗車前に支払う");
}

// The fare combo's item data: the payment_method preferred (-1: none) and the fare_id preferred.
constexpr int PaymentRole = Qt::UserRole;
// Left unset on entries that name no particular fare; currentData() then converts to an empty
// string, which runImport passes on as the fare_id.
constexpr int FareIdRole = Qt::UserRole + 1;

} // namespace

// Builds the widgets and wires them so that each change of the choice drops the imported rows. The
// dialog starts without a feed: the fare box has just its default entry, and both the import and
// the take button are disabled.
GtfsImportDialog::GtfsImportDialog(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter)
{
    setWindowTitle(tr("GTFS-JPから読み込む"));
    feedEdit_ = new QLineEdit(this);
    feedEdit_->setPlaceholderText(
        tr("GTFS-JP のフィード（ZIP ファイルかフォルダー）のパス。入力して Enter で一覧"));
    feedEdit_->setClearButtonEnabled(true);
    auto* browse = new QPushButton(tr("参照..."), this);
    auto* browseMenu = new QMenu(browse);
    browseMenu->addAction(tr("ZIPファイル..."), this, &GtfsImportDialog::pickZip);
    browseMenu->addAction(tr("フォルダー..."), this, &GtfsImportDialog::pickFolder);
    browse->setMenu(browseMenu);
    auto* feedRow = new QHBoxLayout;
    feedRow->addWidget(feedEdit_, 1);
    feedRow->addWidget(browse);

    routeList_ = new QTreeWidget(this);
    routeList_->setHeaderLabels({tr("路線ID"), tr("略称"), tr("路線名"), tr("方向"), tr("便数"),
                                 tr("停留所数"), tr("区間"), tr("便の例")});
    routeList_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    routeList_->header()->setSectionResizeMode(SpanCol, QHeaderView::Stretch);
    routeList_->setMinimumHeight(170);

    tripEdit_ = new QLineEdit(this);
    tripEdit_->setPlaceholderText(tr("空欄：いちばん多い停車パターンの便"));

    fareBox_ = new QComboBox(this);
    fareBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fareBox_->setToolTip(tr("ひとつの区間に運賃がいくつも合うとき、どれを表に入れるか"));

    preview_ = new QTreeWidget(this);
    preview_->setRootIsDecorated(false);
    preview_->setHeaderLabels({tr("停留所名"), tr("整理券番号")});
    preview_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    preview_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    preview_->setMinimumHeight(140);

    report_ = new QPlainTextEdit(this);
    report_->setReadOnly(true);
    report_->setMinimumHeight(140);

    import_ = new QPushButton(tr("読み込む"), this);
    auto* buttons = new QDialogButtonBox(this);
    take_ = buttons->addButton(tr("表に取り込む"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // reject is virtual, so this reaches the override below, which holds the close back while work
    // is running.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(tr("フィード："), feedRow);
    form->addRow(tr("路線と方向："), routeList_);
    form->addRow(tr("便ID（任意）："), tripEdit_);
    auto* fareRow = new QHBoxLayout;
    fareRow->addWidget(fareBox_);
    fareRow->addStretch();
    form->addRow(tr("運賃："), fareRow);
    announcements_ = new QCheckBox(tr("放送データも作る"), this);
    announcements_->setToolTip(tr("取り込んだ路線を保存するとき、同じフォルダーに放送データ（…tp."
                                  "csv）と読み辞書（yomi.txt）も書きます"));
    auto* importRow = new QHBoxLayout;
    importRow->addWidget(announcements_);
    importRow->addStretch();
    importRow->addWidget(import_);

    progressRow_ = new QWidget(this);
    progressLabel_ = new QLabel(progressRow_);
    progress_ = new QProgressBar(progressRow_);
    progress_->setRange(0, 0); // how long a feed takes is not known beforehand
    progress_->setTextVisible(false);
    stop_ = new QPushButton(tr("キャンセル"), progressRow_);
    auto* progressLayout = new QHBoxLayout(progressRow_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progressLabel_);
    progressLayout->addWidget(progress_, 1);
    progressLayout->addWidget(stop_);
    progressRow_->hide();
    // Only raises the flag; the dialog stays open, because closeWhenDone_ is left alone. The
    // worker has to notice the flag before runInBackground can return.
    connect(stop_, &QPushButton::clicked, this, [this] { cancel_.store(true); });
    // stop_ and the dialog's own キャンセル button are left out on purpose: they must stay usable while
    // everything else is disabled.
    inputs_ = {feedEdit_, browse, routeList_, tripEdit_, fareBox_, announcements_, import_, take_};

    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(new QLabel(tr("取り込む停留所："), this));
    previewColumn->addWidget(preview_);
    auto* reportColumn = new QVBoxLayout;
    reportColumn->addWidget(new QLabel(tr("結果："), this));
    reportColumn->addWidget(report_);
    auto* results = new QHBoxLayout;
    results->addLayout(previewColumn, 2);
    results->addLayout(reportColumn, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(importRow);
    layout->addWidget(progressRow_);
    layout->addLayout(results, 1);
    layout->addWidget(buttons);

    feedEdit_->installEventFilter(this);
    connect(import_, &QPushButton::clicked, this, &GtfsImportDialog::runImport);
    connect(routeList_, &QTreeWidget::currentItemChanged, this, &GtfsImportDialog::choiceChanged);
    // A double click reads the row; Enter stays the dialog's, for the rows already read.
    connect(routeList_, &QTreeWidget::itemDoubleClicked, this, [this] {
        // runInBackground refuses a second job, and runImport would report that refusal as a
        // stopped import.
        if (!thread_) runImport();
    });
    // textEdited fires for typing but not for setText(), so choiceChanged can fill this field
    // without coming back through here. The rows belong to the trip named before, hence they go.
    connect(tripEdit_, &QLineEdit::textEdited, this, [this] {
        rows_.clear();
        fillPreview();
        updateButtons();
    });
    // activated comes from the user's choice alone. When fillFares rebuilds the box and restores
    // its entry, this slot does not run.
    connect(fareBox_, &QComboBox::activated, this, [this] {
        rows_.clear();
        fillPreview();
        updateButtons();
    });
    resize(900, 640);
    fillFares(-1);
    updateButtons();
}

// Returning true ends the key press here. That also holds while work is running, when Enter does
// nothing at all.
bool GtfsImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == feedEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The dialog's default button would otherwise take the rows of
            // the import before, once a listing is cancelled.
            if (!thread_) listTypedFeed();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GtfsImportDialog::listTypedFeed()
{
    const QString path = typedFeedPath(feedEdit_->text());
    if (path.isEmpty()) {
        report_->setPlainText(tr("フィードのパスを入力してください。"));
        return;
    }
    loadFeed(path);
}

QString GtfsImportDialog::typedFeedPath(const QString& text)
{
    QString path = text.trimmed();
    for (QChar quote : {QLatin1Char('"'), QLatin1Char('\'')})
        if (path.size() >= 2 && path.front() == quote && path.back() == quote)
            path = path.mid(1, path.size() - 2);
    if (path.startsWith(QLatin1String("file:"))) {
        const QUrl url(path);
        if (url.isLocalFile()) path = url.toLocalFile();
    }
    return path;
}

void GtfsImportDialog::pickZip()
{
    const QString path = prompter_.fileOpenPicker(
        this, {{tr("GTFS-JP フィード (*.zip)"), QStringLiteral("*.zip")}}, tr("GTFS-JP のフィードを選ぶ"));
    if (!path.isEmpty()) loadFeed(path);
}

void GtfsImportDialog::pickFolder()
{
    const QString path = prompter_.folderPicker(this, tr("GTFS-JP のフィードのフォルダーを選ぶ"));
    if (!path.isEmpty()) loadFeed(path);
}

// The worker reads cancel_ and writes to locals of the function that started it, so it must end
// before the members go. This blocks until the worker has noticed the flag. The thread object is
// not deleted here: the runInBackground call still on the stack does that once its loop ends.
GtfsImportDialog::~GtfsImportDialog()
{
    if (thread_) {
        cancel_.store(true);
        thread_->wait();
    }
}

// While work runs, the close is only noted. runInBackground carries it out after the worker has
// ended, so the dialog does not finish under a running job.
void GtfsImportDialog::reject()
{
    if (thread_) {
        cancel_.store(true);
        closeWhenDone_ = true;
        return;
    }
    QDialog::reject();
}

// Returns only after the worker has ended, so callers may let work capture their locals by
// reference. It returns false without running work when another job is active. Events are handled
// meanwhile, so the dialog itself may be destroyed during the call; callers have to check a
// QPointer before touching members after a false result.
bool GtfsImportDialog::runInBackground(const std::function<void()>& work, const QString& what)
{
    if (thread_) return false;
    cancel_.store(false);
    // The earlier states are kept rather than enabling everything afterwards: a take button that
    // was disabled for lack of rows must come back disabled.
    QList<bool> enabled;
    for (QWidget* w : inputs_) {
        enabled << w->isEnabled();
        w->setEnabled(false);
    }
    progressLabel_->setText(what);
    progressRow_->show();

    const QPointer<GtfsImportDialog> self(this);
    QEventLoop loop;
    QThread* thread = QThread::create(work);
    thread_ = thread;
    // Queued, so that the quit is handled inside loop.exec() even when the work ends before the
    // loop has started. A direct quit() at that point would be lost and the loop would never end.
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    // Sent after thread_ is set, so a slot connected to it already sees isBusy() as true and can
    // call reject() or press the stop button.
    emit workStarted();
    loop.exec();
    // finished is emitted just before the thread really ends; deleting a QThread that is still
    // running would abort the program.
    thread->wait();
    delete thread;
    if (!self) return false; // the dialog went away meanwhile (its destructor waited for the work)
    thread_ = nullptr;

    progressRow_->hide();
    for (qsizetype i = 0; i < inputs_.size(); ++i)
        inputs_[i]->setEnabled(enabled[i]);
    // Decided by the flag and not by the outcome: work that completed just as the user pressed
    // cancel still counts as cancelled, and its result is dropped by the caller.
    const bool cancelled = cancel_.load();
    // Carries out the close that reject() put off. It calls the base class directly, as nothing is
    // left to cancel.
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        QDialog::reject();
    }
    return !cancelled;
}

bool GtfsImportDialog::loadFeed(const QString& feedPath)
{
    std::optional<Result<GtfsRouteListing>> listed;
    const QPointer<GtfsImportDialog> self(this);
    // Listed afresh, even from the same path: the files may have changed.
    const auto loaded = std::make_shared<GtfsLoadedFeed>(feedPath);
    if (!runInBackground([&] { listed = listGtfsRoutes(*loaded, &cancel_); },
                         tr("フィードを読んでいます…")) ||
        !listed || isGtfsCancelled(*listed)) {
        if (!self) return false;
        report_->setPlainText(tr("フィードの読み込みを中止しました。"));
        return false;
    }
    // Reached only when the listing was not cancelled. From here on the old feed's routes and rows
    // are given up, even if the new feed turns out to be unreadable.
    feed_ = feedPath;
    loaded_ = loaded;
    feedEdit_->setText(feedPath);
    routeList_->clear();
    routes_.clear();
    rows_.clear();
    fillPreview();
    fillFares(-1);
    if (!*listed) {
        report_->setPlainText(tr("フィードを読めません。\n%1").arg(listed->message()));
        updateButtons();
        return false;
    }
    const GtfsRouteListing& listing = listed->value();
    routes_ = listing.routes;
    for (const GtfsRouteChoice& r : routes_) {
        // Rows are added in the order of routes_, and child rows in the order of patterns.
        // currentRoute depends on this, as it uses tree positions as indexes into both lists, so
        // the tree must not be sorted on its own.
        auto* item = new QTreeWidgetItem(routeList_);
        item->setText(RouteIdCol, r.routeId);
        item->setText(ShortNameCol, r.shortName);
        item->setText(LongNameCol, r.longName);
        item->setText(DirectionCol, r.directionId < 0 ? tr("なし") : QString::number(r.directionId));
        setCounts(item, r.tripCount, r.stopCount);
        // The first pattern stands for the whole route in its row; a route without patterns leaves
        // the span and trip columns empty.
        if (!r.patterns.isEmpty()) {
            item->setText(SpanCol, spanText(r.patterns.front()));
            item->setToolTip(SpanCol, item->text(SpanCol)); // the column may cut a long span short
            item->setText(TripIdCol, r.patterns.front().tripId);
        }
        for (qsizetype i = 0; i < r.patterns.size(); ++i) {
            const GtfsStopPattern& p = r.patterns[i];
            auto* row = new QTreeWidgetItem(item);
            row->setText(RouteIdCol, tr("並び %1").arg(i + 1));
            setCounts(row, p.tripCount, p.stopCount);
            row->setText(SpanCol, spanText(p));
            row->setToolTip(SpanCol, row->text(SpanCol));
            row->setText(TripIdCol, p.tripId);
            row->setToolTip(RouteIdCol, tr("この停車パターンの便 %1 を読み込みます").arg(p.tripId));
        }
        // One pattern says nothing the route's row does not.
        item->setExpanded(r.patterns.size() > 1);
    }
    report_->setPlainText(
        routes_.isEmpty()
            ? tr("このフィードには路線がありません。")
            : tr("%1 件の路線と方向があります。読み込む路線を選んでください。").arg(routes_.size()));
    // Making the first row current runs choiceChanged, which fills the fare box and clears the
    // trip field.
    if (!routes_.isEmpty()) routeList_->setCurrentItem(routeList_->topLevelItem(0));
    updateButtons();
    return true;
}

void GtfsImportDialog::chooseRoute(int index)
{
    if (QTreeWidgetItem* item = routeList_->topLevelItem(index)) routeList_->setCurrentItem(item);
}

void GtfsImportDialog::choosePattern(int routeIndex, int patternIndex)
{
    if (QTreeWidgetItem* route = routeList_->topLevelItem(routeIndex))
        if (QTreeWidgetItem* item = route->child(patternIndex)) routeList_->setCurrentItem(item);
}

// setText() does not emit textEdited, so the work of that slot is repeated here. Call this after
// choosing a route or pattern, because choiceChanged overwrites the trip field.
void GtfsImportDialog::setTripId(const QString& tripId)
{
    tripEdit_->setText(tripId);
    rows_.clear();
    fillPreview();
    updateButtons();
}

// A pattern row is resolved through its parent. With the second pattern of the third route
// current, the result is 2 and *pattern is 1. The final check against routes_ lets callers index
// the list with any result that is not negative.
int GtfsImportDialog::currentRoute(int* pattern) const
{
    QTreeWidgetItem* item = routeList_->currentItem();
    QTreeWidgetItem* top = item && item->parent() ? item->parent() : item;
    const int index = top ? routeList_->indexOfTopLevelItem(top) : -1;
    if (pattern) *pattern = item && item->parent() ? top->indexOfChild(item) : -1;
    return index >= 0 && index < routes_.size() ? index : -1;
}

void GtfsImportDialog::choiceChanged()
{
    int pattern = -1;
    const int index = currentRoute(&pattern);
    // A pattern's row imports its trip; the route's own row the representative one.
    if (index >= 0 && pattern >= 0 && pattern < routes_[index].patterns.size())
        tripEdit_->setText(routes_[index].patterns[pattern].tripId);
    else
        tripEdit_->clear();
    fillFares(index);
    rows_.clear();
    fillPreview();
    updateButtons();
}

// Rebuilds the box for one route, with -1 giving only the default entry. The entries are the
// cheapest fare, then the two ways of paying if the route has both, then each fare by its id. One
// fare for each way of paying thus gives 1 + 2 + 2 = 5 entries, while a single fare adds none.
void GtfsImportDialog::fillFares(int routeIndex)
{
    // Keeps the preference across routes where the new route offers it too.
    const int payment = fareBox_->count() ? fareBox_->currentData(PaymentRole).toInt() : -1;
    const QString fareId = fareBox_->count() ? fareBox_->currentData(FareIdRole).toString() : QString();
    fareBox_->clear();
    fareBox_->addItem(tr("いちばん安い運賃"));
    // The -1 has to be stored: a missing value would read back through toInt() as 0, which means
    // paying on board.
    fareBox_->setItemData(0, -1, PaymentRole);
    const QList<GtfsFareOption> fares = routeIndex >= 0 ? routes_[routeIndex].fares : QList<GtfsFareOption>();
    if (fares.size() > 1) {
        const auto paidBy = [&fares](int method) {
            return std::any_of(fares.begin(), fares.end(),
                               [method](const GtfsFareOption& f) { return f.paymentMethod == method; });
        };
        // Cash on board and IC before boarding: a choice of the way of paying.
        if (paidBy(0) && paidBy(1)) {
            for (int method : {0, 1}) {
                fareBox_->addItem(tr("%1運賃（payment_method %2）").arg(paymentText(method)).arg(method));
                fareBox_->setItemData(fareBox_->count() - 1, method, PaymentRole);
            }
        }
        for (const GtfsFareOption& f : fares) {
            QString text = f.fareId + QLatin1Char(' ') + f.price; // the price names its currency
            if (f.paymentMethod >= 0) text += tr("（%1）").arg(paymentText(f.paymentMethod));
            fareBox_->addItem(text);
            fareBox_->setItemData(fareBox_->count() - 1, -1, PaymentRole);
            fareBox_->setItemData(fareBox_->count() - 1, f.fareId, FareIdRole);
        }
    }
    // Both values must match, since fare entries share the payment value -1 and differ in their
    // id, while payment entries have no id. The search skips entry 0, which is already current
    // after the refill and stays so when nothing matches.
    for (int i = 1; i < fareBox_->count(); ++i)
        if (fareBox_->itemData(i, PaymentRole).toInt() == payment &&
            fareBox_->itemData(i, FareIdRole).toString() == fareId)
            fareBox_->setCurrentIndex(i);
    fareBox_->setEnabled(fareBox_->count() > 1 && !thread_);
}

// Only mirrors rows_, so rows_ has to be changed before the call; with no rows the preview is left
// empty.
void GtfsImportDialog::fillPreview()
{
    preview_->clear();
    for (const FareRow& row : rows_) {
        auto* item = new QTreeWidgetItem(preview_);
        item->setText(0, row.StopName);
        // A stop where nobody boards takes no ticket.
        item->setText(1, row.TicketNo > 0 ? QString::number(row.TicketNo) : QStringLiteral("―"));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Returns true only when the import succeeded. Without a chosen route it does nothing, not even a
// report.
bool GtfsImportDialog::runImport()
{
    const int index = currentRoute();
    if (index < 0) return false;
    const GtfsRouteChoice& choice = routes_[index];
    GtfsImportOptions options;
    options.routeId = choice.routeId;
    options.directionId = choice.directionId;
    options.tripId = tripEdit_->text().trimmed();
    // The worker polls the dialog's own flag through this pointer, the same one that the stop
    // button and reject() raise.
    options.cancel = &cancel_;
    // With no way of paying preferred, the option keeps its default instead of receiving the -1.
    if (const int payment = fareBox_->currentData(PaymentRole).toInt(); payment >= 0)
        options.paymentMethod = payment;
    options.fareId = fareBox_->currentData(FareIdRole).toString();
    std::optional<Result<GtfsImportResult>> result;
    const QPointer<GtfsImportDialog> self(this);
    const auto loaded = loaded_ ? loaded_ : std::make_shared<GtfsLoadedFeed>(feed_);
    if (!runInBackground([&] { result = importGtfsRoute(loaded, options); }, tr("路線を読み込んでいます…")) ||
        !result || isGtfsCancelled(*result)) {
        if (!self) return false;
        report_->setPlainText(tr("読み込みを中止しました。"));
        updateButtons();
        return false;
    }
    // The old rows are dropped only now, after the cancelled case has returned, so stopping an
    // import leaves the preview and the take button as they were.
    rows_.clear();
    QStringList lines;
    if (!*result) {
        lines << tr("読み込めませんでした。") << result->message();
    } else {
        rows_ = (*result)->rows;
        // Replaced only on success. After a failed import it still holds the earlier result, so
        // rows_ is what tells whether there is anything to take.
        imported_ = result->value();
        lines << tr("読み込みました。「表に取り込む」で編集中の表と置き換えます（元に戻せます）。");
        lines << (*result)->report;
    }
    report_->setPlainText(lines.join(QLatin1Char('\n')));
    fillPreview();
    updateButtons();
    return result->ok();
}

bool GtfsImportDialog::makeAnnouncements() const
{
    return announcements_->isChecked();
}

QString GtfsImportDialog::reportText() const
{
    return report_->toPlainText();
}

// Has to follow every change of rows_ or of the current route, as neither button looks at them by
// itself.
void GtfsImportDialog::updateButtons()
{
    import_->setEnabled(currentRoute() >= 0);
    take_->setEnabled(!rows_.empty());
}

} // namespace yorne::editor
