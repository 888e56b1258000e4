// The fixed date, picked with the real picker: it opens on its own default
// day (the record it is given is zeroed), and the day it lights then is the
// day its OK fixes.

#include "settings/frmOption.h"
#include "tests/support/Fakes.h"
#include "tests/unit/dialog_fixture.h"
#include "tests/unit/options_controls.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>

namespace yorne {
using yorne::test::controls;

namespace {

TEST(FixedDate, OkFixesTheDayThePickerLights)
{
    const QDate today(2024, 2, 29);
    WidgetPrompter prompter;
    test::FakeClock clock;
    clock.current = QDateTime(today, QTime(8, 0));
    frmOption options(prompter, clock);
    ASSERT_EQ(controls(options).Label10()->text(), today.toString(QStringLiteral("yyyy/MM/dd")));
    QString lit;
    WhenModal answer([&](QWidget* w) {
        auto* d = as<DatePickerDialog>(w);
        auto* days = d->calendar()->findChild<QTableView*>();
        const QModelIndexList selected = days->selectionModel()->selectedIndexes();
        if (selected.size() == 1) lit = selected.front().data().toString();
        d->okButton()->click();
    });
    options.Command7_Click();
    ASSERT_TRUE(answer.ran());
    const QDate fixed = QDate::fromString(controls(options).Label10()->text(), QStringLiteral("yyyy/MM/dd"));
    ASSERT_TRUE(fixed.isValid()) << controls(options).Label10()->text().toStdString();
    EXPECT_EQ(lit, QString::number(fixed.day()));
}

} // namespace
} // namespace yorne
