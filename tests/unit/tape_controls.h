#pragma once
// The console's announcement group wired to the announcement module the way
// the console wires it: the group's caption and enabled state and the
// buttons' enabled state follow the module's signals.

#include "board/mdlM_Tape.h"

#include <QGroupBox>
#include <QList>
#include <QPushButton>
#include <QWidget>
#include <map>

namespace yorne::test {

// The group, its buttons, and the window that owns the engine's dialog.
struct TapeControls {
    QGroupBox* grpM_Tape = nullptr;
    QPushButton* cmdTapeBack = nullptr;
    QPushButton* cmdTapeNext = nullptr;
    QPushButton* cmdTapeStop = nullptr;
    QPushButton* cmdTapeSet = nullptr;
    QWidget* owner = nullptr;
};

class TapeWiring {
public:
    // Connects the module's signals to the controls and starts the module;
    // a second start of the same module replaces the links of the first.
    void start(mdlM_Tape& tape, const TapeControls& controls)
    {
        QList<QMetaObject::Connection>& links = links_[&tape];
        for (const QMetaObject::Connection& link : links)
            QObject::disconnect(link);
        links.clear();
        if (QGroupBox* g = controls.grpM_Tape) {
            links << QObject::connect(&tape, &mdlM_Tape::groupCaptionChanged, g, &QGroupBox::setTitle);
            links << QObject::connect(&tape, &mdlM_Tape::groupEnabledChanged, g, &QWidget::setEnabled);
        }
        for (QPushButton* b :
             {controls.cmdTapeBack, controls.cmdTapeNext, controls.cmdTapeStop, controls.cmdTapeSet})
            if (b)
                links << QObject::connect(&tape, &mdlM_Tape::buttonsEnabledChanged, b, &QWidget::setEnabled);
        tape.InitTape(controls.owner);
    }

private:
    // By module: a module started again drops only its own links.
    std::map<const mdlM_Tape*, QList<QMetaObject::Connection>> links_;
};

} // namespace yorne::test
