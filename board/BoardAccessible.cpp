#include "board/BoardAccessible.h"

#include "board/Form1.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "settings/OptionModel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <optional>

namespace yorne {

namespace {

constexpr char kReadoutCaption[] = "yorneReadoutCaption";

// A display reads as one name, what it is and what it shows, 「整理券 3、
// 230円」: Orca speaks a label's name and nothing of a text value, so the
// value, given as the value too, would go unheard on its own. A blank
// display says so instead of falling silent.
QString reading(const QString& caption, const QString& value)
{
    const QString shown =
        value.isEmpty() ? QCoreApplication::translate("BoardAccessible", "表示なし") : value;
    return QCoreApplication::translate("BoardAccessible", "%1、%2").arg(caption, shown);
}

// The options the board's cells read by, kept on the board.
class CellReading : public QObject {
public:
    CellReading(Form1& board, const OptionModel& options) : QObject(&board), options(options) {}
    const OptionModel& options;
};

const OptionModel* optionsOf(const Form1& board)
{
    for (QObject* child : board.children())
        if (auto* found = dynamic_cast<CellReading*>(child)) return &found->options;
    return nullptr;
}

// What a fare cell shows: its fare, or the information number the options
// put in its place (the last of them, as they are written in this order).
enum class CellShows { Fare, StopOrder, TicketNumber, RouteNumber, DataColumn };

CellShows whatCellShows(const Options& v, int cell)
{
    auto at = [cell](int16_t listIndex) { return qBound(0, listIndex + 1, 12) == cell; };
    CellShows shows = CellShows::Fare;
    if (v.showStopOrder != 0 && at(v.stopOrderCell)) shows = CellShows::StopOrder;
    if (v.showTicketNumber != 0 && at(v.ticketNumberCell)) shows = CellShows::TicketNumber;
    if (v.showRouteNumber != 0 && at(v.routeNumberCell)) shows = CellShows::RouteNumber;
    if (v.showDataColumn != 0 && at(v.dataColumnCell)) shows = CellShows::DataColumn;
    return shows;
}

QString valueText(std::optional<CellShows> shows, const QString& shown)
{
    if (shown.isEmpty() || !shows) return shown;
    switch (*shows) {
    case CellShows::Fare: {
        // A fare reads without the zero fill; the -1 of a fare that is not
        // charged reads as it is shown.
        bool number = false;
        const int fare = shown.toInt(&number);
        return number && fare >= 0 ? QCoreApplication::translate("BoardAccessible", "%1円").arg(fare) : shown;
    }
    case CellShows::StopOrder:
        return QCoreApplication::translate("BoardAccessible", "停留所の順番 %1").arg(shown);
    case CellShows::TicketNumber:
        return QCoreApplication::translate("BoardAccessible", "整理券番号 %1").arg(shown);
    case CellShows::RouteNumber:
        return QCoreApplication::translate("BoardAccessible", "系統番号 %1").arg(shown);
    case CellShows::DataColumn:
        return QCoreApplication::translate("BoardAccessible", "データ %1").arg(shown);
    }
    return shown;
}

// The ticket of fare cell i as the board shows it: the label above the
// cell while labels are shown, else the number printed on the panel.
QString ticketCaption(const Form1& board, int i)
{
    const QLabel* label = board.seiriNumLabel(i);
    if (!label || !label->isVisibleTo(&board))
        return QCoreApplication::translate("BoardAccessible", "整理券 %1").arg(i);
    // Full-width digits and the spaced words (「無 券」) read as plain text.
    QString text = label->text().normalized(QString::NormalizationForm_KC);
    text.remove(QLatin1Char(' '));
    bool number = false;
    const int n = text.toInt(&number);
    if (number) return QCoreApplication::translate("BoardAccessible", "整理券 %1").arg(n);
    // A blank first label marks the column of riders without a ticket, as
    // the words do.
    if (text.isEmpty()) return QCoreApplication::translate("BoardAccessible", "整理券なし");
    // The words say 券 themselves, but for 「なし」.
    return text.contains(QStringLiteral("券"))
               ? text
               : QCoreApplication::translate("BoardAccessible", "整理券%1").arg(text);
}

struct CellPlace {
    QString caption;
    std::optional<CellShows> shows; // none: the characters as they are
};

CellPlace placeOf(const M_Degit& cell)
{
    if (const auto* board = qobject_cast<const Form1*>(cell.parentWidget())) {
        for (int i = 1; i <= 12; ++i) {
            if (board->degit(i) != &cell) continue;
            const OptionModel* options = optionsOf(*board);
            return {ticketCaption(*board, i),
                    options ? whatCellShows(options->values(), i) : CellShows::Fare};
        }
        if (board->timeDegit(0) == &cell)
            return {QCoreApplication::translate("BoardAccessible", "時計 時"), std::nullopt};
        if (board->timeDegit(1) == &cell)
            return {QCoreApplication::translate("BoardAccessible", "時計 分"), std::nullopt};
    }
    return {QCoreApplication::translate("BoardAccessible", "数字表示"), std::nullopt};
}

class DegitAccessible : public QAccessibleWidget {
public:
    explicit DegitAccessible(M_Degit* cell) : QAccessibleWidget(cell, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name && t != QAccessible::Value) return QAccessibleWidget::text(t);
        const auto& cell = static_cast<const M_Degit&>(*widget());
        const CellPlace place = placeOf(cell);
        const QString value = valueText(place.shows, cell.shownText());
        if (t == QAccessible::Value) return value;
        const QString own = cell.accessibleName();
        return own.isEmpty() ? reading(place.caption, value) : own;
    }
};

class StopNameAccessible : public QAccessibleWidget {
public:
    explicit StopNameAccessible(ChimeiCtl_B* display) : QAccessibleWidget(display, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto& display = static_cast<const ChimeiCtl_B&>(*widget());
        if (t == QAccessible::Value) return display.shownName();
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const QString own = display.accessibleName();
        return own.isEmpty()
                   ? reading(QCoreApplication::translate("BoardAccessible", "停留所名"), display.shownName())
                   : own;
    }

    QAccessible::State state() const override
    {
        // The board's face leaves its stop-name display hidden, yet the
        // display holds the stop on the board, which a listener follows
        // the trip by.
        QAccessible::State s = QAccessibleWidget::state();
        if (qobject_cast<const Form1*>(widget()->parentWidget()) && !widget()->isWindow())
            s.invisible = widget()->window()->isHidden();
        return s;
    }
};

class ReadoutAccessible : public QAccessibleWidget {
public:
    explicit ReadoutAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto& label = static_cast<const QLabel&>(*widget());
        if (t == QAccessible::Value) return label.text();
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const QString own = label.accessibleName();
        return own.isEmpty() ? reading(label.property(kReadoutCaption).toString(), label.text()) : own;
    }
};

QAccessibleInterface* boardInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String(M_Degit::staticMetaObject.className()))
        return new DegitAccessible(static_cast<M_Degit*>(object));
    if (className == QLatin1String(ChimeiCtl_B::staticMetaObject.className()))
        return new StopNameAccessible(static_cast<ChimeiCtl_B*>(object));
    if (className == QLatin1String(QLabel::staticMetaObject.className()) &&
        object->property(kReadoutCaption).isValid())
        return new ReadoutAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

} // namespace

void installBoardAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(boardInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void readBoardCellsBy(Form1& board, const OptionModel& options)
{
    const QObjectList children = board.children();
    for (QObject* child : children)
        if (auto* old = dynamic_cast<CellReading*>(child)) delete old;
    new CellReading(board, options);
}

void setReadoutCaption(QLabel& label, const QString& caption)
{
    label.setProperty(kReadoutCaption, caption);
    // An interface made before, while a screen reader listened to the
    // label's first text, reads it as plain text: it is made afresh.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&label);
    if (made && !dynamic_cast<ReadoutAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace yorne
