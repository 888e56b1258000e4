/*
 * Ties the board to the route editor window, which is made on first opening and then kept for
 * reuse. Fares on display go in as a file path through openEditor; edited rows come back through
 * showRouteOnBoard into Route::SetRoute. When the program is about to end, mayEndProgram lets the
 * editor hold it back.
 */
#include "board/RouteEditorLink.h"

#include "board/BoardApp.h"
#include "board/ConsoleState.h"
#include "board/DataIo.h"
#include "board/Route.h"
#include "editor/RouteEditorWindow.h"
#include "settings/OptionModel.h"

#include <QCoreApplication>
#include <QMenu>

namespace yorne {

RouteEditorLink::RouteEditorLink(BoardApp& app) : app_(app) {}

RouteEditorLink::~RouteEditorLink() = default;

void RouteEditorLink::addMenuEntries(QMenu& menu)
{
    QAction* entry =
        menu.addAction(QCoreApplication::translate("yorne::RouteEditorLink", "路線データの編集..."));
    entry->setObjectName(QStringLiteral("openRouteEditor"));
    QObject::connect(entry, &QAction::triggered, entry, [this] { openEditor(); });
}

void RouteEditorLink::openEditor()
{
    if (!window_) window_ = std::make_unique<editor::RouteEditorWindow>(app_.prompter(), this);
    // A closed editor kept nothing: it opens again on the route now on
    // display, when its fare file is at hand.
    if (!window_->isVisible()) {
        window_->discardRoute();
        const QString routeText = app_.route().RouteText();
        if (!routeText.isEmpty()) {
            const QString path = fareFilePath(app_.options().values().fareFolder, routeText);
            // Another kind of path is passed over without a message, and the editor still opens.
            if (fileKind(path) == FileKind::Regular) window_->openFile(path);
        }
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool RouteEditorLink::mayEndProgram()
{
    if (!window_) return true;
    if (!window_->mayDiscardChanges()) return false;
    // Agreed once: nothing later asks about the same changes again.
    window_->discardRoute();
    return true;
}

bool RouteEditorLink::showRouteOnBoard(const std::vector<FareRow>& rows, const QString& routeText)
{
    // SetRoute does not look at the clear switch itself: it would light the cells and enable the
    // step buttons while the switch still says cleared.
    if (app_.consoleState().displayCleared()) {
        app_.prompter().messageBox(
            window_.get(),
            QCoreApplication::translate(
                "yorne::RouteEditorLink",
                "表示消去中は盤面に表示できません。\n集中操作盤の「表示消去」を解除して"
                "から、もう一度お試しください。"),
            app_.modelNumber(), MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    // Given rows, SetRoute reads no fare file and does not call the accepted-file callback.
    return app_.route().SetRoute(routeText, QStringLiteral("1"), &rows);
}

} // namespace yorne
