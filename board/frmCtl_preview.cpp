// The console's ticket preview: the plug-in's drawing of the stop's ticket,
// and its copy menu.

#include "board/frmCtl.h"

#include "board/BoardApp.h"
#include "board/DataIo.h"
#include "board/Route.h"
#include "companion/Kz4Plugin.h"
#include "companion/TextValue.h"
#include "settings/OptionModel.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <limits>

namespace yorne {

// Draws into previewImage_ alone; the label shows the result only once showTicket copies the image
// to it. With the option off the image stays as it was.
void frmCtl::drawTicketPreview(const FareRow& data, const QString& date, int16_t row)
{
    const Options& opt = app_.options().values();
    if (opt.useTicketPreview != 1) return;
    const QString time = app_.clock().now().time().toString(QStringLiteral("HH:mm:ss"));
    // A value past the 32-bit range is held at its end, so 3000000000 reaches the plug-in as
    // 2147483647 instead of wrapping in the cast below.
    const int64_t route =
        std::clamp<int64_t>(numericValue(app_.route().RouteText()), std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max());
    // With no company chosen in Combo1 its index goes out as -1.
    KZ4_DrawSeiriken(opt.ticketPlugin, previewImage_, data.StopName, date, time, int32_t(route),
                     data.TicketNo, row, int16_t(Combo1->currentIndex()));
}

void frmCtl::showTicket(const FareRow& data, const QString& date, int16_t row)
{
    // Cleared first, so nothing of the last ticket remains and a switched-off preview comes out
    // plain white.
    previewImage_.fill(Qt::white);
    drawTicketPreview(data, date, row);
    picSeirikenPrev->setPixmap(QPixmap::fromImage(previewImage_));
}

void frmCtl::setPreviewSize(int width, int height)
{
    picSeirikenPrev->resize(width, height);
    previewImage_ = QImage(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    previewImage_.fill(Qt::white);
    picSeirikenPrev->setPixmap(QPixmap::fromImage(previewImage_));
}

void frmCtl::addCompanies(const QString& pluginPath)
{
    KZ4_SetCorpAddList(pluginPath, Combo1);
}

void frmCtl::clearCompanies()
{
    Combo1->clear();
}

void frmCtl::picSeirikenPrev_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (button != Qt::RightButton) return;
    // popup() wants screen coordinates, while x and y count from the label's corner.
    MnuHide->popup(picSeirikenPrev->mapToGlobal(QPoint(x, y)));
}

void frmCtl::MnuHideCopy_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(previewImage_);
}

} // namespace yorne
