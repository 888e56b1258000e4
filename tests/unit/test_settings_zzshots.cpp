/*
 * Switches on the dialog's optional controls and saves pictures of pages 0 to 5, then page 4 with
 * its other sub-page, under /tmp; nothing is asserted, so someone has to look at them.
 */
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
using namespace yorne;
TEST(Shots, Pages)
{
    test::FakePrompter p; test::FakeClock c;
    frmOption d(p, c);
    d.Check1->setChecked(true);
    d.chkUseSeiriPrev->setChecked(true);
    d.Option3[1]->setChecked(true);
    d.show();
    (void)!QTest::qWaitForWindowExposed(&d);
    for (int i = 0; i < 6; ++i) {
        d.Frame1[i]->raise();
        d.grab().save(QString("/tmp/opt_page%1.png").arg(i));
    }
    d.Frame1[4]->raise();
    d.Option5[0]->setChecked(true);
    d.grab().save("/tmp/opt_page4b.png");
}
