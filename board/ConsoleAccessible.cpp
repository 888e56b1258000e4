// The console's controls as a screen reader names them. A control whose
// caption says what it does keeps its caption as its name; the others are
// named here, in the console's own words.

#include "board/BoardAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

namespace yorne {

namespace {

// Both members point at string literals, so the tables can be constexpr. name holds the source
// text, not its translation.
struct ControlName {
    const char* control; // designed name
    const char* name;
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the literal as it is;
// the lookup happens in nameConsoleControls. The context given here has to match the one used
// there, or the lookup misses and the source text is used. A scroll bar and the label beside it
// carry the same name, as Label3(0) and HScroll1(0) do.
constexpr ControlName kNames[] = {
    {"Frame1(0)", QT_TRANSLATE_NOOP("ConsoleAccessible", "系統・区間の選択")},
    {"Frame1(1)", QT_TRANSLATE_NOOP("ConsoleAccessible", "系統・区間の入力")},
    {"Label9", QT_TRANSLATE_NOOP("ConsoleAccessible", "系統・区間表示")},
    {"List2(0)", QT_TRANSLATE_NOOP("ConsoleAccessible", "系統 左から1桁目")},
    {"List2(1)", QT_TRANSLATE_NOOP("ConsoleAccessible", "系統 左から2桁目")},
    {"List2(2)", QT_TRANSLATE_NOOP("ConsoleAccessible", "系統 左から3桁目")},
    {"List2(3)", QT_TRANSLATE_NOOP("ConsoleAccessible", "系統 左から4桁目")},
    {"List2(4)", QT_TRANSLATE_NOOP("ConsoleAccessible", "系統 左から5桁目")},
    {"List3(0)", QT_TRANSLATE_NOOP("ConsoleAccessible", "区間 左から1桁目")},
    {"List3(1)", QT_TRANSLATE_NOOP("ConsoleAccessible", "区間 左から2桁目")},
    {"List3(2)", QT_TRANSLATE_NOOP("ConsoleAccessible", "区間 左から3桁目")},
    {"Option4(0)", QT_TRANSLATE_NOOP("ConsoleAccessible", "バックライト OFF")},
    {"Option4(1)", QT_TRANSLATE_NOOP("ConsoleAccessible", "バックライト ON1")},
    {"Option4(2)", QT_TRANSLATE_NOOP("ConsoleAccessible", "バックライト ON2")},
    {"cmdTapeBack", QT_TRANSLATE_NOOP("ConsoleAccessible", "放送 戻し")},
    {"cmdTapeNext", QT_TRANSLATE_NOOP("ConsoleAccessible", "放送 送り")},
    {"cmdTapeStop", QT_TRANSLATE_NOOP("ConsoleAccessible", "放送 停止")},
    {"cmdTapeSet", QT_TRANSLATE_NOOP("ConsoleAccessible", "音声合成の調整")},
    {"Frame6", QT_TRANSLATE_NOOP("ConsoleAccessible", "スクロールと深夜料金")},
    {"Label3(0)", QT_TRANSLATE_NOOP("ConsoleAccessible", "スクロール速度")},
    {"Label3(1)", QT_TRANSLATE_NOOP("ConsoleAccessible", "スクロール間隔")},
    {"HScroll1(0)", QT_TRANSLATE_NOOP("ConsoleAccessible", "スクロール速度")},
    {"HScroll1(1)", QT_TRANSLATE_NOOP("ConsoleAccessible", "スクロール間隔")},
    {"Check4", QT_TRANSLATE_NOOP("ConsoleAccessible", "整理券プレビュー")},
    {"picSeirikenPrev", QT_TRANSLATE_NOOP("ConsoleAccessible", "整理券プレビューの画像")},
    {"Combo1", QT_TRANSLATE_NOOP("ConsoleAccessible", "会社名")},
    {"Command4", QT_TRANSLATE_NOOP("ConsoleAccessible", "設定")},
    {"Command8", QT_TRANSLATE_NOOP("ConsoleAccessible", "バージョン")},
};

// Labels that show a value, with what the value is.
constexpr ControlName kReadouts[] = {
    {"Label2(0)", QT_TRANSLATE_NOOP("ConsoleAccessible", "系統")},
    {"Label2(2)", QT_TRANSLATE_NOOP("ConsoleAccessible", "区間")},
    {"Label1(0)", QT_TRANSLATE_NOOP("ConsoleAccessible", "スクロール速度の値")},
    {"Label1(1)", QT_TRANSLATE_NOOP("ConsoleAccessible", "スクロール間隔の値")},
};

} // namespace

// Call this once the console's controls exist and have their object names, since they are looked
// up at that moment. The translated texts are stored in the widgets, so a translator installed
// later changes nothing until this runs again.
void nameConsoleControls(QWidget& console)
{
    // findChild searches all levels, so controls inside the frames are found too. An entry with no
    // matching widget is skipped silently, which means a renamed control just loses its name here.
    for (const ControlName& c : kNames)
        if (auto* control = console.findChild<QWidget*>(QLatin1String(c.control)))
            control->setAccessibleName(QCoreApplication::translate("ConsoleAccessible", c.name));
    // These labels' own text is the value, so the name is handed over as a caption rather than set
    // as the accessible name, which would stand in for the text. Only a QLabel matches.
    for (const ControlName& c : kReadouts)
        if (auto* label = console.findChild<QLabel*>(QLatin1String(c.control)))
            setReadoutCaption(*label, QCoreApplication::translate("ConsoleAccessible", c.name));
    // The company list's drop-down list.
    if (auto* companies = console.findChild<QComboBox*>(QStringLiteral("Combo1")))
        companies->view()->setAccessibleName(
            QCoreApplication::translate("ConsoleAccessible", "会社名の一覧"));
}

} // namespace yorne
