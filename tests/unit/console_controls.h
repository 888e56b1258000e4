/*
 * Gives tests typed access to the console's widgets through their object names, without the
 * console having to expose them. The accessors all go through find(), which searches afresh on
 * each call and stores nothing, and those for a control array put the index into the name.
 */
#pragma once
// The console's controls as tests reach them: found by their designed names.

#include "board/frmCtl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <gtest/gtest.h>

namespace yorne::test {

// Keeps only a reference, so it must not be used after the console it was made from is destroyed,
// for instance by a restart of the app.
struct ConsoleControls {
    frmCtl& console;

    template <typename T> T* find(const QString& name) const
    {
        // Searches nested children too and matches both name and class: a control of the right
        // name but another type counts as not found.
        T* control = console.findChild<T*>(name);
        // Marks the test as failed but doesn't stop it; the caller still receives null.
        if (!control) ADD_FAILURE() << "no console control " << name.toStdString();
        return control;
    }
    // Every control of a designed array, in index order.
    template <typename T, size_t N> std::array<T*, N> all(const char* name) const
    {
        // Starts as all null, so a control that isn't found leaves null in its own slot and the
        // others keep their index.
        std::array<T*, N> controls{};
        // With N = 3 and the name Command1 this looks up Command1(0), Command1(1) and Command1(2),
        // and reports each missing one separately.
        for (size_t i = 0; i < N; ++i)
            controls[i] = find<T>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        return controls;
    }

    // The index is part of the object name, brackets included: Frame1(2) finds the frame named
    // "Frame1(2)".
    QFrame* Frame1(int i) const { return find<QFrame>(QStringLiteral("Frame1(%1)").arg(i)); }
    QPushButton* CommandButton1(int i) const
    {
        return find<QPushButton>(QStringLiteral("CommandButton1(%1)").arg(i));
    }
    QLabel* Label9() const { return find<QLabel>(QStringLiteral("Label9")); }
    QLabel* Label2(int i) const { return find<QLabel>(QStringLiteral("Label2(%1)").arg(i)); }
    QPushButton* Command1(int i) const { return find<QPushButton>(QStringLiteral("Command1(%1)").arg(i)); }
    QListWidget* List2(int i) const { return find<QListWidget>(QStringLiteral("List2(%1)").arg(i)); }
    QListWidget* List3(int i) const { return find<QListWidget>(QStringLiteral("List3(%1)").arg(i)); }
    QLabel* lblListCaption(int i) const { return find<QLabel>(QStringLiteral("lblListCaption(%1)").arg(i)); }
    QPushButton* Command2(int i) const { return find<QPushButton>(QStringLiteral("Command2(%1)").arg(i)); }
    // A push button despite its name, as are Option4 and Check4; asking for a QCheckBox here would
    // find nothing. Check2 is a real check box.
    QPushButton* Check1() const { return find<QPushButton>(QStringLiteral("Check1")); }
    QGroupBox* Frame2() const { return find<QGroupBox>(QStringLiteral("Frame2")); }
    QPushButton* Option4(int i) const { return find<QPushButton>(QStringLiteral("Option4(%1)").arg(i)); }
    QGroupBox* grpM_Tape() const { return find<QGroupBox>(QStringLiteral("grpM_Tape")); }
    QPushButton* cmdTapeBack() const { return find<QPushButton>(QStringLiteral("cmdTapeBack")); }
    QPushButton* cmdTapeNext() const { return find<QPushButton>(QStringLiteral("cmdTapeNext")); }
    QPushButton* cmdTapeStop() const { return find<QPushButton>(QStringLiteral("cmdTapeStop")); }
    QPushButton* cmdTapeSet() const { return find<QPushButton>(QStringLiteral("cmdTapeSet")); }
    QFrame* Frame6() const { return find<QFrame>(QStringLiteral("Frame6")); }
    QScrollBar* HScroll1(int i) const { return find<QScrollBar>(QStringLiteral("HScroll1(%1)").arg(i)); }
    QLabel* Label1(int i) const { return find<QLabel>(QStringLiteral("Label1(%1)").arg(i)); }
    QLabel* Label3(int i) const { return find<QLabel>(QStringLiteral("Label3(%1)").arg(i)); }
    QCheckBox* Check2() const { return find<QCheckBox>(QStringLiteral("Check2")); }
    QPushButton* Check4() const { return find<QPushButton>(QStringLiteral("Check4")); }
    QLabel* Label4() const { return find<QLabel>(QStringLiteral("Label4")); }
    QLabel* picSeirikenPrev() const { return find<QLabel>(QStringLiteral("picSeirikenPrev")); }
    QComboBox* Combo1() const { return find<QComboBox>(QStringLiteral("Combo1")); }
    QMenu* MnuHide() const { return find<QMenu>(QStringLiteral("MnuHide")); }
    // Actions and menus are QObjects in the console's child tree, so the same search reaches them
    // although an action is no widget.
    QAction* MnuHideCopy() const { return find<QAction>(QStringLiteral("MnuHideCopy")); }
    QPushButton* Command4() const { return find<QPushButton>(QStringLiteral("Command4")); }
    QPushButton* Command8() const { return find<QPushButton>(QStringLiteral("Command8")); }
};

} // namespace yorne::test
