#pragma once
// How the board was last shown: its zoom factor and whether it filled the
// screen. Kept in a small file of its own in the user's config folder
// ("view.ini"), apart from the board's settings file, whose layout is fixed.

#include "board/RecentRoutes.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace yorne {

struct ViewSettings {
    int zoom = 1;                            // 1..4
    bool fullScreen = false;                 // shown over the whole screen
    std::vector<RecentRoute> recentRoutes{}; // newest first

    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;

    // The file in the user's config folder.
    static QString defaultFile();

    // The settings in a file's text; a missing, unreadable or broken entry
    // keeps its default (1x, in a window).
    static ViewSettings fromText(const QByteArray& text);
    QByteArray toText() const;

    // Reads the file; a missing or unreadable one gives the defaults.
    static ViewSettings load(const QString& file);
    // Replaces the file whole (its folder is made when missing); false when
    // it could not be written.
    bool save(const QString& file) const;
};

} // namespace yorne
