// Turns a picture into the board's built-in face form: a 16-byte header
// ("YFACE" padded to 8 bytes, width and height as 32-bit little-endian
// numbers) and then the pixels as 32-bit RGB rows, so that the program shows
// the face straight from its resources without decoding a PNG at start.
//
//   faceraw IN.png OUT.face

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: faceraw IN.png OUT.face\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "faceraw: cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray bytes("YFACE\0\0\0", 8);
    uchar size[8];
    qToLittleEndian<quint32>(quint32(image.width()), size);
    qToLittleEndian<quint32>(quint32(image.height()), size + 4);
    bytes.append(reinterpret_cast<const char*>(size), 8);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "faceraw: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
