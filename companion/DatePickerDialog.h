#pragma once
// The date picker: a calendar with OK and キャンセル.

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

namespace yorne {

class DatePickerDialog : public QDialog {
    Q_OBJECT
public:
    // An invalid start date leaves the calendar on its own default (today).
    DatePickerDialog(QWidget* parent, const QDate& start);

    QDate selectedDate() const;

    QCalendarWidget* calendar() const { return calendar_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QCalendarWidget* calendar_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace yorne
