// The route editor's menus, tool bar and keys, and the table's right-click menu.

#include "editor/RouteEditorWindow.h"

#include "editor/RouteTableView.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace yorne::editor {

// Menus are built before the tool bar so that the bar can reuse the same QAction objects: text,
// shortcuts and enabled state are set once and hold in both places. The undo and redo actions come
// from model_'s undo stack, so the model must exist first. findEdit_ is created near the end; the
// find action may refer to it earlier because its lambda reads the member only when triggered.
void RouteEditorWindow::buildActions()
{
    // The object name is the key by which makeCellMenu later fetches an action, so it has to be
    // unique within the window. Adding the action to the window as well keeps its shortcut working
    // without depending on a menu or bar that holds it. An empty key leaves the action with no
    // shortcut.
    auto make = [this](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->addAction(make("new", tr("新規(&N)"), QKeySequence::New, [this] {
        // newRoute asks nothing itself, so the question has to come first here. The open action
        // needs no such check because openPicked asks on its own.
        if (mayDiscardChanges()) newRoute();
    }));
    file->addAction(make("open", tr("開く(&O)..."), QKeySequence::Open, [this] { openPicked(); }));
    QAction* gtfs = make("importGtfs", tr("GTFS-JPから読み込む..."), {}, [this] { importFromGtfs(); });
    file->addAction(gtfs);
    file->addAction(
        make("makeAnnouncements", tr("放送データを作る..."), {}, [this] { makeAnnouncements(); }));
    file->addSeparator();
    file->addAction(make("save", tr("上書き保存(&S)"), QKeySequence::Save, [this] { save(); }));
    QAction* saveAsAction = make("saveAs", tr("名前を付けて保存(&A)..."), {}, [this] { saveAs(); });
    // The desktop's own key is empty outside some desktops: Ctrl+Shift+S everywhere.
    QList<QKeySequence> saveAsKeys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    // Put in front, since Qt shows the first shortcut of the list beside the menu entry. Whatever
    // keys the platform has of its own keep working after it.
    if (!saveAsKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)))
        saveAsKeys.prepend(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveAsAction->setShortcuts(saveAsKeys);
    file->addAction(saveAsAction);
    file->addSeparator();
    QAction* board =
        make("showOnBoard", tr("盤面で表示(&B)"), QKeySequence(Qt::Key_F5), [this] { showOnBoard(); });
    // Without a board the menu entry stays visible but greyed, while the tool bar further down
    // leaves the button out.
    board->setEnabled(display_ != nullptr);
    file->addAction(board);
    file->addSeparator();
    file->addAction(make("close", tr("閉じる(&C)"), QKeySequence::Close, [this] { close(); }));

    QMenu* edit = menuBar()->addMenu(tr("編集(&E)"));
    // These two do not go through make: the stack connects them itself, enables them only when
    // there is a step to take, and adds the step's name to the text. They still need an object
    // name, a shortcut and addAction on the window by hand.
    QAction* undo = model_.undoStack().createUndoAction(this, tr("元に戻す"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = model_.undoStack().createRedoAction(this, tr("やり直し"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    addAction(undo);
    addAction(redo);
    edit->addSeparator();
    edit->addAction(make("cut", tr("切り取り(&T)"), QKeySequence::Cut, [this] { cutSelection(); }));
    edit->addAction(make("copy", tr("コピー(&C)"), QKeySequence::Copy, [this] { copySelection(); }));
    edit->addAction(make("paste", tr("貼り付け(&P)"), QKeySequence::Paste, [this] { paste(); }));
    // Delete in the table clears; the action is for the menus.
    edit->addAction(make("clear", tr("消去\tDelete"), {}, [this] { clearSelection(); }));
    edit->addSeparator();
    edit->addAction(make("find", tr("停留所名の検索(&F)..."), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        // Selecting the old text lets the next search be typed straight over it.
        findEdit_->setFocus(Qt::ShortcutFocusReason);
        findEdit_->selectAll();
    }));
    QMenu* stops = menuBar()->addMenu(tr("停留所(&S)"));
    QAction* insert =
        make("insertStops", tr("挿入"), QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { insertStops(); });
    // setShortcuts replaces the single key given to make, so Ctrl+Plus has to be listed again. The
    // Shift variant serves keyboards where plus is a shifted key.
    insert->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
                          QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    QAction* insertRenumbered = make("insertStopsRenumbered", tr("挿入して整理券番号を振り直す"), {},
                                     [this] { insertStopsRenumbered(); });
    insertRenumbered->setToolTip(
        tr("新しい停留所に続きの整理券番号を付け、その先の整理券番号と運賃の列を1つずつ後ろへずらします"));
    QAction* append = make("appendStop", tr("末尾に追加"), {}, [this] { appendStop(); });
    QAction* remove =
        make("removeStops", tr("削除"), QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { removeStops(); });
    // The argument is the direction in rows: -1 towards the first stop, 1 towards the last.
    QAction* up = make("moveUp", tr("上へ"), QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveStops(-1); });
    QAction* down =
        make("moveDown", tr("下へ"), QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveStops(1); });
    QAction* dup =
        make("duplicateStops", tr("複製"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplicateStops(); });
    QAction* fill = make("fillFares", tr("運賃を規則で埋める..."), {}, [this] { fillFares(); });
    for (QAction* a : {insert, insertRenumbered, append, remove, up, down, dup})
        stops->addAction(a);
    stops->addSeparator();
    stops->addAction(fill);

    QToolBar* bar = addToolBar(tr("停留所"));
    bar->setObjectName(QStringLiteral("stopsBar"));
    bar->setMovable(false);
    // No action here is given an icon, so the buttons have to show their text.
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {insert, append, remove, up, down, dup})
        bar->addAction(a);
    bar->addSeparator();
    bar->addAction(fill);
    bar->addSeparator();
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    findEdit_ = new QLineEdit(bar);
    findEdit_->setObjectName(QStringLiteral("findStop"));
    findEdit_->setPlaceholderText(tr("停留所名を検索 (Ctrl+F)"));
    findEdit_->setClearButtonEnabled(true);
    findEdit_->setMaximumWidth(200);
    // When a stop is found the focus goes to the table, ready for editing; otherwise it stays in
    // the field so the text can be corrected.
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] {
        if (findStop(findEdit_->text())) view_->setFocus();
    });
    bar->addWidget(findEdit_);
    if (display_) {
        bar->addSeparator();
        bar->addAction(board);
    }
}
QMenu* RouteEditorWindow::makeCellMenu()
{
    auto* menu = new QMenu(this);
    // An empty string stands for a separator. The others must match the object names given in
    // buildActions, so an action renamed there has to be renamed here too.
    for (const char* name :
         {"cut", "copy", "paste", "", "insertStops", "insertStopsRenumbered", "removeStops", "", "clear"}) {
        if (!*name)
            menu->addSeparator();
        else
            menu->addAction(action(QString::fromLatin1(name)));
    }
    return menu;
}

// pos is in the viewport coordinates of from, as both indexAt and mapToGlobal below take it. from
// may be a table other than view_, yet its index is tested against view_'s selection, so the two
// must show the same model.
void RouteEditorWindow::showCellMenu(QWidget* from, const QPoint& pos)
{
    auto* part = qobject_cast<QTableView*>(from);
    if (!part) return;
    // A click outside the selection works on the cell clicked, as in a spreadsheet.
    const QModelIndex at = part->indexAt(pos);
    if (at.isValid() && !view_->selectionModel()->isSelected(at)) view_->setCurrentIndex(at);
    QMenu* menu = makeCellMenu();
    // popup returns at once with the menu still open, so it cannot be deleted here; closing it
    // does that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(part->viewport()->mapToGlobal(pos));
}

} // namespace yorne::editor
