// panelgen OUTDIR
//
// Draws the board's two built-in panel pictures, off.png (numbers printed in
// white) and on1.png (numbers lit bright green), into OUTDIR. The face is
// drawn from the board's own geometry so that the fare cells and ticket-number
// labels of the board window sit exactly on the printed columns.

#include "companion/Units.h"
#include "core/ProgramLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QTextStream>

#include <algorithm>
#include <array>

namespace {

constexpr int kWidth = 579;
constexpr int kHeight = 284;
constexpr int kFrame = 17;
// The black face spans x 17..561 and y 17..266.
constexpr QRect kFace(kFrame, kFrame, kWidth - 2 * kFrame, kHeight - 2 * kFrame);
constexpr int kFaceCorner = 5;

// Printed white rules.
constexpr int kTopRule = 42; // two pixels: 42 and 43
constexpr int kMiddleRule = 96;
constexpr int kBottomRule = 153;
constexpr int kHeadingRule = 66;
constexpr std::array<int, 7> kVerticalRules = {172, 238, 303, 367, 368, 432, 497};

// The left heading ends and the six columns begin at the first vertical rule;
// column 6 is closed on the right by the frame.
constexpr int kGridLeft = kVerticalRules.front();

// Places of the fare cells and ticket-number labels on the board window (twips).
constexpr std::array<int, 6> kCellLeftTwips = {2655, 3630, 4605, 5580, 6555, 7530};
constexpr std::array<int, 2> kCellTopTwips = {975, 1830};
constexpr int kCellWidthTwips = 855;
constexpr int kCellHeightTwips = 435;
constexpr std::array<int, 6> kLabelLeftTwips = {2677, 3652, 4627, 5602, 6577, 7552};
constexpr std::array<int, 2> kLabelTopTwips = {630, 1470};
constexpr int kLabelWidthTwips = 810;
constexpr int kLabelHeightTwips = 315;

const QColor kInk(255, 255, 255);
const QColor kFaceBlack(0, 0, 0);
// Unlit segment window: a smoked filter that reads just off the face black.
const QColor kCellWindow(26, 26, 28);

const QString kHeadingFont = QStringLiteral("IPAGothic");
const QString kNumberFont = QStringLiteral("IPAPGothic");

QFont printFont(const QString& family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Prints text with its ink centred on (cx, cy), snapped to whole pixels so
// that the strokes stay crisp.
void printCentred(QPainter& p, const QFont& font, const QString& text, double cx, double cy,
                  const QColor& colour)
{
    const QRect ink = QFontMetrics(font).tightBoundingRect(text);
    const int x = qRound(cx - (ink.left() + ink.width() / 2.0));
    const int baseline = qRound(cy - (ink.top() + ink.height() / 2.0));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(x, baseline, text);
}

void drawFrame(QPainter& p)
{
    // Moulded bezel: a soft top-to-bottom sheen with a raised outer edge.
    QLinearGradient sheen(0, 0, 0, kHeight);
    sheen.setColorAt(0.0, QColor(218, 218, 216));
    sheen.setColorAt(0.5, QColor(206, 206, 204));
    sheen.setColorAt(1.0, QColor(192, 192, 190));
    p.fillRect(0, 0, kWidth, kHeight, QColor(156, 156, 154));
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 4, 4);
    p.fillPath(outer, sheen);

    // Light falls from the top left: highlight there, shadow at the bottom right.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(242, 242, 240));
    p.drawLine(3, 0, kWidth - 4, 0);
    p.drawLine(0, 3, 0, kHeight - 4);
    p.setPen(QColor(230, 230, 228));
    p.drawLine(2, 1, kWidth - 3, 1);
    p.drawLine(1, 2, 1, kHeight - 3);
    p.setPen(QColor(142, 142, 140));
    p.drawLine(3, kHeight - 1, kWidth - 4, kHeight - 1);
    p.drawLine(kWidth - 1, 3, kWidth - 1, kHeight - 4);
    p.setPen(QColor(168, 168, 166));
    p.drawLine(2, kHeight - 2, kWidth - 3, kHeight - 2);
    p.drawLine(kWidth - 2, 2, kWidth - 2, kHeight - 3);
}

void drawFace(QPainter& p)
{
    // The face sits recessed in the bezel: its lip is shaded at the top left
    // and catches the light at the bottom right. The split runs along the
    // diagonals through the face's top-right and bottom-left corners.
    const int l = kFace.left(), t = kFace.top(), r = kFace.right() + 1, b = kFace.bottom() + 1;
    const QPolygon upperLeft(
        {QPoint(l - 20, t - 20), QPoint(r + 20, t - 20), QPoint(r, t), QPoint(l, b), QPoint(l - 20, b + 20)});
    struct Lip {
        int offset;
        QColor shade;
        QColor light;
    };
    const std::array<Lip, 3> lips = {{{3, QColor(184, 184, 182), QColor(222, 222, 220)},
                                      {2, QColor(158, 158, 156), QColor(232, 232, 230)},
                                      {1, QColor(132, 132, 130), QColor(240, 240, 238)}}};
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const Lip& lip : lips) {
        QPainterPath ring;
        const QRectF outside = QRectF(kFace).adjusted(-lip.offset, -lip.offset, lip.offset, lip.offset);
        ring.addRoundedRect(outside, kFaceCorner + lip.offset, kFaceCorner + lip.offset);
        p.save();
        p.setClipRegion(QRegion(upperLeft));
        p.fillPath(ring, lip.shade);
        p.setClipRegion(QRegion(0, 0, kWidth, kHeight).subtracted(QRegion(upperLeft)));
        p.fillPath(ring, lip.light);
        p.restore();
    }
    QPainterPath face;
    face.addRoundedRect(QRectF(kFace), kFaceCorner, kFaceCorner);
    p.fillPath(face, kFaceBlack);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void drawRules(QPainter& p)
{
    const int faceRight = kFace.right();
    p.fillRect(QRect(QPoint(kFace.left(), kTopRule), QPoint(faceRight, kTopRule + 1)), kInk);
    p.fillRect(QRect(QPoint(kFace.left(), kBottomRule), QPoint(faceRight, kBottomRule)), kInk);
    p.fillRect(QRect(QPoint(kGridLeft, kMiddleRule), QPoint(faceRight, kMiddleRule)), kInk);
    p.fillRect(QRect(QPoint(kFace.left(), kHeadingRule), QPoint(kGridLeft, kHeadingRule)), kInk);
    for (int x : kVerticalRules)
        p.fillRect(QRect(QPoint(x, kTopRule), QPoint(x, kBottomRule)), kInk);
}

void drawCellWindows(QPainter& p)
{
    for (int top : kCellTopTwips)
        for (int left : kCellLeftTwips)
            p.fillRect(yorne::twipsRect(left, top, kCellWidthTwips, kCellHeightTwips), kCellWindow);
}

void drawHeadings(QPainter& p)
{
    const double headingCentreX = (kFace.left() + kGridLeft) / 2.0;

    QFont small = printFont(kHeadingFont, 18, false);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    printCentred(p, small, QStringLiteral("整理券番号→"), headingCentreX + 0.5,
                 (kTopRule + 2 + kHeadingRule) / 2.0, kInk);

    QFont large = printFont(kHeadingFont, 62, true);
    large.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    printCentred(p, large, QStringLiteral("運賃"), headingCentreX + 1.5,
                 (kHeadingRule + 1 + kBottomRule) / 2.0, kInk);
}

void drawNumbers(QPainter& p, const QColor& colour)
{
    const QFont font = printFont(kNumberFont, 21, true);
    // Each number sits where its ticket-number label lies over it, kept clear
    // of the rule above and of the cell window below.
    const std::array<int, 2> rowTop = {kTopRule + 2, kMiddleRule + 1};
    for (int row = 0; row < 2; ++row) {
        const QRect label0 =
            yorne::twipsRect(kLabelLeftTwips[0], kLabelTopTwips[row], kLabelWidthTwips, kLabelHeightTwips);
        const int cellTop = yorne::twipsToPx(kCellTopTwips[row]);
        const double cy =
            (std::max(rowTop[row], label0.top()) + std::min(cellTop, label0.bottom() + 1)) / 2.0;
        for (int col = 0; col < 6; ++col) {
            const QRect label = yorne::twipsRect(kLabelLeftTwips[col], kLabelTopTwips[row], kLabelWidthTwips,
                                                 kLabelHeightTwips);
            printCentred(p, font, QString::number(row * 6 + col + 1), label.left() + label.width() / 2.0, cy,
                         colour);
        }
    }
}

QImage drawPanel(const QColor& numberColour)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kFaceBlack);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    drawFrame(p);
    drawFace(p);
    drawCellWindows(p);
    drawRules(p);
    drawHeadings(p);
    drawNumbers(p, numberColour);
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    yorne::installProgramTranslation(app);
    QTextStream err(stderr);
    if (argc != 2) {
        err << QCoreApplication::translate("panelgen", "使い方: panelgen 出力フォルダー") << "\n";
        return 2;
    }
    // Without the Japanese fonts the headings would silently fall back to
    // another face; refuse rather than embed a wrong picture.
    for (const QString& family : {kHeadingFont, kNumberFont}) {
        if (!QFontDatabase::hasFamily(family)) {
            err << QCoreApplication::translate("panelgen",
                                               "panelgen: フォント %1 がインストールされていません")
                       .arg(family)
                << "\n";
            return 1;
        }
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        err << QCoreApplication::translate("panelgen", "panelgen: %1 を作れません").arg(out.path()) << "\n";
        return 1;
    }
    struct Panel {
        const char* file;
        QColor numbers;
    };
    const std::array<Panel, 2> panels = {
        {{"off.png", QColor(255, 255, 255)}, {"on1.png", QColor(0, 255, 206)}}};
    for (const Panel& panel : panels) {
        const QString path = out.filePath(QString::fromLatin1(panel.file));
        if (!drawPanel(panel.numbers).save(path, "PNG")) {
            err << QCoreApplication::translate("panelgen", "panelgen: %1 に書き込めません").arg(path) << "\n";
            return 1;
        }
    }
    return 0;
}
