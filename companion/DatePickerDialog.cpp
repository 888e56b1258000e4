#include "companion/DatePickerDialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace yorne {
namespace {

const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

} // namespace

DatePickerDialog::DatePickerDialog(QWidget* parent, const QDate& start) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("日付の選択"));
    setModal(true);

    // Typing goes into the field, which comes first and so has the focus.
    // The calendar's own typing is off: it misreads this locale's dates.
    field_ = new QLineEdit(this);
    field_->setInputMask(QStringLiteral("9999/99/99"));

    calendar_ = new QCalendarWidget(this);
    calendar_->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setGridVisible(true);
    calendar_->setDateEditEnabled(false);
    // Years of four digits, as the field writes them.
    calendar_->setDateRange(QDate(1000, 1, 1), QDate(9999, 12, 31));
    // The calendar chose today when it was made, in the week of its first
    // locale; the new first day of the week moved the days under the cell
    // it lights. Choosing the day again, even the same one, lights its cell.
    calendar_->setSelectedDate(start.isValid() ? start : calendar_->selectedDate());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    ok_->setText(QStringLiteral("OK"));
    cancel_->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click on a day confirms it, as in the usual date pickers.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showCalendarDate);
    connect(field_, &QLineEdit::textEdited, this, &DatePickerDialog::takeTypedDate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field_);
    layout->addWidget(calendar_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showCalendarDate();
}

QDate DatePickerDialog::dateOfText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3) return {};
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return {};
    }
    return QDate(values[0], values[1], values[2]);
}

void DatePickerDialog::showCalendarDate()
{
    const QDate date = calendar_->selectedDate();
    ok_->setEnabled(true);
    // While the user types, the field keeps what was typed.
    if (dateOfText(field_->text()) == date) return;
    field_->setText(date.toString(kDateFormat));
    field_->selectAll(); // typing replaces the whole date
}

void DatePickerDialog::takeTypedDate()
{
    const QDate date = dateOfText(field_->text());
    const bool usable =
        date.isValid() && date >= calendar_->minimumDate() && date <= calendar_->maximumDate();
    // Until the text is a date there is nothing to confirm.
    ok_->setEnabled(usable);
    if (usable) calendar_->setSelectedDate(date);
}

QDate DatePickerDialog::selectedDate() const
{
    return calendar_->selectedDate();
}

} // namespace yorne
