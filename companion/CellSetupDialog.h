#pragma once
// The digit cell's set-up dialog: the zero rule, the shift and the zero fill
// of a cell of `keta` digit positions.

#include <QDialog>
#include <array>
#include <cstdint>

class QButtonGroup;
class QDialogButtonBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace yorne {

class CellSetupDialog : public QDialog {
    Q_OBJECT
public:
    CellSetupDialog(QWidget* parent, int16_t keta, int16_t zeroMode, int16_t shift, int16_t fillZero);

    // The values to hand back. One the user did not touch comes back as it
    // came in, even when it lies outside what the dialog can show.
    int16_t zeroMode() const;
    int16_t shift() const;
    int16_t fillZero() const;

    QRadioButton* zeroModeButton(int mode) const { return zeroModeButtons_.at(size_t(mode)); }
    QSpinBox* shiftBox() const { return shiftBox_; }
    QSpinBox* fillZeroBox() const { return fillZeroBox_; }
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;

private:
    int16_t zeroModeIn_;
    int16_t shiftIn_;
    int16_t fillZeroIn_;
    bool shiftTouched_ = false;
    bool fillZeroTouched_ = false;
    std::array<QRadioButton*, 4> zeroModeButtons_{};
    QButtonGroup* zeroModeGroup_ = nullptr;
    QSpinBox* shiftBox_ = nullptr;
    QSpinBox* fillZeroBox_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace yorne
