#pragma once
// The route on display and the driver's operations on it: route setting,
// stepping stop by stop, rendering one stop, and the display clear. It
// holds no window: it reaches the board and the console through RouteBoard.

#include "core/Result.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace yorne {

class Clock;
class ConsoleState;
class DataIo;
class OptionModel;
class Pause;
class Prompter;
class mdlSndAPI;
struct FareRow;

// The board, the console and the announcements as route logic reaches them.
class RouteBoard {
public:
    virtual ~RouteBoard() = default;

    // Board window: the stop-name display and fare cells 0..12.
    virtual void SetChimei(const QString& text) = 0;
    virtual void ResetDegit(int cell, bool allLit) = 0;
    virtual void setDegitValue(int cell, const QVariant& value) = 0;
    // The clock: its timer, whether its cells are shown, and blanking them.
    virtual void setClockRunning(bool running) = 0;
    virtual bool clockShown() const = 0;
    virtual void blankClock() = 0;

    // Console: the parts that the panel state enables, and the ticket
    // preview of one stop (cleared, then drawn when the preview is in use).
    enum class Part { EntryFrames, StepButtons, ClearSwitch, ScrollFrame, TapeGroup };
    virtual void setPartEnabled(Part part, bool enabled) = 0;
    virtual void showTicket(const FareRow& row, const QString& date, int16_t rowNumber) = 0;

    // Announcements of a route, and whether they can be spoken at all.
    virtual void loadAnnouncements(const QString& folder, const QString& routeNumber) = 0;
    virtual bool speechUsable() const = 0;

    // The window that owns the messages.
    virtual QWidget* messageOwner() = 0;
};

// The four states of the console's panel and what each enables.
enum class PanelState { NoRoute, RouteSet, Cleared, Restored };

class Route {
public:
    // console: the late-night switch is read from it at every rendering.
    Route(RouteBoard& board, const ConsoleState& console, const OptionModel& options, DataIo& dataIo,
          mdlSndAPI& snd, Prompter& prompter, Clock& clock, Pause& pause, const QString& messageTitle);

    // --- route state, changed only by the operations below ---
    const QString& RouteText() const { return routeText_; }
    int16_t StartSection() const { return startSection_; }
    int16_t RowCount() const { return rowCount_; }
    int16_t ShownRow() const { return shownRow_; }
    const QString& TicketDate() const { return ticketDate_; }

    // Sets the route entered as routeText (digits, leading zeros kept) and
    // sectionText; a refused route changes nothing. The fares come from the
    // route's fare file, or from rows when given (the route editor's route).
    // Returns whether the route was accepted.
    bool SetRoute(const QString& routeText, const QString& sectionText,
                  const std::vector<FareRow>* rows = nullptr);
    // direction 0 back, 1 forward; nothing at either end.
    void StepData(int direction);
    // Puts one row of the fare table on the board. Fails with the error's
    // description when the rendering ended early on it.
    Result<> DispData(int16_t row);
    // The display clear switched on (true) or off.
    void setDisplayCleared(bool cleared);
    // Applies a row of the panel's state table.
    void enterState(PanelState state);

    // The date printed on the ticket: today's, the one kept at route
    // setting, or the fixed one, by the options.
    QString ticketDateText() const;

    // Told of every route accepted from its fare file (not from rows): the
    // route text and the path of the file read.
    void setFileRouteAccepted(std::function<void(const QString& routeText, const QString& path)> told)
    {
        fileRouteAccepted_ = std::move(told);
    }

private:
    QString systemDateText() const;
    void showError(const QString& text);
    // Renders the shown row, showing an error of the rendering.
    void showCurrentRow();

    QString routeText_;
    int16_t startSection_ = 0;
    int16_t rowCount_ = 0;
    int16_t shownRow_ = 1;
    QString ticketDate_;

    RouteBoard& board_;
    const ConsoleState& console_;
    const OptionModel& options_;
    DataIo& dataIo_;
    mdlSndAPI& snd_;
    Prompter& prompter_;
    Clock& clock_;
    Pause& pause_;
    QString messageTitle_;
    std::function<void(const QString&, const QString&)> fileRouteAccepted_;
};

} // namespace yorne
