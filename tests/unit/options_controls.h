/*
 * Looks up the options dialog's child widgets by object name and hands them to tests as typed
 * pointers. controls() wraps a dialog; single controls then go through find(), and array elements
 * through at(), which puts the index into the name. all() and sounds() build whole arrays by
 * repeating that lookup for each index. A widget that is missing or of another class is reported
 * as a test failure and comes back as null, apart from index 2 of the sound arrays. Nothing is
 * cached, so each call searches the dialog again.
 */
#pragma once
// The options dialog's controls as tests reach them: found by their designed
// object names. An array accessor without an index gives every control of
// the designed array in index order.

#include "controls/M_Degit.h"
#include "settings/frmOption.h"
#include "widgets/ColourButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <gtest/gtest.h>

namespace yorne::test {

struct OptionControls {
    // Only a reference is kept, so the wrapper must not outlive the dialog. Being const does not
    // protect the controls: findChild() returns plain pointers through which tests change them.
    const frmOption& dialog;

    template <typename T> T* find(const QString& name) const
    {
        // The search covers all descendants and matches class and name together, so a control
        // nested in group boxes is found without naming its parents.
        T* control = dialog.findChild<T*>(name);
        // The failure is recorded but does not stop the test, so the caller still receives the
        // null pointer.
        if (!control) ADD_FAILURE() << "no options control " << name.toStdString();
        return control;
    }
    template <typename T> T* at(const char* name, int i) const
    {
        // The index is part of the object name: at<QLineEdit>("Text2", 1) looks for a line edit
        // called Text2(1).
        return find<T>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    }
    // N comes from the caller and is not checked against the dialog. Too large a count adds a
    // failure for each missing index, while too small a count leaves the later controls out
    // silently.
    template <typename T, size_t N> std::array<T*, N> all(const char* name) const
    {
        std::array<T*, N> controls{};
        for (size_t i = 0; i < N; ++i)
            controls[i] = at<T>(name, int(i));
        return controls;
    }
    // The sound arrays leave index 2 out: it reads as nullptr.
    template <typename T> T* sound(const char* name, int i) const
    {
        // Index 2 bypasses find(), so its absence adds no failure, though a control that did exist
        // there would still be returned. Any other index must exist.
        return i == 2 ? dialog.findChild<T*>(QStringLiteral("%1(2)").arg(QLatin1String(name)))
                      : at<T>(name, i);
    }
    // Slot 2 is kept as null so that a slot's position equals the index in the control's name.
    // Code that loops over the result has to skip or check that slot.
    template <typename T> std::array<T*, 11> sounds(const char* name) const
    {
        std::array<T*, 11> controls{};
        for (int i = 0; i < 11; ++i)
            controls[size_t(i)] = sound<T>(name, i);
        return controls;
    }
    // For each array below, the overload with an index gives one control and the one without gives
    // them all. An index beyond the array matches no object name, so it ends in a recorded failure
    // and null, not in a read past the end.
    QPushButton* Option1(int i) const { return at<QPushButton>("Option1", i); }
    std::array<QPushButton*, 6> Option1() const { return all<QPushButton, 6>("Option1"); }
    QGroupBox* Frame1(int i) const { return at<QGroupBox>("Frame1", i); }
    std::array<QGroupBox*, 6> Frame1() const { return all<QGroupBox, 6>("Frame1"); }
    QLineEdit* Text2(int i) const { return at<QLineEdit>("Text2", i); }
    std::array<QLineEdit*, 2> Text2() const { return all<QLineEdit, 2>("Text2"); }
    QPushButton* Command3(int i) const { return at<QPushButton>("Command3", i); }
    std::array<QPushButton*, 2> Command3() const { return all<QPushButton, 2>("Command3"); }
    QPushButton* Command10(int i) const { return at<QPushButton>("Command10", i); }
    std::array<QPushButton*, 2> Command10() const { return all<QPushButton, 2>("Command10"); }
    // Typed as ColourButton so that tests can call setColour(), which a plain QPushButton does not
    // have.
    ColourButton* Command5(int i) const { return at<ColourButton>("Command5", i); }
    std::array<ColourButton*, 3> Command5() const { return all<ColourButton, 3>("Command5"); }
    QRadioButton* Option3(int i) const { return at<QRadioButton>("Option3", i); }
    std::array<QRadioButton*, 8> Option3() const { return all<QRadioButton, 8>("Option3"); }
    QGroupBox* Frame6(int i) const { return at<QGroupBox>("Frame6", i); }
    std::array<QGroupBox*, 3> Frame6() const { return all<QGroupBox, 3>("Frame6"); }
    QLineEdit* txtSelectPanel(int i) const { return at<QLineEdit>("txtSelectPanel", i); }
    std::array<QLineEdit*, 3> txtSelectPanel() const { return all<QLineEdit, 3>("txtSelectPanel"); }
    QPushButton* Command6(int i) const { return at<QPushButton>("Command6", i); }
    std::array<QPushButton*, 3> Command6() const { return all<QPushButton, 3>("Command6"); }
    ColourButton* Command8(int i) const { return at<ColourButton>("Command8", i); }
    std::array<ColourButton*, 3> Command8() const { return all<ColourButton, 3>("Command8"); }
    QCheckBox* Check3(int i) const { return at<QCheckBox>("Check3", i); }
    std::array<QCheckBox*, 5> Check3() const { return all<QCheckBox, 5>("Check3"); }
    QComboBox* Combo4(int i) const { return at<QComboBox>("Combo4", i); }
    std::array<QComboBox*, 5> Combo4() const { return all<QComboBox, 5>("Combo4"); }
    ColourButton* Command9(int i) const { return at<ColourButton>("Command9", i); }
    std::array<ColourButton*, 2> Command9() const { return all<ColourButton, 2>("Command9"); }
    // Both sound arrays run from 0 to 10 and go through sound() and sounds(), so eleven slots hold
    // ten expected controls.
    QLineEdit* txtSelectSound(int i) const { return sound<QLineEdit>("txtSelectSound", i); }
    std::array<QLineEdit*, 11> txtSelectSound() const { return sounds<QLineEdit>("txtSelectSound"); }
    QPushButton* cmdSelectSound(int i) const { return sound<QPushButton>("cmdSelectSound", i); }
    std::array<QPushButton*, 11> cmdSelectSound() const { return sounds<QPushButton>("cmdSelectSound"); }
    // Option5 and Option1 are push buttons, while Option2, Option3, Option4, Option6 and Option7
    // are radio buttons. The class asked for has to fit the widget, or the lookup gives null.
    QPushButton* Option5(int i) const { return at<QPushButton>("Option5", i); }
    std::array<QPushButton*, 2> Option5() const { return all<QPushButton, 2>("Option5"); }
    QGroupBox* Frame2(int i) const { return at<QGroupBox>("Frame2", i); }
    std::array<QGroupBox*, 2> Frame2() const { return all<QGroupBox, 2>("Frame2"); }
    QRadioButton* Option6(int i) const { return at<QRadioButton>("Option6", i); }
    std::array<QRadioButton*, 2> Option6() const { return all<QRadioButton, 2>("Option6"); }
    QRadioButton* Option2(int i) const { return at<QRadioButton>("Option2", i); }
    std::array<QRadioButton*, 4> Option2() const { return all<QRadioButton, 4>("Option2"); }
    QRadioButton* Option7(int i) const { return at<QRadioButton>("Option7", i); }
    std::array<QRadioButton*, 2> Option7() const { return all<QRadioButton, 2>("Option7"); }
    QRadioButton* Option4(int i) const { return at<QRadioButton>("Option4", i); }
    std::array<QRadioButton*, 3> Option4() const { return all<QRadioButton, 3>("Option4"); }
    // Controls from here on have no index in their object name, so they go straight to find(). The
    // base name does not tell the two kinds apart: Check3 is an array, but Check1, Check2 and
    // Check4 are single.
    QCheckBox* Check1() const { return find<QCheckBox>(QStringLiteral("Check1")); }
    QGroupBox* Frame3() const { return find<QGroupBox>(QStringLiteral("Frame3")); }
    QComboBox* Combo2() const { return find<QComboBox>(QStringLiteral("Combo2")); }
    QCheckBox* Check2() const { return find<QCheckBox>(QStringLiteral("Check2")); }
    QLabel* Label12() const { return find<QLabel>(QStringLiteral("Label12")); }
    M_Degit* M_Degit1() const { return find<M_Degit>(QStringLiteral("M_Degit1")); }
    QComboBox* Combo3() const { return find<QComboBox>(QStringLiteral("Combo3")); }
    QCheckBox* Check4() const { return find<QCheckBox>(QStringLiteral("Check4")); }
    QComboBox* Combo1() const { return find<QComboBox>(QStringLiteral("Combo1")); }
    QCheckBox* chkUseSeiriPrev() const { return find<QCheckBox>(QStringLiteral("chkUseSeiriPrev")); }
    QGroupBox* Frame10() const { return find<QGroupBox>(QStringLiteral("Frame10")); }
    QLineEdit* txtSeiriPlgDir() const { return find<QLineEdit>(QStringLiteral("txtSeiriPlgDir")); }
    QPushButton* Command1() const { return find<QPushButton>(QStringLiteral("Command1")); }
    QPushButton* Command11() const { return find<QPushButton>(QStringLiteral("Command11")); }
    QListWidget* List1() const { return find<QListWidget>(QStringLiteral("List1")); }
    QPlainTextEdit* txtPlginComment() const
    {
        return find<QPlainTextEdit>(QStringLiteral("txtPlginComment"));
    }
    QGroupBox* Frame7() const { return find<QGroupBox>(QStringLiteral("Frame7")); }
    QLabel* Label10() const { return find<QLabel>(QStringLiteral("Label10")); }
    QPushButton* Command7() const { return find<QPushButton>(QStringLiteral("Command7")); }
    QPushButton* Command4() const { return find<QPushButton>(QStringLiteral("Command4")); }
};

// Overloads of the same name in speech_controls.h wrap the voice dialog and its editor; the
// argument's type picks the wrapper.
inline OptionControls controls(const frmOption& dialog)
{
    return OptionControls{dialog};
}

} // namespace yorne::test
