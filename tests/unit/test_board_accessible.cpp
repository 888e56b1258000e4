// What a screen reader finds: every console control named, the keys as
// descriptions, and the board's twelve fares and stop name, kept up to
// date as the bus steps from stop to stop.

#include "board/ConsoleKeys.h"
#include "board/mdlSeiriken.h"
#include "controls/ShownChange.h"
#include "faredata/FareCsv.h"
#include "tests/unit/board_fixture.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>

namespace yorne::test {
namespace {

// The displays that told a screen reader of a change, while a test listens.
QList<QObject*>* heard = nullptr;

void hear(QObject& display)
{
    if (heard) heard->append(&display);
}

class AccessibleTest : public BoardTest {
protected:
    QList<QObject*> events;
    ShownChangeListener before = nullptr;

    void SetUp() override
    {
        before = setShownChangeListener(hear);
        heard = &events;
        BoardTest::SetUp();
        controls(opt()).Text2(0)->setText(dir.path());
    }
    void TearDown() override
    {
        BoardTest::TearDown();
        heard = nullptr;
        setShownChangeListener(before);
    }

    static QAccessibleInterface* of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    static QString name(QObject* object) { return of(object)->text(QAccessible::Name); }
    static QString value(QObject* object) { return of(object)->text(QAccessible::Value); }

    // A sample route, from its source as the program's converter reads it.
    void putSampleRoute(const QString& route)
    {
        QFile source(QStringLiteral(YORNE_SOURCE_DIR "/samples/%1.csv").arg(route));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const Result<std::vector<FareRow>> parsed = parseFareCsv(source.readAll());
        ASSERT_TRUE(parsed) << parsed.message().toStdString();
        QFile out(path(route + QStringLiteral(".hy3")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(serializeFareFile(*parsed).value());
    }
    // Route and section typed on the keypad, then "リセット".
    void setRoute(const QString& route)
    {
        ui().CommandButton1(10)->click();
        for (QChar c : route)
            ui().CommandButton1(c.unicode() - '0')->click();
        ui().CommandButton1(11)->click();
        ui().CommandButton1(1)->click();
        ui().Command1(1)->click();
    }
    QStringList cellNames()
    {
        QStringList names;
        for (int i = 1; i <= 12; ++i)
            names << name(boardUi().Degit(i));
        return names;
    }
    bool heardFrom(QObject* display) const { return events.contains(display); }
};

// Every interface under the window, with the path that leads to it.
void walk(QAccessibleInterface* iface, const QString& path,
          const std::function<void(QAccessibleInterface*, const QString&)>& visit)
{
    visit(iface, path);
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        const QString childPath = path + QStringLiteral(" / ") +
                                  (child->object() ? child->object()->objectName() : QString()) +
                                  QStringLiteral("[%1]").arg(i);
        walk(child, childPath, visit);
    }
}

TEST_F(AccessibleTest, EveryConsoleControlListAndBarHasAName)
{
    QSet<QAccessible::Role> roles;
    walk(of(&ctl()), QStringLiteral("frmCtl"), [&](QAccessibleInterface* iface, const QString& path) {
        roles.insert(iface->role());
        // Only a frame that holds nothing, a bar drawn between the lists,
        // is left to itself.
        if (iface->role() == QAccessible::Border && iface->childCount() == 0) return;
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty())
            << path.toStdString() << " (role " << int(iface->role()) << ") has no name";
    });
    // The walk reached every kind of control the console has.
    for (QAccessible::Role role :
         {QAccessible::Button, QAccessible::List, QAccessible::ListItem, QAccessible::ScrollBar,
          QAccessible::CheckBox, QAccessible::ComboBox, QAccessible::Grouping, QAccessible::StaticText})
        EXPECT_TRUE(roles.contains(role)) << "no control of role " << int(role);
}

TEST_F(AccessibleTest, ControlsWithoutATellingCaptionAreNamedForWhatTheyDo)
{
    struct Case {
        const char* control;
        const char* name;
    };
    const Case cases[] = {
        {"List2(0)", "系統 左から1桁目"},
        {"List2(4)", "系統 左から5桁目"},
        {"List3(2)", "区間 左から3桁目"},
        {"HScroll1(0)", "スクロール速度"},
        {"HScroll1(1)", "スクロール間隔"},
        {"Combo1", "会社名"},
        {"picSeirikenPrev", "整理券プレビューの画像"},
        {"Check4", "整理券プレビュー"},
        {"cmdTapeStop", "放送 停止"},
        {"Command8", "バージョン"},
        {"Label2(0)", "系統、表示なし"},
        {"Label1(0)", "スクロール速度の値、1"},
        {"CommandButton1(7)", "7"},
        {"Command2(1)", "データ送り"},
    };
    for (const Case& c : cases) {
        QObject* control = ctl().findChild<QObject*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(name(control), QString::fromUtf8(c.name)) << c.control;
    }
    // The scroll bars read their values as well.
    ASSERT_NE(of(ui().HScroll1(1))->valueInterface(), nullptr);
    ui().HScroll1(1)->setValue(1500);
    EXPECT_EQ(of(ui().HScroll1(1))->valueInterface()->currentValue().toInt(), 1500);
    EXPECT_EQ(name(ui().Label1(1)), QStringLiteral("スクロール間隔の値、1500"));
}

TEST_F(AccessibleTest, EveryKeyIsTheDescriptionOfItsControl)
{
    int described = 0;
    for (const ConsoleKeys::Binding& binding : ConsoleKeys::map()) {
        for (const QString& control : binding.controls) {
            QObject* found = ctl().findChild<QObject*>(control);
            ASSERT_NE(found, nullptr) << control.toStdString();
            EXPECT_EQ(of(found)->text(QAccessible::Description), QStringLiteral("キー：") + binding.shown)
                << control.toStdString();
            ++described;
        }
    }
    EXPECT_EQ(of(ui().CommandButton1(10))->text(QAccessible::Description),
              QStringLiteral("キー：K または /"));
    // A control without a key keeps its tip as its description.
    EXPECT_EQ(of(ui().Command4())->text(QAccessible::Description), QString());
}

TEST_F(AccessibleTest, TheEntryDisplaysReadWhatIsTyped)
{
    ui().CommandButton1(10)->click();
    ui().CommandButton1(1)->click();
    ui().CommandButton1(2)->click();
    EXPECT_EQ(name(ui().Label2(0)), QStringLiteral("系統、12"));
    EXPECT_EQ(value(ui().Label2(0)), QStringLiteral("12"));
    EXPECT_EQ(name(ui().Label2(2)), QStringLiteral("区間、表示なし"));
}

TEST_F(AccessibleTest, TheBoardReadsTheTwelveFaresAndTheStopOfTheSampleRoute)
{
    putSampleRoute(QStringLiteral("12"));
    // Blank before any route.
    EXPECT_EQ(name(boardUi().Degit(3)), QStringLiteral("整理券 3、表示なし"));
    EXPECT_EQ(name(boardUi().ChimeiCtl()), QStringLiteral("停留所名、表示なし"));

    setRoute(QStringLiteral("12"));
    ASSERT_TRUE(prompter.shown.isEmpty()) << prompter.shown.first().text.toStdString();
    QStringList expected{QStringLiteral("整理券 1、170円")};
    for (int i = 2; i <= 12; ++i)
        expected << QStringLiteral("整理券 %1、表示なし").arg(i);
    EXPECT_EQ(cellNames(), expected);
    EXPECT_EQ(value(boardUi().Degit(1)), QStringLiteral("170円"));
    EXPECT_EQ(value(boardUi().Degit(2)), QString());
    EXPECT_EQ(name(boardUi().ChimeiCtl()), QStringLiteral("停留所名、中央駅"));
    EXPECT_EQ(value(boardUi().ChimeiCtl()), QStringLiteral("中央駅"));
    // The display is not on the board's face, yet it is the board's stop.
    EXPECT_FALSE(of(boardUi().ChimeiCtl())->state().invisible);

    // Three stops on: 本町三丁目,4,240,220,200,170.
    events.clear();
    for (int step = 0; step < 3; ++step)
        ui().Command2(1)->click();
    expected = QStringList{QStringLiteral("整理券 1、240円"), QStringLiteral("整理券 2、220円"),
                           QStringLiteral("整理券 3、200円"), QStringLiteral("整理券 4、170円")};
    for (int i = 5; i <= 12; ++i)
        expected << QStringLiteral("整理券 %1、表示なし").arg(i);
    EXPECT_EQ(cellNames(), expected);
    EXPECT_EQ(name(boardUi().ChimeiCtl()), QStringLiteral("停留所名、本町三丁目"));
    // A screen reader hears of each display that changed, and only of those.
    for (QObject* changed :
         {static_cast<QObject*>(boardUi().Degit(1)), static_cast<QObject*>(boardUi().Degit(4)),
          static_cast<QObject*>(boardUi().ChimeiCtl())}) {
        EXPECT_TRUE(heardFrom(changed)) << changed->metaObject()->className();
    }
    EXPECT_FALSE(heardFrom(boardUi().Degit(12)));

    // The display clear blanks every display, and says so.
    events.clear();
    ui().Check1()->click();
    EXPECT_EQ(name(boardUi().Degit(1)), QStringLiteral("整理券 1、表示なし"));
    EXPECT_EQ(name(boardUi().ChimeiCtl()), QStringLiteral("停留所名、表示なし"));
    EXPECT_TRUE(heardFrom(boardUi().Degit(1)));
    EXPECT_TRUE(heardFrom(boardUi().ChimeiCtl()));
    EXPECT_FALSE(heardFrom(boardUi().Degit(12)));
}

TEST_F(AccessibleTest, ACellReadsWhatItShowsByItsRules)
{
    struct Case {
        QVariant value;
        int16_t zeroMode;
        int16_t fillZero;
        const char* name;
    };
    const Case cases[] = {
        {QVariant::fromValue<int16_t>(230), 0, 0, "整理券 5、230円"},
        {QVariant::fromValue<int16_t>(70), 0, 3, "整理券 5、70円"},    // zero fill is only the look
        {QVariant::fromValue<int16_t>(0), 0, 0, "整理券 5、表示なし"}, // rule 0 blanks 0
        {QVariant::fromValue<int16_t>(0), 1, 0, "整理券 5、0円"},
        {QVariant::fromValue<int16_t>(-1), 0, 0, "整理券 5、-1"},
        {QVariant::fromValue<int16_t>(-1), 2, 0, "整理券 5、0円"},
        {QVariant::fromValue<int16_t>(1234), 0, 0, "整理券 5、234円"}, // three positions show
        {QVariant(QStringLiteral("AB")), 0, 0, "整理券 5、AB"},
        {QVariant(QString()), 0, 0, "整理券 5、表示なし"},
    };
    M_Degit* cell = boardUi().Degit(5);
    for (const Case& c : cases) {
        cell->setZeroMode(c.zeroMode);
        cell->setFillZero(c.fillZero);
        cell->setValue(c.value);
        EXPECT_EQ(name(cell), QString::fromUtf8(c.name)) << c.value.toString().toStdString();
    }
    // Shifted, the value still reads as itself.
    cell->setShift(1);
    cell->setZeroMode(0);
    cell->setFillZero(0);
    cell->setValue(QVariant::fromValue<int16_t>(45));
    EXPECT_EQ(name(cell), QStringLiteral("整理券 5、45円"));
}

TEST_F(AccessibleTest, InformationCellsAndTicketLabelsReadAsTheBoardShowsThem)
{
    putSampleRoute(QStringLiteral("12"));
    const Options& v = app->options().values();
    app->options().set(v.showStopOrder, 1);
    app->options().set(v.stopOrderCell, 11); // cell 12
    app->options().set(v.showRouteNumber, 1);
    app->options().set(v.routeNumberCell, 2); // cell 3
    setRoute(QStringLiteral("12"));
    ui().Command2(1)->click();
    EXPECT_EQ(name(boardUi().Degit(12)), QStringLiteral("整理券 12、停留所の順番 2"));
    EXPECT_EQ(name(boardUi().Degit(3)), QStringLiteral("整理券 3、系統番号 12"));
    EXPECT_EQ(name(boardUi().Degit(2)), QStringLiteral("整理券 2、170円"));

    // Labels shown: the first column's word, full-width numbers with zeros.
    for (int i = 1; i <= 12; ++i)
        boardUi().lblSeiriNum(i)->show();
    SeirikenNumSet(board().seiriNumLabels(), 5, 1); // 「無 券」、02, 03 ...
    EXPECT_EQ(name(boardUi().Degit(1)), QStringLiteral("無券、190円"));
    EXPECT_EQ(name(boardUi().Degit(2)), QStringLiteral("整理券 2、170円"));
    SeirikenNumSet(board().seiriNumLabels(), 2, 0); // 「な し」、1, 2 ...
    EXPECT_EQ(name(boardUi().Degit(1)), QStringLiteral("整理券なし、190円"));
    EXPECT_EQ(name(boardUi().Degit(2)), QStringLiteral("整理券 1、170円"));
    SeirikenNumSet(board().seiriNumLabels(), 10, 0); // a blank first label
    EXPECT_EQ(name(boardUi().Degit(1)), QStringLiteral("整理券なし、190円"));
}

} // namespace
} // namespace yorne::test
