// Renders the program's SVG icon as square PNG files for the desktop's icon
// theme: iconrender ICON.svg OUTPUT_DIR SIZE... writes OUTPUT_DIR/SIZE.png.
// Runs at build time without a display.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    // Built before the argument check because Qt takes its own options, such as -platform, out of
    // argc and argv.
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: iconrender ICON.svg OUTPUT_DIR SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "iconrender: %s is not a picture this renderer reads\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // Creates the folder itself with its parents; one that already exists counts as success.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "iconrender: cannot make the folder %s\n", argv[2]);
        return 1;
    }
    // Sizes are checked one at a time, so "16 32 x" writes 16.png and 32.png before the run ends
    // with 2.
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "iconrender: %s is not a size from 1 to 1024\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; without this, the parts the picture leaves bare
        // would show garbage.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, size, size));
        // The painter has to let go of the image before it is saved.
        painter.end();
        const QString file = out.filePath(QString::number(size) + QStringLiteral(".png"));
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "iconrender: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
