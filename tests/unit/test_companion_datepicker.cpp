// The date picker lights the day it returns, whatever day it opens on:
// its own default (today), or a day in the first or last column of the
// week, at either end of its range.

#include "tests/unit/dialog_fixture.h"

namespace yorne {
namespace {

// The day of the month in the calendar's lit cell, and whether that cell
// is the view's current cell too (what the keys move from).
struct Lit {
    QString day;
    bool current = false;
};

Lit litDay(QCalendarWidget* calendar)
{
    auto* days = calendar->findChild<QTableView*>();
    if (!days) return {};
    const QModelIndexList lit = days->selectionModel()->selectedIndexes();
    if (lit.size() != 1) return {};
    return {lit.front().data().toString(), lit.front() == days->currentIndex()};
}

TEST(DatePickerDialog, LightsTheDayItReturns)
{
    const QDate starts[] = {
        QDate(),             // the calendar's own default
        QDate(2026, 12, 30), // a Wednesday
        QDate(2026, 11, 1),  // a Sunday: the first column
        QDate(2026, 10, 31), // a Saturday: the last column
        QDate(2024, 2, 29),  //
        QDate(1000, 1, 1),   // the first day of the range
        QDate(9999, 12, 31), // and its last
    };
    for (const QDate& start : starts) {
        SCOPED_TRACE(start.toString(Qt::ISODate).toStdString());
        WidgetPrompter prompter;
        QDate date = start;
        Lit lit;
        QDate shown;
        WhenModal answer([&](QWidget* w) {
            auto* d = as<DatePickerDialog>(w);
            lit = litDay(d->calendar());
            shown = DatePickerDialog::dateOfText(d->dateField()->text());
            d->okButton()->click();
        });
        ASSERT_TRUE(prompter.datePicker(nullptr, date));
        ASSERT_TRUE(date.isValid());
        if (start.isValid()) {
            EXPECT_EQ(date, start);
        }
        EXPECT_EQ(lit.day, QString::number(date.day()));
        EXPECT_TRUE(lit.current);
        EXPECT_EQ(shown, date);
    }
}

// Stepping from the lit day with the arrow keys lands on the day beside
// the one shown.
TEST(DatePickerDialog, ArrowKeysStepFromTheDayShown)
{
    for (const QDate& start : {QDate(), QDate(2026, 12, 30)}) {
        DatePickerDialog dialog(nullptr, start);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QDate opened = dialog.selectedDate();
        auto* days = dialog.calendar()->findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        QTest::keyClick(days, Qt::Key_Right);
        EXPECT_EQ(dialog.selectedDate(), opened.addDays(1));
        EXPECT_EQ(litDay(dialog.calendar()).day, QString::number(opened.addDays(1).day()));
    }
}

} // namespace
} // namespace yorne
