#pragma once
// A push button whose caption wraps onto further lines when it does not fit,
// as the console's narrow buttons ("データ送り") need.

#include <QPushButton>

namespace yorne {

class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace yorne
