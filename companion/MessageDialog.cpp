/*
 * Builds a modal dialog entirely in its constructor: an optional information icon beside
 * selectable text, above a centred OK button that closes it as accepted.
 */
#include "companion/MessageDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace yorne {

MessageDialog::MessageDialog(QWidget* parent, int32_t style, const QString& text) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    setModal(true);

    icon_ = new QLabel(this);
    if (style == 1) {
        const int side = this->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon_->setPixmap(
            this->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(side));
    } else {
        // A hidden widget takes no room in the layout, though the 12-pixel gap added after it
        // remains.
        icon_->hide();
    }
    icon_->setAlignment(Qt::AlignTop);

    QString lines = text;
    // CR LF must go before the lone CR: in the other order "a\r\nb" would become "a\n\nb" and show
    // a blank line.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text_ = new QLabel(lines, this);
    // Plain text: a maker's line with "<" or "&" must show as written.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->addWidget(icon_);
    body->addSpacing(12);
    body->addWidget(text_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok_);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
    // Keeps the dialog at its size hint, so it fits the text and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace yorne
