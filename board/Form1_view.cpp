// The board shown larger than its 1x layout (zoom, full screen), its
// context menu and the picture of the board for the clipboard or a file.

#include "board/BoardZoom.h"
#include "board/Form1.h"
#include "board/PictureFolder.h"
#include "companion/Services.h"
#include "core/SafeSave.h"

#include <QActionGroup>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <cerrno>
#include <cstring>

namespace yorne {

namespace {

const QSize kOneX(Form1::kWidth, Form1::kHeight);

QString factorCaption(int factor)
{
    return QStringLiteral("×%1").arg(factor);
}

} // namespace

void Form1::buildContextMenu()
{
    menu_ = new QMenu(this);
    QMenu* zoomMenu = menu_->addMenu(tr("表示倍率"));
    auto* group = new QActionGroup(menu_);
    for (int f = kMinZoom; f <= kMaxZoom; ++f) {
        QAction* a = zoomMenu->addAction(factorCaption(f));
        a->setCheckable(true);
        a->setData(f);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, f] { setZoom(f); });
        zoomActions_[size_t(f - kMinZoom)] = a;
    }
    // Asked when the list opens: the board may have moved to another screen.
    connect(zoomMenu, &QMenu::aboutToShow, this, &Form1::updateZoomEntries);
    fullScreenAction_ = menu_->addAction(tr("全画面表示"));
    fullScreenAction_->setCheckable(true);
    fullScreenAction_->setShortcut(QKeySequence(Qt::Key_F11));
    connect(fullScreenAction_, &QAction::triggered, this, [this](bool on) { setFullScreenShown(on); });
    // F11 works on the board itself too, as in other programs.
    fullScreenAction_->setShortcutContext(Qt::WindowShortcut);
    addAction(fullScreenAction_);
    menu_->addSeparator();
    pictureActions_[0] = menu_->addAction(tr("画像をコピー"));
    connect(pictureActions_[0], &QAction::triggered, this, [this] { copyPicture(shownFactor()); });
    pictureActions_[1] = menu_->addAction(tr("画像をコピー（×1）"));
    connect(pictureActions_[1], &QAction::triggered, this, [this] { copyPicture(1); });
    pictureActions_[2] = menu_->addAction(tr("画像を保存..."));
    connect(pictureActions_[2], &QAction::triggered, this, [this] { savePicture(shownFactor()); });
    pictureActions_[3] = menu_->addAction(tr("画像を保存（×1）..."));
    connect(pictureActions_[3], &QAction::triggered, this, [this] { savePicture(1); });
    connect(menu_, &QMenu::aboutToShow, this, &Form1::updateMenu);
    updateMenu();
}

void Form1::updateMenu()
{
    for (QAction* a : zoomActions_)
        a->setChecked(a->data().toInt() == zoom_);
    fullScreenAction_->setChecked(fullScreen_);
    // The "as shown" picture entries name the factor; at 1x they are the
    // same as the 1x ones, which then stay out of the way.
    const int f = shownFactor();
    pictureActions_[0]->setText(f == 1 ? tr("画像をコピー") : tr("画像をコピー（%1）").arg(factorCaption(f)));
    pictureActions_[2]->setText(f == 1 ? tr("画像を保存...")
                                       : tr("画像を保存（%1）...").arg(factorCaption(f)));
    pictureActions_[1]->setVisible(f != 1);
    pictureActions_[3]->setVisible(f != 1);
}

void Form1::fillContextMenu(QMenu& menu)
{
    updateMenu();
    menu.addActions(menu_->actions());
    if (menuEntries_) {
        menu.addSeparator();
        menuEntries_(menu);
    }
}

void Form1::contextMenuEvent(QContextMenuEvent* event)
{
    // Built afresh each time: the board's own entries, then those added.
    QMenu menu(this);
    fillContextMenu(menu);
    menu.exec(event->globalPos());
    event->accept();
}

void Form1::updateZoomEntries()
{
    const QList<int> fitting = fittingZoomFactors();
    for (QAction* a : zoomActions_)
        a->setEnabled(fitting.contains(a->data().toInt()));
}

QList<int> Form1::fittingZoomFactors() const
{
    // The screen the board is on: the one under its centre.
    const QRect windowed(windowedPlace(), kOneX * zoom_);
    QScreen* on = QGuiApplication::screenAt(fullScreen_ ? geometry().center() : windowed.center());
    if (!on) on = screen();
    return zoomFactorsThatFit(on ? on->availableGeometry().size() : QSize(), kOneX);
}

bool Form1::viewKey(int key)
{
    if (key == Qt::Key_F11) {
        setFullScreenShown(!fullScreen_);
        return true;
    }
    if (key == Qt::Key_Escape && fullScreen_) {
        setFullScreenShown(false);
        return true;
    }
    return false;
}

int Form1::shownFactor() const
{
    return fullScreen_ ? largestFactorThatFits(size(), kOneX) : zoom_;
}

QPoint Form1::windowedPlace() const
{
    return fullScreen_ ? placeBeforeFullScreen_ : pos();
}

void Form1::setZoom(int factor)
{
    factor = std::clamp(factor, kMinZoom, kMaxZoom);
    if (fullScreen_) {
        // A factor chosen while full screen is the way back to the window.
        zoom_ = factor;
        setFullScreenShown(false);
        return;
    }
    zoom_ = factor;
    applyView();
    updateMenu();
}

void Form1::setFullScreenShown(bool on)
{
    if (on == fullScreen_) {
        updateMenu();
        return;
    }
    dragging_ = false;
    if (on) {
        placeBeforeFullScreen_ = pos();
        // The screen the board is on: the one under its centre.
        QScreen* target = QGuiApplication::screenAt(geometry().center());
        if (!target) target = screen();
        fullScreen_ = true;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        clearMask();
        if (target) {
            if (QWindow* w = windowHandle()) w->setScreen(target);
            setGeometry(target->geometry());
        }
        showFullScreen();
        applyView();
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    } else {
        fullScreen_ = false;
        showNormal();
        applyView();
        move(placeBeforeFullScreen_);
    }
    updateMenu();
}

void Form1::applyView()
{
    const int f = shownFactor();
    if (!fullScreen_) {
        setFixedSize(kOneX * f);
        if (shaped_) setMask(scaleRegion(roundRectRegion(0, 0, kWidth, kHeight), f));
    }
    if (!fullScreen_ && f == 1) {
        // At 1x the controls show themselves; the scaled pictures are let go.
        surface_->hide();
        surface_->setPicture(QImage());
        shownOneX_ = QImage();
        return;
    }
    const QSize shown = kOneX * f;
    const QPoint offset =
        fullScreen_ ? QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2) : QPoint(0, 0);
    shownOneX_ = grabOneX(devicePixelRatioF());
    // In a window its mask cuts the corners; full screen, they are black.
    const QRegion shape = fullScreen_ ? scaleRegion(roundRectRegion(0, 0, kWidth, kHeight), f)
                                      : QRegion(QRect(QPoint(0, 0), shown));
    surface_->present(scaleByPixels(shownOneX_, f), offset, f, shape);
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Full screen, the window system decides the size; the factor follows it.
    if (fullScreen_) applyView();
}

bool Form1::event(QEvent* event)
{
    // A control asked to be repainted: while zoomed the controls lie under
    // the surface, so the shown picture is drawn afresh from them.
    if (event->type() == QEvent::UpdateRequest && surface_ && surface_->isVisible()) refreshZoomed();
    if (event->type() == QEvent::ShortcutOverride && fullScreen_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    if (fullScreen_ && event->key() == Qt::Key_Escape) {
        setFullScreenShown(false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form1::refreshZoomed()
{
    if (refreshing_ || !surface_->isVisible()) return;
    refreshing_ = true;
    const QImage now = grabOneX(devicePixelRatioF());
    const QRect changed = differingRect(now, shownOneX_);
    if (!changed.isEmpty()) {
        // Only what changed is scaled again and repainted.
        if (now.size() != shownOneX_.size() || now.format() != shownOneX_.format())
            surface_->setPicture(scaleByPixels(now, shownFactor()));
        else
            surface_->updatePicture(now, changed);
        shownOneX_ = now;
    }
    refreshing_ = false;
}

QImage Form1::grabOneX(qreal ratio)
{
    QImage image(kOneX * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // The board's face and then its controls in their order, each at its
    // 1x place, the surface left out; the window's shape (scaled with the
    // zoom) does not cut this picture.
    QPainter p(&image);
    paintFace(p);
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == surface_ || w->isWindow() || !w->isVisibleTo(this)) continue;
        w->render(&p, w->pos(), QRegion(), QWidget::DrawChildren);
    }
    return image;
}

QImage Form1::boardPicture(int factor)
{
    factor = std::clamp(factor, 1, 64);
    // Drawn at one pixel per board pixel whatever the screen's pixel ratio.
    QImage oneX = grabOneX(1.0).convertToFormat(QImage::Format_ARGB32);
    // Outside the board's shape (its corner pixels) the picture is clear.
    const QRegion outside = QRegion(QRect(QPoint(0, 0), kOneX)) - roundRectRegion(0, 0, kWidth, kHeight);
    for (const QRect& r : outside)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                oneX.setPixel(x, y, 0);
    return scaleByPixels(oneX, factor);
}

void Form1::copyPicture(int factor)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(boardPicture(factor));
}

QString Form1::writePicture(const QString& path, int factor)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!boardPicture(factor).save(&buffer, "PNG")) return tr("画像を作れませんでした。");
    const SafeSaveResult saved = saveFileSafely(path, bytes);
    if (saved.ok()) return {};
    if (saved.failedStep == SafeSaveResult::Step::NotRegular)
        return tr("「%1」は通常のファイルではなく%2のため、保存しませんでした。")
            .arg(elideMiddle(path), fileKindName(saved.kind));
    return tr("「%1」に保存できませんでした。").arg(elideMiddle(path)) + QStringLiteral("\r\n") +
           QString::fromLocal8Bit(std::strerror(saved.osError));
}

bool Form1::savePicture(int factor)
{
    const QString suggested =
        factor == 1 ? QStringLiteral("board.png") : QStringLiteral("board_x%1.png").arg(factor);
    const QString path = prompter_.fileSavePicker(this, {FileFilter{tr("PNG 画像"), QStringLiteral("*.png")}},
                                                  tr("画像を保存"), suggestedPicturePath(suggested));
    if (path.isEmpty()) return false;
    const QString error = writePicture(path, factor);
    if (error.isEmpty()) return true;
    prompter_.messageBox(this, error, tr("画像を保存"), MsgIcon::Error, MsgButtons::Ok);
    return false;
}

} // namespace yorne
