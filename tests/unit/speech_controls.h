/*
 * Finds the voice dialog's controls, and the table, models and notes of its dictionary editor, by
 * object name for tests. findControl() does the lookups and records a failure for a miss, except
 * for the route's model, which may be absent. SpeechControls covers the dialog and its
 * dictionary() wraps the editor inside it; the controls() overloads start from either one. The
 * wrappers hold only references, so they must not outlive what they wrap.
 */
#pragma once
// The voice dialog's controls and its reading dictionary's parts as tests
// reach them: found by their object names.

#include "speech/ReadingDictionaryEditor.h"
#include "speech/ReadingTableModel.h"
#include "speech/SpeechSettingsDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace yorne::test {

template <typename T> T* findControl(const QObject& in, const char* name)
{
    // Class and name must both match, so a widget with the right name but another class counts as
    // missing.
    T* control = in.findChild<T*>(QLatin1String(name));
    if (!control) ADD_FAILURE() << "no control " << name;
    return control;
}

struct ReadingEditorControls {
    ReadingDictionaryEditor& editor;

    // The model is no widget, which is why findControl() takes any QObject to search in.
    ReadingTableModel* model() const { return findControl<ReadingTableModel>(editor, "entries"); }
    QTableView* table() const { return findControl<QTableView>(editor, "entryTable"); }
    QPushButton* addButton() const { return findControl<QPushButton>(editor, "addButton"); }
    QPushButton* removeButton() const { return findControl<QPushButton>(editor, "removeButton"); }
    // A search from the dialog also reaches the editor's children, so this name has to differ from
    // the dialog's own sampleButton.
    QPushButton* sampleButton() const { return findControl<QPushButton>(editor, "readingSampleButton"); }
    QLabel* badLinesNote() const { return findControl<QLabel>(editor, "badLinesNote"); }
    QListWidget* badLines() const { return findControl<QListWidget>(editor, "badLines"); }
    QTabWidget* tabs() const { return findControl<QTabWidget>(editor, "dictionaryTabs"); }
    // The route's dictionary: nullptr when there is none.
    ReadingTableModel* routeModel() const { return editor.findChild<ReadingTableModel*>("routeEntries"); }
    // Looked up strictly, like routeBadLines: its absence fails the test even where routeModel()
    // rightly gives null.
    QLabel* routeNote() const { return findControl<QLabel>(editor, "routeNote"); }
    QListWidget* routeBadLines() const { return findControl<QListWidget>(editor, "routeBadLines"); }
};

struct SpeechControls {
    SpeechSettingsDialog& dialog;

    QComboBox* voiceList() const { return findControl<QComboBox>(dialog, "voiceList"); }
    QComboBox* dictionaryList() const { return findControl<QComboBox>(dialog, "dictionaryList"); }
    QSlider* rateSlider() const { return findControl<QSlider>(dialog, "rateSlider"); }
    QSlider* pitchSlider() const { return findControl<QSlider>(dialog, "pitchSlider"); }
    QSlider* volumeSlider() const { return findControl<QSlider>(dialog, "volumeSlider"); }
    QDoubleSpinBox* commaPauseBox() const { return findControl<QDoubleSpinBox>(dialog, "commaPauseBox"); }
    QDoubleSpinBox* sentencePauseBox() const
    {
        return findControl<QDoubleSpinBox>(dialog, "sentencePauseBox");
    }
    QDoubleSpinBox* linePauseBox() const { return findControl<QDoubleSpinBox>(dialog, "linePauseBox"); }
    QLineEdit* sentence() const { return findControl<QLineEdit>(dialog, "sentence"); }
    QPushButton* sampleButton() const { return findControl<QPushButton>(dialog, "sampleButton"); }
    QLabel* status() const { return findControl<QLabel>(dialog, "status"); }
    QPushButton* okButton() const { return findControl<QPushButton>(dialog, "okButton"); }
    QPushButton* cancelButton() const { return findControl<QPushButton>(dialog, "cancelButton"); }
    // The reading dictionary's table, as an editor and by its parts.
    ReadingDictionaryEditor& editor() const
    {
        // Returns a reference, so the dialog must contain an editor named dictionary; the caller
        // gets no null to check.
        return *findControl<ReadingDictionaryEditor>(dialog, "dictionary");
    }
    ReadingEditorControls dictionary() const { return {editor()}; }
};

inline SpeechControls controls(SpeechSettingsDialog& dialog)
{
    return {dialog};
}
// Serves an editor tested on its own, with no dialog around it.
inline ReadingEditorControls controls(ReadingDictionaryEditor& editor)
{
    return {editor};
}

} // namespace yorne::test
