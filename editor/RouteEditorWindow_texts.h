#pragma once
// Texts of the route editor's window that its source files share.

#include <QCoreApplication>
#include <QString>

namespace yorne::editor {

// Read when shown, after the translation of the program's texts is installed.
inline QString editorTitle()
{
    return QCoreApplication::translate("yorne::editor::RouteEditorWindow", "路線データの編集");
}
inline QString findsByNumberNote()
{
    return QCoreApplication::translate(
        "yorne::editor::RouteEditorWindow",
        "盤面は運賃データのフォルダから「系統番号.hy3」（例：12.hy3）を系統番号で探します。");
}

} // namespace yorne::editor
