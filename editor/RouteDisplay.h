#pragma once
// The board as the route editor reaches it: "盤面で表示" hands the edited
// stops to the board, which sets them as a route through its own route
// setting. The board implements this; the editor knows nothing else of it.

#include "faredata/FareFile.h"

#include <QString>
#include <vector>

namespace yorne::editor {

class RouteDisplay {
public:
    virtual ~RouteDisplay() = default;
    // Sets rows as the route routeText on the board, started at its first
    // stop. Returns false when the board could not take it; the board has
    // shown its own message then.
    virtual bool showRouteOnBoard(const std::vector<FareRow>& rows, const QString& routeText) = 0;
};

} // namespace yorne::editor
