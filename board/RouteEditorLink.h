#pragma once
// The route editor as the board offers it: "路線データの編集..." in the
// board's context menu opens it (with the route on display, when its fare
// file is there), and its "盤面で表示" sets the edited route on the board.

#include "editor/RouteDisplay.h"

#include <memory>

class QMenu;

namespace yorne {

class BoardApp;

namespace editor {
class RouteEditorWindow;
}

class RouteEditorLink : public editor::RouteDisplay {
public:
    explicit RouteEditorLink(BoardApp& app);
    ~RouteEditorLink() override;

    // Appends the editor's entry to a menu of the board.
    void addMenuEntries(QMenu& menu);
    // Shows the editor, made on first use.
    void openEditor();
    // Whether the program may end: true unless the editor holds unsaved
    // changes that the user chooses to keep.
    bool mayEndProgram();
    // The editor window once it has been opened, else null.
    editor::RouteEditorWindow* window() const { return window_.get(); }

    // Through the board's own route setting, started at the first stop; a
    // display cleared by "表示消去" is not set over.
    bool showRouteOnBoard(const std::vector<FareRow>& rows, const QString& routeText) override;

private:
    BoardApp& app_;
    std::unique_ptr<editor::RouteEditorWindow> window_;
};

} // namespace yorne
