#pragma once
// The small dialog that fills the fare triangle from a rule: a base fare
// plus a step for every stop or every zone between boarding and alighting.

#include "editor/RouteModel.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QSpinBox;

namespace yorne::editor {

class FareFillDialog : public QDialog {
    Q_OBJECT
public:
    explicit FareFillDialog(QWidget* parent = nullptr);
    FareRule rule() const;
    void setRule(const FareRule& rule);

private:
    void showExample();

    QSpinBox* base_ = nullptr;
    QSpinBox* step_ = nullptr;
    QRadioButton* perStop_ = nullptr;
    QRadioButton* perZone_ = nullptr;
    QSpinBox* zoneStops_ = nullptr;
    QLabel* example_ = nullptr;
};

} // namespace yorne::editor
