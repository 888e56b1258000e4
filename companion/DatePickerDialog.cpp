#include "companion/DatePickerDialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace yorne {

DatePickerDialog::DatePickerDialog(QWidget* parent, const QDate& start) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("日付の選択"));
    setModal(true);

    calendar_ = new QCalendarWidget(this);
    calendar_->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setGridVisible(true);
    if (start.isValid()) calendar_->setSelectedDate(start);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    ok_->setText(QStringLiteral("OK"));
    cancel_->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click on a day confirms it, as in the usual date pickers.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QDate DatePickerDialog::selectedDate() const
{
    return calendar_->selectedDate();
}

} // namespace yorne
