/*
 * Lets the user compose a fare rule and shows six fares it would give. The constructor builds the
 * widgets, connects them and then loads a starting rule through setRule; later edits run
 * showExample, which reads the rule back with rule() and asks RouteModel::ruleFare for the
 * amounts. The widgets hold the whole state, and the table's fares are not touched here.
 */
#include "editor/FareFillDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace yorne::editor {

FareFillDialog::FareFillDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("運賃を規則で埋める"));
    base_ = new QSpinBox(this);
    // The same bounds checkCell sets for a number cell.
    base_->setRange(-32768, 32767);
    base_->setSuffix(tr(" 円"));
    step_ = new QSpinBox(this);
    step_->setRange(-32768, 32767);
    step_->setSuffix(tr(" 円"));
    perStop_ = new QRadioButton(tr("停留所ごと"), this);
    perZone_ = new QRadioButton(tr("ゾーンごと："), this);
    zoneStops_ = new QSpinBox(this);
    zoneStops_->setRange(1, 300);
    zoneStops_->setSuffix(tr(" 停留所ずつ"));

    auto* unit = new QHBoxLayout;
    unit->addWidget(perStop_);
    unit->addWidget(perZone_);
    unit->addWidget(zoneStops_);
    unit->addStretch();

    auto* form = new QFormLayout;
    form->addRow(tr("基本運賃（乗った停留所での運賃）："), base_);
    form->addRow(tr("加算額："), step_);
    form->addRow(tr("加算の単位："), unit);

    auto* note =
        new QLabel(tr("運賃の三角形（整理券を取った停留所から先）のセルをすべて書き換えます。"
                      "\n10 円未満は四捨五入します。あとから手で直せます（元に戻すこともできます）。"),
                   this);
    example_ = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("埋める"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(example_);
    layout->addWidget(buttons);

    for (QSpinBox* box : {base_, step_})
        box->setMaximumWidth(140);
    for (QSpinBox* box : {base_, step_, zoneStops_})
        connect(box, &QSpinBox::valueChanged, this, &FareFillDialog::showExample);
    // Watching one button is enough: radio buttons with the same parent exclude each other, so
    // choosing perStop_ switches perZone_ off.
    connect(perZone_, &QRadioButton::toggled, this, [this](bool on) {
        zoneStops_->setEnabled(on);
        showExample();
    });
    // Must follow the creation of example_, which showExample writes to.
    setRule({160, 20, false, 3});
}

FareRule FareFillDialog::rule() const
{
    return {base_->value(), step_->value(), perZone_->isChecked(), zoneStops_->value()};
}

void FareFillDialog::setRule(const FareRule& rule)
{
    // A spin box clamps what it is given, so rule() can differ from the rule passed in: zoneStops
    // 0 becomes 1.
    base_->setValue(rule.base);
    step_->setValue(rule.step);
    (rule.perZone ? perZone_ : perStop_)->setChecked(true);
    zoneStops_->setValue(rule.zoneStops);
    // Set directly because toggled fires only on a change: perZone_ starts off, so a first
    // per-stop rule would leave the box enabled.
    zoneStops_->setEnabled(rule.perZone);
    showExample();
}

void FareFillDialog::showExample()
{
    const FareRule r = rule();
    QStringList parts;
    // d counts stops from boarding, so 0 to 5 are shown as stops 1 to 6.
    for (int d = 0; d <= 5; ++d)
        parts << tr("%1 番目 %2 円").arg(d + 1).arg(RouteModel::ruleFare(r, 0, d));
    example_->setText(tr("例（1 番目の停留所で乗った人）：") + parts.join(tr("、")));
}

} // namespace yorne::editor
