#pragma once
// The user panel pictures of the backlight states: reading a file as a
// picture, keeping the last one of each state, and the texts of the errors.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

namespace yorne {

// A user panel picture read from a file: the picture, or the error number
// (53/75 not found or not accessible, 57 device error, 481 not a picture).
struct PanelLoad {
    QImage picture;
    int errorNumber = 0;
};
PanelLoad loadPanelPicture(const QString& path);

// The message of a panel picture that could not be shown, for its error number.
QString panelErrorMessage(int number);

class PanelPictures {
public:
    // The picture of the file for backlight state 0..2. A panel is decoded
    // again only when its file changed since the last load for this state.
    PanelLoad load(int16_t state, const QString& path);

private:
    struct Cached {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        QImage picture;
    };
    std::array<Cached, 3> cache_;
};

} // namespace yorne
