#pragma once
// The date picker: a date field that takes typing ("yyyy/mm/dd"), a
// calendar for the mouse and the keys, and OK and キャンセル.

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace yorne {

class DatePickerDialog : public QDialog {
    Q_OBJECT
public:
    // An invalid start date leaves the calendar on its own default (today).
    DatePickerDialog(QWidget* parent, const QDate& start);

    QDate selectedDate() const;

    // The date a typed text names: year, month and day separated by "/",
    // blanks ignored ("2009/03/07", "2009/3 /7 "); invalid for anything else.
    static QDate dateOfText(const QString& text);

    QLineEdit* dateField() const { return field_; }
    QCalendarWidget* calendar() const { return calendar_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void showCalendarDate();
    void takeTypedDate();

    QLineEdit* field_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace yorne
