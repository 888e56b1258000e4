// The console's ticket preview.

#include "board/frmCtl.h"

#include "board/DataIo.h"

namespace yorne {

void frmCtl::drawTicketPreview(const FareRow& data, const QString& date, int16_t row)
{
    Q_UNUSED(data);
    Q_UNUSED(date);
    Q_UNUSED(row);
}

void frmCtl::picSeirikenPrev_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void frmCtl::MnuHideCopy_Click() {}

} // namespace yorne
