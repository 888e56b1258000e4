/*
 * Builds a modal dialog for three settings of a digit cell and hands the choices back through
 * getters. The constructor keeps the incoming values and fills the widgets from them; the getters
 * then decide, setting by setting, between the widget and the incoming value. That decision rests
 * on the checked button for the zero rule and on two touched flags for the spin boxes, so the
 * order in which the constructor fills and connects them matters.
 */
#include "companion/CellSetupDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace yorne {

namespace {

// What each zero rule does with the empty text, 0 and -1.
constexpr const char* kZeroModeTexts[4] = {
    "0：空欄と 0 は表示しない（-1 はそのまま表示）",
    "1：空欄と 0 は「0」と表示する（-1 はそのまま表示）",
    "2：0 は表示せず、-1 を「0」と表示する（空欄はそのまま）",
    "3：空欄・0・-1 をすべて「0」と表示する",
};

} // namespace

CellSetupDialog::CellSetupDialog(QWidget* parent, int16_t keta, int16_t zeroMode, int16_t shift,
                                 int16_t fillZero)
    : QDialog(parent), zeroModeIn_(zeroMode), shiftIn_(shift), fillZeroIn_(fillZero)
{
    setWindowTitle(QStringLiteral("表示設定"));
    setModal(true);
    // At least one position, so the shift range below cannot run backwards: keta 0 gives 0 to 0,
    // keta 5 gives 0 to 4.
    const int digits = std::max<int>(keta, 1);

    auto* zeroBox = new QGroupBox(QStringLiteral("ゼロの表示（空欄・0・-1 の扱い）"), this);
    auto* zeroLayout = new QVBoxLayout(zeroBox);
    zeroModeGroup_ = new QButtonGroup(this);
    for (int mode = 0; mode < 4; ++mode) {
        auto* button = new QRadioButton(QString::fromUtf8(kZeroModeTexts[mode]), zeroBox);
        zeroModeButtons_[size_t(mode)] = button;
        // The explicit id equals the rule number, which lets zeroMode() return checkedId()
        // directly.
        zeroModeGroup_->addButton(button, mode);
        zeroLayout->addWidget(button);
    }
    // A rule the dialog does not know selects nothing.
    if (zeroMode >= 0 && zeroMode < 4) zeroModeButtons_[size_t(zeroMode)]->setChecked(true);

    shiftBox_ = new QSpinBox(this);
    shiftBox_->setRange(0, digits - 1);
    // setValue clamps to the range: a shift of 7 with keta 5 shows as 4, yet shift() returns 7
    // until the box changes.
    shiftBox_->setValue(shift);
    fillZeroBox_ = new QSpinBox(this);
    fillZeroBox_->setRange(0, std::max<int>(keta, 0));
    fillZeroBox_->setValue(fillZero);
    // Connected after both boxes are filled. Any earlier, the initial setValue could raise the
    // flags, and a clamped value would replace the incoming one.
    connect(shiftBox_, &QSpinBox::valueChanged, this, [this] { shiftTouched_ = true; });
    connect(fillZeroBox_, &QSpinBox::valueChanged, this, [this] { fillZeroTouched_ = true; });

    auto* numbers = new QFormLayout;
    auto* shiftRow = new QHBoxLayout;
    shiftRow->addWidget(shiftBox_);
    shiftRow->addWidget(new QLabel(QStringLiteral("桁（表示を左へずらす桁数）"), this));
    shiftRow->addStretch();
    auto* fillRow = new QHBoxLayout;
    fillRow->addWidget(fillZeroBox_);
    fillRow->addWidget(new QLabel(QStringLiteral("桁（先頭を 0 で埋める桁数。0 = ゼロ埋めなし）"), this));
    fillRow->addStretch();
    numbers->addRow(QStringLiteral("シフト："), shiftRow);
    numbers->addRow(QStringLiteral("ゼロ埋め："), fillRow);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton()->setText(QStringLiteral("OK"));
    cancelButton()->setText(QStringLiteral("キャンセル"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("表示桁数：%1 桁").arg(keta), this));
    layout->addWidget(zeroBox);
    layout->addLayout(numbers);
    layout->addWidget(buttons_);
    // Done last, because the size hint covers only what the layout holds by then.
    setFixedSize(sizeHint());
}

int16_t CellSetupDialog::zeroMode() const
{
    // checkedId() is -1 while no button is checked, as after an unknown incoming rule.
    const int chosen = zeroModeGroup_->checkedId();
    return chosen >= 0 ? int16_t(chosen) : zeroModeIn_;
}

int16_t CellSetupDialog::shift() const
{
    return shiftTouched_ ? int16_t(shiftBox_->value()) : shiftIn_;
}

int16_t CellSetupDialog::fillZero() const
{
    return fillZeroTouched_ ? int16_t(fillZeroBox_->value()) : fillZeroIn_;
}

QPushButton* CellSetupDialog::okButton() const
{
    return buttons_->button(QDialogButtonBox::Ok);
}

QPushButton* CellSetupDialog::cancelButton() const
{
    return buttons_->button(QDialogButtonBox::Cancel);
}

} // namespace yorne
