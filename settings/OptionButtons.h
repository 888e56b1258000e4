#pragma once
// The options dialog's own kinds of button: an option button whose long
// caption wraps, and a graphical latching push button.

#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace yorne {

// An option button whose long caption wraps onto as many lines as it needs;
// text() stays the caption as designed.
class WrapRadioButton : public QRadioButton {
public:
    WrapRadioButton(const QString& text, QWidget* parent);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override { return QSize(240, heightForWidth(240)); }
    QSize minimumSizeHint() const override { return QSize(120, heightForWidth(120)); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStyleOptionButton optionFor(int w) const;
};

// A graphical latching button: a push button that stays down while chosen,
// its caption wrapped onto the lines it needs.
class LatchButton : public QPushButton {
public:
    LatchButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace yorne
