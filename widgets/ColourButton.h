#pragma once
// A push button whose face shows a colour (0x00BBGGRR): the colour pickers'
// buttons of the options dialog hold their option value as this colour.

#include <QPushButton>
#include <cstdint>

namespace yorne {

class ColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourButton(uint32_t colour = 0, QWidget* parent = nullptr);

    uint32_t colour() const { return colour_; }
    // Only the low 24 bits are a colour; the rest is dropped.
    void setColour(uint32_t colour);

    QSize sizeHint() const override;

signals:
    void colourChanged(uint32_t colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    uint32_t colour_;
};

} // namespace yorne
