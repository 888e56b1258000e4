#include "editor/GtfsImportDialog.h"

#include "companion/Services.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace yorne::editor {

GtfsImportDialog::GtfsImportDialog(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter)
{
    setWindowTitle(QStringLiteral("GTFS-JPから読み込む"));
    feedEdit_ = new QLineEdit(this);
    feedEdit_->setReadOnly(true);
    feedEdit_->setPlaceholderText(
        QStringLiteral("GTFS-JP のフィード（ZIP ファイルかフォルダー）を選んでください"));
    auto* zip = new QPushButton(QStringLiteral("ZIPファイル..."), this);
    auto* folder = new QPushButton(QStringLiteral("フォルダー..."), this);
    auto* feedRow = new QHBoxLayout;
    feedRow->addWidget(feedEdit_, 1);
    feedRow->addWidget(zip);
    feedRow->addWidget(folder);

    routeList_ = new QTreeWidget(this);
    routeList_->setRootIsDecorated(false);
    routeList_->setHeaderLabels({QStringLiteral("路線ID"), QStringLiteral("略称"), QStringLiteral("路線名"),
                                 QStringLiteral("方向"), QStringLiteral("便数"), QStringLiteral("停留所数")});
    routeList_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    routeList_->setMinimumHeight(160);

    tripEdit_ = new QLineEdit(this);
    tripEdit_->setPlaceholderText(QStringLiteral("空欄：いちばん多い停車パターンの便"));

    report_ = new QPlainTextEdit(this);
    report_->setReadOnly(true);
    report_->setMinimumHeight(120);

    import_ = new QPushButton(QStringLiteral("読み込む"), this);
    auto* buttons = new QDialogButtonBox(this);
    take_ = buttons->addButton(QStringLiteral("表に取り込む"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("フィード："), feedRow);
    form->addRow(QStringLiteral("路線と方向："), routeList_);
    form->addRow(QStringLiteral("便ID（任意）："), tripEdit_);
    announcements_ = new QCheckBox(QStringLiteral("放送データも作る"), this);
    announcements_->setToolTip(QStringLiteral("取り込んだ路線を保存するとき、同じフォルダーに放送データ（…tp."
                                              "csv）と読み辞書（yomi.txt）も書きます"));
    form->addRow(QString(), announcements_);
    auto* importRow = new QHBoxLayout;
    importRow->addStretch();
    importRow->addWidget(import_);

    progressRow_ = new QWidget(this);
    progressLabel_ = new QLabel(progressRow_);
    progress_ = new QProgressBar(progressRow_);
    progress_->setRange(0, 0); // how long a feed takes is not known beforehand
    progress_->setTextVisible(false);
    stop_ = new QPushButton(QStringLiteral("キャンセル"), progressRow_);
    auto* progressLayout = new QHBoxLayout(progressRow_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progressLabel_);
    progressLayout->addWidget(progress_, 1);
    progressLayout->addWidget(stop_);
    progressRow_->hide();
    connect(stop_, &QPushButton::clicked, this, [this] { cancel_.store(true); });
    inputs_ = {zip, folder, routeList_, tripEdit_, announcements_, import_, take_};

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(importRow);
    layout->addWidget(progressRow_);
    layout->addWidget(new QLabel(QStringLiteral("結果："), this));
    layout->addWidget(report_);
    layout->addWidget(buttons);

    connect(zip, &QPushButton::clicked, this, &GtfsImportDialog::pickZip);
    connect(folder, &QPushButton::clicked, this, &GtfsImportDialog::pickFolder);
    connect(import_, &QPushButton::clicked, this, &GtfsImportDialog::runImport);
    connect(routeList_, &QTreeWidget::currentItemChanged, this, [this] {
        rows_.clear();
        updateButtons();
    });
    connect(tripEdit_, &QLineEdit::textEdited, this, [this] {
        rows_.clear();
        updateButtons();
    });
    resize(720, 520);
    updateButtons();
}

void GtfsImportDialog::pickZip()
{
    const QString path = prompter_.fileOpenPicker(
        this, {{QStringLiteral("GTFS-JP フィード (*.zip)"), QStringLiteral("*.zip")}},
        QStringLiteral("GTFS-JP のフィードを選ぶ"));
    if (!path.isEmpty()) loadFeed(path);
}

void GtfsImportDialog::pickFolder()
{
    const QString path = prompter_.folderPicker(this, QStringLiteral("GTFS-JP のフィードのフォルダーを選ぶ"));
    if (!path.isEmpty()) loadFeed(path);
}

GtfsImportDialog::~GtfsImportDialog()
{
    if (thread_) {
        cancel_.store(true);
        thread_->wait();
    }
}

void GtfsImportDialog::reject()
{
    if (thread_) {
        cancel_.store(true);
        closeWhenDone_ = true;
        return;
    }
    QDialog::reject();
}

bool GtfsImportDialog::runInBackground(const std::function<void()>& work, const QString& what)
{
    if (thread_) return false;
    cancel_.store(false);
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
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    emit workStarted();
    loop.exec();
    thread->wait();
    delete thread;
    if (!self) return false; // the dialog went away meanwhile (its destructor waited for the work)
    thread_ = nullptr;

    progressRow_->hide();
    for (qsizetype i = 0; i < inputs_.size(); ++i)
        inputs_[i]->setEnabled(enabled[i]);
    const bool cancelled = cancel_.load();
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        QDialog::reject();
    }
    return !cancelled;
}

bool GtfsImportDialog::loadFeed(const QString& feedPath)
{
    GtfsRouteListing listing;
    const QPointer<GtfsImportDialog> self(this);
    if (!runInBackground([&] { listing = listGtfsRoutes(feedPath, &cancel_); },
                         QStringLiteral("フィードを読んでいます…")) ||
        listing.cancelled) {
        if (!self) return false;
        report_->setPlainText(QStringLiteral("フィードの読み込みを中止しました。"));
        return false;
    }
    feed_ = feedPath;
    feedEdit_->setText(feedPath);
    routeList_->clear();
    routes_.clear();
    rows_.clear();
    if (!listing.ok) {
        report_->setPlainText(QStringLiteral("フィードを読めません。\n%1").arg(listing.error));
        updateButtons();
        return false;
    }
    routes_ = listing.routes;
    for (const GtfsRouteChoice& r : routes_) {
        auto* item = new QTreeWidgetItem(routeList_);
        item->setText(0, r.routeId);
        item->setText(1, r.shortName);
        item->setText(2, r.longName);
        item->setText(3, r.directionId < 0 ? QStringLiteral("なし") : QString::number(r.directionId));
        item->setText(4, QString::number(r.tripCount));
        item->setText(5, QString::number(r.stopCount));
        for (int c : {3, 4, 5})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    report_->setPlainText(routes_.isEmpty()
                              ? QStringLiteral("このフィードには路線がありません。")
                              : QStringLiteral("%1 件の路線と方向があります。読み込む路線を選んでください。")
                                    .arg(routes_.size()));
    if (!routes_.isEmpty()) routeList_->setCurrentItem(routeList_->topLevelItem(0));
    updateButtons();
    return true;
}

void GtfsImportDialog::chooseRoute(int index)
{
    if (QTreeWidgetItem* item = routeList_->topLevelItem(index)) routeList_->setCurrentItem(item);
}

void GtfsImportDialog::setTripId(const QString& tripId)
{
    tripEdit_->setText(tripId);
    rows_.clear();
    updateButtons();
}

bool GtfsImportDialog::runImport()
{
    const int index = routeList_->indexOfTopLevelItem(routeList_->currentItem());
    if (index < 0 || index >= routes_.size()) return false;
    const GtfsRouteChoice& choice = routes_[index];
    GtfsImportOptions options;
    options.routeId = choice.routeId;
    options.directionId = choice.directionId;
    options.tripId = tripEdit_->text().trimmed();
    options.cancel = &cancel_;
    GtfsImportResult result;
    const QPointer<GtfsImportDialog> self(this);
    if (!runInBackground([&] { result = importGtfsRoute(feed_, options); },
                         QStringLiteral("路線を読み込んでいます…")) ||
        result.cancelled) {
        if (!self) return false;
        report_->setPlainText(QStringLiteral("読み込みを中止しました。"));
        updateButtons();
        return false;
    }
    rows_.clear();
    QStringList lines;
    if (!result.ok) {
        lines << QStringLiteral("読み込めませんでした。") << result.error;
    } else {
        rows_ = result.rows;
        imported_ = result;
        lines << QStringLiteral(
            "読み込みました。「表に取り込む」で編集中の表と置き換えます（元に戻せます）。");
    }
    lines << result.report;
    report_->setPlainText(lines.join(QLatin1Char('\n')));
    updateButtons();
    return result.ok;
}

bool GtfsImportDialog::makeAnnouncements() const
{
    return announcements_->isChecked();
}

QString GtfsImportDialog::reportText() const
{
    return report_->toPlainText();
}

void GtfsImportDialog::updateButtons()
{
    import_->setEnabled(routeList_->currentItem() != nullptr);
    take_->setEnabled(!rows_.empty());
}

} // namespace yorne::editor
