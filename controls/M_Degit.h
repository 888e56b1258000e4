#pragma once
// A seven-segment digit cell of a few digit positions: a row of unlit "8"s
// with the value drawn right-aligned over it in the lit colour.

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

namespace yorne {
class Prompter;

class M_Degit : public QWidget {
    Q_OBJECT
public:
    explicit M_Degit(QWidget* parent = nullptr, Prompter* prompter = nullptr);

    // Properties. Colours are 0x00BBGGRR. Every write notifies
    // propertyChanged(name) with the property's own name.
    uint32_t BaseForeColor() const { return baseForeColor_; }
    void setBaseForeColor(uint32_t colour);
    uint32_t DegitForeColor() const { return degitForeColor_; }
    void setDegitForeColor(uint32_t colour);
    int16_t FillZero() const { return fillZero_; }
    void setFillZero(int16_t v);
    int16_t ZeroMode() const { return zeroMode_; }
    void setZeroMode(int16_t v);
    int16_t Shift() const { return shift_; }
    void setShift(int16_t v);
    int16_t Keta() const { return keta_; }
    void setKeta(int16_t v);
    int16_t DegitSize() const { return degitSize_; }
    void setDegitSize(int16_t v);
    int16_t DegitStyle() const { return degitStyle_; }
    void setDegitStyle(int16_t v);
    // A number (integer or real) or a text; read back as written.
    QVariant Value() const { return value_; }
    void setValue(const QVariant& v);
    bool UserSet() const { return userSet_; }
    void setUserSet(bool v);
    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t colour);
    // BackColor, BaseForeColor and DegitForeColor at once (background,
    // unlit and lit segments), notified in that order and drawn once.
    void setColours(uint32_t back, uint32_t unlit, uint32_t lit);

    // Opens the cell's set-up dialog and applies its answers; returns the
    // dialog's result (1 = accepted).
    int32_t ShowSetDlg();
    // true: every segment lit; false: blank (only the unlit row).
    void ResetDegit(bool nMode);

    // Saved form: only values that differ from their defaults are written.
    QVariantMap saveProperties() const;
    void loadProperties(const QVariantMap& bag);

    // The back buffer as last drawn.
    const QImage& backBuffer() const { return buffer_; }
    // The characters lit as last drawn, without the unlit positions around
    // them; empty for a blank cell.
    QString shownText() const { return shown_.trimmed(); }

signals:
    void propertyChanged(const QString& name);
    void DblClick();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void DrawDegit(const QVariant& value, uint32_t unlit, uint32_t lit);
    void redraw();
    // Tells a screen reader that the characters shown have changed.
    void notifyShownChange();
    void resizeForSize();
    // The back buffer follows the widget's size, keeping what was drawn.
    void syncBufferSize();

    Prompter* prompter_ = nullptr;
    uint32_t baseForeColor_ = 0x969696;
    uint32_t degitForeColor_ = 0x72D2F8;
    int16_t fillZero_ = 0;
    int16_t zeroMode_ = 0;
    int16_t shift_ = 0;
    int16_t keta_ = 4;
    int16_t degitSize_ = 0;
    int16_t degitStyle_ = 0;
    QVariant value_ = QVariant::fromValue<int16_t>(0);
    bool userSet_ = true;
    uint32_t backColor_ = 0x808080;
    QImage buffer_;
    QString shown_; // the last Keta characters as drawn, blanks included

    // The digit font of one style and size, with the glyphs and advances of
    // the ASCII characters. Made once per style and size in the process and
    // shared by every cell that draws with it.
    struct DigitFace {
        int16_t style = -1;
        int16_t size = -1;
        QFont font;
        QRawFont raw;
        int ascent = 0;
        quint32 glyphs[128] = {};
        int advances[128] = {}; // -1 where the font has no glyph
    };
    static DigitFace makeDigitFace(int16_t style, int16_t size);
    const DigitFace& digitFace();
    const DigitFace* face_ = nullptr;
};

} // namespace yorne
