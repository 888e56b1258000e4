/*
 * Looks up child objects of a Form1 by object name and hands them to tests as typed pointers. The
 * accessors build a name, such as "Degit(3)" for index 3, and pass it to one shared lookup
 * template, which reports a control it can't find as a test failure.
 */
#pragma once
// The board window's controls as tests reach them: found by their designed names.

#include "board/Form1.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"

#include <QLabel>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>

namespace yorne::test {

struct BoardControls {
    Form1& board;

    // ADD_FAILURE does not end the test, so a wrong name or a wrong type T comes back as null.
    template <typename T> T* find(const QString& name) const
    {
        T* control = board.findChild<T*>(name);
        if (!control) ADD_FAILURE() << "no board control " << name.toStdString();
        return control;
    }

    M_Degit* Degit(int i) const { return find<M_Degit>(QStringLiteral("Degit(%1)").arg(i)); }
    QLabel* lblSeiriNum(int i) const { return find<QLabel>(QStringLiteral("lblSeiriNum(%1)").arg(i)); }
    // The whole label array, in index order.
    std::array<QLabel*, 13> lblSeiriNums() const
    {
        std::array<QLabel*, 13> labels{};
        for (int i = 0; i <= 12; ++i)
            labels[size_t(i)] = lblSeiriNum(i);
        return labels;
    }
    M_Degit* TimeDegit(int i) const { return find<M_Degit>(QStringLiteral("TimeDegit(%1)").arg(i)); }
    ChimeiCtl_B* ChimeiCtl() const { return find<ChimeiCtl_B>(QStringLiteral("ChimeiCtl")); }
    QTimer* Timer1() const { return find<QTimer>(QStringLiteral("Timer1")); }
};

} // namespace yorne::test
