#pragma once
// The program's own message dialog: a multi-line text (lines ended by CR LF
// or LF) with an OK button.

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;

namespace yorne {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    // Style 1 gives the information look; any other style shows no icon.
    MessageDialog(QWidget* parent, int32_t style, const QString& text);

    QLabel* textLabel() const { return text_; }
    QLabel* iconLabel() const { return icon_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* text_ = nullptr;
    QLabel* icon_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace yorne
