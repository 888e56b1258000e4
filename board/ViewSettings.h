#pragma once
// How the board was last shown: its zoom factor and whether it filled the
// screen. Kept in a small file of its own in the user's config folder
// ("view.ini"), apart from the board's settings file, whose layout is fixed.

#include "board/RecentRoutes.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace yorne {

// The automatic run's choices, kept from one run of the program to the next.
struct AutoRunSettings {
    int speed = 1;                 // one of AutoRun::kSpeeds
    int announceDelaySeconds = 10; // 0..3600
    int intervalSeconds = 60;      // 1..86400, for a route without times
    bool fromTime = false;         // started at a time entered, not from the current stop
    friend bool operator==(const AutoRunSettings&, const AutoRunSettings&) = default;
};

struct ViewSettings {
    ViewSettings(int zoom = 1, bool fullScreen = false, AutoRunSettings autoRun = {},
                 std::vector<RecentRoute> recentRoutes = {})
        : zoom(zoom), fullScreen(fullScreen), autoRun(autoRun), recentRoutes(std::move(recentRoutes))
    {
    }
    int zoom = 1;                            // 1..4
    bool fullScreen = false;                 // shown over the whole screen
    AutoRunSettings autoRun;                 // written only when not the defaults
    std::vector<RecentRoute> recentRoutes{}; // newest first

    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;

    // The file in the board's config folder (ConfigStore).
    static QString defaultFile();

    // The settings in a file's text; a missing, unreadable or broken entry
    // keeps its default (1x, in a window).
    static ViewSettings fromText(const QByteArray& text);
    QByteArray toText() const;

    // Reads the file (its first kMaxFileBytes); a missing or unreadable one
    // gives the defaults.
    static ViewSettings load(const QString& file);
    // Replaces the file whole (its folder is made when missing); false when
    // it could not be written.
    bool save(const QString& file) const;

    static constexpr qint64 kMaxFileBytes = 4096;
};

} // namespace yorne
