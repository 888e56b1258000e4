#include "board/Route.h"

#include "audio/mdlSndAPI.h"
#include "board/ConsoleState.h"
#include "board/DataIo.h"
#include "companion/EventPump.h"
#include "companion/Services.h"
#include "companion/TextValue.h"
#include "settings/OptionModel.h"

#include <QDateTime>
#include <optional>

namespace yorne {

namespace {

// How a panel state sets one part: left as it is, off, on, or on when its
// condition holds (the announcement group when the speech engine is there,
// the clock when its cells are shown).
enum class Set : uint8_t { Keep, Off, On, IfAvailable };

struct PanelRow {
    Set entryFrames, stepButtons, clearSwitch, scrollFrame, clock, tapeGroup;
};

// Rows in the order of PanelState: no route yet, route set, display cleared,
// display restored. The announcement group at the start is the speech
// engine's own to decide.
constexpr std::array<PanelRow, 4> kPanelStates{{
    {Set::On, Set::Off, Set::Off, Set::On, Set::Off, Set::Keep},
    {Set::Keep, Set::On, Set::On, Set::Keep, Set::Keep, Set::Keep},
    {Set::Off, Set::Off, Set::Keep, Set::Off, Set::Off, Set::Off},
    {Set::On, Set::On, Set::Keep, Set::On, Set::IfAvailable, Set::IfAvailable},
}};

} // namespace

Route::Route(RouteBoard& board, const ConsoleState& console, const OptionModel& options, DataIo& dataIo,
             mdlSndAPI& snd, Prompter& prompter, Clock& clock, Pause& pause, const QString& messageTitle)
    : board_(board), console_(console), options_(options), dataIo_(dataIo), snd_(snd), prompter_(prompter),
      clock_(clock), pause_(pause), messageTitle_(messageTitle)
{
}

void Route::showError(const QString& text)
{
    prompter_.messageBox(board_.messageOwner(), text, messageTitle_, MsgIcon::None, MsgButtons::Ok);
}

QString Route::systemDateText() const
{
    return clock_.now().date().toString(QStringLiteral("MM-dd-yyyy"));
}

QString Route::ticketDateText() const
{
    const Options& opt = options_.values();
    if (OptionModel::chosen(opt.ticketDateMode[0])) return systemDateText();
    if (OptionModel::chosen(opt.ticketDateMode[1])) return ticketDate_;
    return opt.fixedDate;
}

void Route::enterState(PanelState state)
{
    const PanelRow& row = kPanelStates[size_t(state)];
    auto apply = [this](RouteBoard::Part part, Set how, bool available) {
        if (how == Set::Keep) return;
        board_.setPartEnabled(part, how == Set::On || (how == Set::IfAvailable && available));
    };
    apply(RouteBoard::Part::EntryFrames, row.entryFrames, true);
    apply(RouteBoard::Part::StepButtons, row.stepButtons, true);
    apply(RouteBoard::Part::ClearSwitch, row.clearSwitch, true);
    apply(RouteBoard::Part::ScrollFrame, row.scrollFrame, true);
    if (row.clock != Set::Keep)
        board_.setClockRunning(row.clock == Set::On ||
                               (row.clock == Set::IfAvailable && board_.clockShown()));
    if (row.tapeGroup != Set::Keep) apply(RouteBoard::Part::TapeGroup, row.tapeGroup, board_.speechUsable());
}

bool Route::SetRoute(const QString& routeText, const QString& sectionText, const std::vector<FareRow>* rows)
{
    const Options& opt = options_.values();
    // The folders are read once, as they are when the route is set.
    const QString fareFolder = opt.fareFolder;
    const QString announcementFolder = opt.broadcastFolder;
    // The route-setting sound.
    snd_.PlaySnd(opt.routeSound, QStringLiteral("S1"), 0, 0);
    // The entry texts are the caller's; nothing here reads the console.
    // The start section, clamped to 1..300, and the route number as a number.
    int64_t section = numericValue(sectionText);
    if (section <= 0) section = 1;
    if (section > 300) section = 300;
    const auto start = int16_t(section);
    const QString routeNumber = QString::number(numericValue(routeText));
    // The route's announcements are loaded before its fares.
    board_.loadAnnouncements(announcementFolder, routeNumber);
    // The fare file, or the rows the caller already holds.
    const QString farePath = rows ? QString() : fareFilePath(fareFolder, routeNumber);
    const FareLoadResult loaded = rows ? dataIo_.LoadFareRows(*rows, start, board_.messageOwner())
                                       : dataIo_.LoadFareFile(farePath, start, board_.messageOwner());
    switch (loaded.status) {
    case FareLoadResult::Status::Loaded:
        break;
    case FareLoadResult::Status::Refused:
        return false;
    case FareLoadResult::Status::FileNotFound:
        showError(missingRouteMessage(fareFilePath(fareFolder, routeNumber)));
        return false;
    case FareLoadResult::Status::ReadError:
        showError(loaded.description);
        return false;
    }
    // The route is accepted: from here on it is the one in force.
    routeText_ = routeText;
    startSection_ = start;
    rowCount_ = loaded.rowCount;
    shownRow_ = start;
    if (!rows && fileRouteAccepted_) fileRouteAccepted_(routeText, farePath);
    // Lamp test: every cell lit for three seconds under "系統選別中".
    board_.SetChimei(QStringLiteral("系統選別中"));
    for (int j = 1; j <= 12; ++j)
        board_.ResetDegit(j, true);
    letPendingEventsRun();
    pause_.holdInput(3000);
    // Every cell back to 0, and the panel takes the route-set state.
    for (int k = 1; k <= 12; ++k)
        board_.setDegitValue(k, QVariant::fromValue<int16_t>(0));
    enterState(PanelState::RouteSet);
    // The ticket date kept from now.
    ticketDate_ = OptionModel::chosen(opt.ticketDateMode[0]) || OptionModel::chosen(opt.ticketDateMode[1])
                      ? systemDateText()
                      : opt.fixedDate;
    // The first stop.
    showCurrentRow();
    return true;
}

void Route::StepData(int direction)
{
    if (direction == 0) {
        if (shownRow_ <= 1) return;
        --shownRow_;
    } else {
        if (shownRow_ >= rowCount_) return;
        ++shownRow_;
    }
    const Options& opt = options_.values();
    std::optional<QString> sound; // none for a data column value other than 1..3
    if (OptionModel::chosen(opt.stepSoundAlways)) {
        sound = opt.stepSound;
    } else {
        const int column = opt.stepSoundColumn + 1;
        if (column >= 1) {
            const int16_t v = dataIo_.table().Row(shownRow_).Cols(column);
            if (v >= 1 && v <= 3) sound = opt.stepSounds[size_t(v - 1)];
        }
    }
    if (sound) {
        const int16_t wait = OptionModel::chosen(opt.stepSoundSync) ? -1 : 0;
        snd_.PlaySnd(*sound, QStringLiteral("S2"), wait, 0);
    }
    showCurrentRow();
}

void Route::setDisplayCleared(bool cleared)
{
    if (cleared) {
        board_.SetChimei(QString());
        for (int i = 1; i <= 12; ++i)
            board_.ResetDegit(i, false);
        enterState(PanelState::Cleared);
        board_.blankClock();
        return;
    }
    enterState(PanelState::Restored);
    showCurrentRow();
}

void Route::showCurrentRow()
{
    if (const Result<> shown = DispData(shownRow_); !shown) showError(shown.message());
}

Result<> Route::DispData(int16_t row)
{
    const FareRow& data = dataIo_.table().Row(row);
    const Options& opt = options_.values();

    // Fares from the start section on; late-night fares are doubled, -1 kept.
    for (int i = startSection_; i <= 12; ++i) {
        int v = data.Cols(i);
        if (console_.lateNight() && v != -1) {
            v *= 2;
            if (v < INT16_MIN || v > INT16_MAX) return Failure{QStringLiteral("オーバーフローしました。")};
        }
        board_.setDegitValue(i, QVariant::fromValue<int16_t>(int16_t(v)));
    }
    // Information cells, each in place of the fare of its cell.
    auto cellOf = [](int16_t listIndex) { return qBound(0, listIndex + 1, 12); };
    if (opt.showStopOrder != 0)
        board_.setDegitValue(cellOf(opt.stopOrderCell), QVariant::fromValue<int16_t>(int16_t(
                                                            opt.stopOrderFromZero != 0 ? row - 1 : row)));
    if (opt.showTicketNumber != 0)
        board_.setDegitValue(cellOf(opt.ticketNumberCell), QVariant::fromValue<int16_t>(data.TicketNo));
    if (opt.showRouteNumber != 0) board_.setDegitValue(cellOf(opt.routeNumberCell), routeText_);
    if (opt.showDataColumn != 0)
        board_.setDegitValue(cellOf(opt.dataColumnCell),
                             QVariant::fromValue<int16_t>(data.Cols(opt.dataColumn + 1)));
    // The ticket's date.
    const QString date = ticketDateText();
    // The ticket preview: cleared on every stop, drawn by the plug-in
    // when the preview is in use.
    board_.showTicket(data, date, row);
    // The stop name comes last, once pending events have run.
    letPendingEventsRun();
    board_.SetChimei(data.StopName);
    return {};
}

} // namespace yorne
