#pragma once
// The application object: owns the modules and the three windows, and
// runs the start-up and shutdown of the board. Every test builds a fresh
// one with fake services.

#include "board/DataIo.h"
#include "companion/Services.h"

#include <QString>
#include <functional>
#include <memory>

namespace yorne {

class Form1;
class frmCtl;
class frmOption;
class OptionModel;
class Mixer;
class AudioSink;
class mdlSndAPI;
class BoardOfWindows;
class Route;
class ConsoleState;
class mdlM_Tape;
class SpeechEngineFactory;
class mdlIniIo;
class RouteEditorLink;
class FirstPaintWatch;
class FileDrop;

struct Services {
    Prompter& prompter;
    Clock& clock;
    Pause& pause;
    OsInfo& os;
    Mixer& mixer;                // where sounds and speech are summed
    AudioSink& audio;            // where the mixed samples go
    SpeechEngineFactory& speech; // creates the announcements' speech engine
};

class BoardApp {
public:
    // modelNumber: the executable's base name; programDir: its folder.
    BoardApp(const Services& services, const QString& modelNumber, const QString& programDir);
    ~BoardApp();
    BoardApp(const BoardApp&) = delete;
    BoardApp& operator=(const BoardApp&) = delete;

    // The file that keeps how the board is shown (zoom, full screen) from
    // one run to the next; none (the default) shows it at 1x in a window and
    // keeps nothing. Set before start().
    void setViewSettingsFile(const QString& file) { viewFile_ = file; }
    const QString& viewSettingsFile() const { return viewFile_; }

    // The board window's load, then showing the board.
    void start();

    // Runs work once, in a turn of the event loop after both windows have
    // painted their first picture (so that the picture reaches the screen
    // first), or after limitMs if one of them does not paint (minimised, on
    // a screen that is off). Call after start().
    void afterFirstPaint(std::function<void()> work, int limitMs = kFirstPaintLimitMs);
    static constexpr int kFirstPaintLimitMs = 2000;

    // The orderly end after the quit question was answered Yes.
    void shutdown();
    bool hasShutDown() const { return shutDown_; }

    const Services& services() const { return services_; }
    Prompter& prompter() const { return services_.prompter; }
    Clock& clock() const { return services_.clock; }
    Pause& pause() const { return services_.pause; }
    const QString& modelNumber() const { return modelNumber_; }
    const QString& programDir() const { return programDir_; }

    DataIo& dataIo() { return dataIo_; }
    mdlSndAPI& snd() { return *snd_; }

    mdlM_Tape& tape() { return *tape_; }
    // Reads the route's announcement file from the folder.
    void loadAnnouncements(const QString& folder, const QString& routeNumber);
    // Whether the speech engine could be created.
    bool tapeUsable() const;
    Form1& form1() const { return *form1_; }
    frmCtl& ctl() const { return *ctl_; }
    frmOption& option() const { return *option_; }
    // The user options, read by name wherever the board acts on them.
    OptionModel& options() const { return *options_; }
    // What the driver has set on the console besides the route.
    ConsoleState& consoleState() const { return *consoleState_; }
    // The route on display.
    Route& route() const { return *route_; }
    mdlIniIo& ini() const { return *ini_; }
    // The route editor, opened from the board's context menu.
    RouteEditorLink& routeEditor() const { return *routeEditor_; }
    // Files dropped on the board or the console, the command line's file and
    // the recently used routes.
    FileDrop& fileDrop() const { return *fileDrop_; }

    // The board model's version, 4.0.0.
    static QString versionNumber();

private:
    void setOptionDefaults();
    struct TapeSoundOptions tapeSoundOptions() const;

    Services services_;
    QString modelNumber_;
    QString programDir_;
    DataIo dataIo_;
    std::unique_ptr<mdlSndAPI> snd_;
    std::unique_ptr<mdlM_Tape> tape_;
    std::unique_ptr<OptionModel> options_;
    std::unique_ptr<BoardOfWindows> board_;
    std::unique_ptr<ConsoleState> consoleState_;
    std::unique_ptr<Route> route_;
    std::unique_ptr<mdlIniIo> ini_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<frmOption> option_;
    std::unique_ptr<frmCtl> ctl_;
    QString viewFile_;
    std::unique_ptr<RouteEditorLink> routeEditor_;
    std::unique_ptr<FileDrop> fileDrop_;
    std::unique_ptr<FirstPaintWatch> firstPaint_;
    bool shutDown_ = false;
};

} // namespace yorne
