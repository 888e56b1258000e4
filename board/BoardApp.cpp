#include "board/BoardApp.h"

#include "audio/mdlSndAPI.h"
#include "board/BoardAccessible.h"
#include "board/BoardOfWindows.h"
#include "board/ConsoleState.h"
#include "board/FileDrop.h"
#include "board/Form1.h"
#include "board/FramePlacement.h"
#include "board/Route.h"
#include "board/RouteEditorLink.h"
#include "board/ViewSettings.h"
#include "board/frmCtl.h"
#include "board/mdlM_Tape.h"
#include "board/mdlSeiriken.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "settings/BoardFace.h"
#include "settings/OptionModel.h"
#include "settings/frmOption.h"
#include "settings/mdlIniIo.h"
#include "speech/SpeechEngine.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace yorne {

// Watches the whole program's paint events until each of the windows has
// painted once: a window covered by its children may get none of its own.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QList<QWidget*> windows, std::function<void()> work, int limitMs)
        : waiting_(std::move(windows)), work_(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
        limit_.setSingleShot(true);
        QObject::connect(&limit_, &QTimer::timeout, this, [this] { finish(); });
        limit_.start(limitMs);
    }
    ~FirstPaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isVisible() && waiting_.removeOne(widget->window()) && waiting_.isEmpty()) {
                // This paint is still being drawn; the picture is handed to
                // the window system when the drawing returns.
                QCoreApplication::instance()->removeEventFilter(this);
                QTimer::singleShot(0, this, [this] { finish(); });
            }
        }
        return false;
    }

private:
    void finish()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        limit_.stop();
        if (std::function<void()> work = std::exchange(work_, nullptr)) work();
    }

    QList<QWidget*> waiting_;
    std::function<void()> work_;
    QTimer limit_;
};

BoardApp::BoardApp(const Services& services, const QString& modelNumber, const QString& programDir)
    : services_(services), modelNumber_(modelNumber), programDir_(programDir),
      dataIo_(services.prompter, modelNumber),
      snd_(std::make_unique<mdlSndAPI>(modelNumber, services.mixer, services.audio, services.pause)),
      tape_(std::make_unique<mdlM_Tape>(*snd_, services.os, services.speech,
                                        [this] { return tapeSoundOptions(); })),
      options_(std::make_unique<OptionModel>()), board_(std::make_unique<BoardOfWindows>(*this)),
      consoleState_(std::make_unique<ConsoleState>()),
      route_(std::make_unique<Route>(*board_, *consoleState_, *options_, dataIo_, *snd_, services.prompter,
                                     services.clock, services.pause, modelNumber)),
      ini_(std::make_unique<mdlIniIo>(*board_, services.prompter, programDir, modelNumber))
{
}

void BoardApp::loadAnnouncements(const QString& folder, const QString& routeNumber)
{
    tape_->LoadTape(folderWithSeparator(folder), routeNumber);
}

bool BoardApp::tapeUsable() const
{
    return tape_->TapeUsable();
}

TapeSoundOptions BoardApp::tapeSoundOptions() const
{
    const Options& v = options_->values();
    TapeSoundOptions o;
    o.alwaysSound = OptionModel::chosen(v.preSoundAlways);
    o.alwaysFile = v.preSound;
    o.flagFiles = v.preSounds;
    o.syncValue = OptionModel::chosen(v.preSoundSync) ? -1 : 0;
    return o;
}

BoardApp::~BoardApp()
{
    firstPaint_.reset();
    fileDrop_.reset();
    routeEditor_.reset();
    ctl_.reset();
    option_.reset();
    form1_.reset();
}

QString BoardApp::versionNumber()
{
    return QStringLiteral("%1.%2.%3")
        .arg(YORNE_VERSION_MAJOR)
        .arg(YORNE_VERSION_MINOR)
        .arg(YORNE_VERSION_PATCH);
}

void BoardApp::setOptionDefaults()
{
    // First use of the options dialog: it is created hidden and its own
    // load runs now, giving every option the start-up value of the option
    // table (the automatic ticket numbers off, the three ticket colours).
    option_ = std::make_unique<frmOption>(services_.prompter, services_.clock, *options_);
    option_->setBoardFace(board_.get());
    form1_->setPicture(form1_->builtInPanel(0));
    form1_->setBuiltInPanel(2, form1_->builtInPanel(1));
    option_->SetProp();
}

void BoardApp::start()
{
    installBoardAccessibility();
    form1_ = std::make_unique<Form1>(services_.prompter, services_.clock, services_.pause);
    readBoardCellsBy(*form1_, *options_);
    // The console is loaded (not yet shown) as soon as anything refers to
    // it: the option defaults already run its backlight switch.
    ctl_ = std::make_unique<frmCtl>(*this);
    form1_->setConsole(ctl_.get());
    routeEditor_ = std::make_unique<RouteEditorLink>(*this);
    fileDrop_ = std::make_unique<FileDrop>(*this);
    fileDrop_->watch(form1_.get());
    fileDrop_->watch(ctl_.get());
    form1_->setMenuEntries([this](QMenu& menu) {
        fileDrop_->addMenuEntries(menu);
        routeEditor_->addMenuEntries(menu);
        QAction* autoRun = menu.addAction(QCoreApplication::translate("yorne::BoardApp", "自動運行...\tF9"));
        autoRun->setObjectName(QStringLiteral("openAutoRun"));
        QObject::connect(autoRun, &QAction::triggered, ctl_.get(), &frmCtl::openAutoRun);
    });
    ctl_->Form_Load();

    // Fare cells blank.
    for (int i = 1; i <= 12; ++i) {
        form1_->degit(i)->setDegitStyle(1);
        form1_->degit(i)->ResetDegit(false);
    }
    // Option defaults; the options dialog exists (hidden) from here on.
    setOptionDefaults();
    // The console, shown and brought to the top.
    ctl_->show();
    ctl_->raise();
    // Places: the board at the top left, the console at the bottom right.
    form1_->move(0, 0);
    ctl_->placeAtBottomRight();
    // Shape and repaint the board.
    form1_->applyShape();
    form1_->update();
    // The settings file restores the options, the places and the cell rules.
    ini_->LoadIni();
    // How the board was shown last time, kept apart from the settings file.
    const ViewSettings view = viewFile_.isEmpty() ? ViewSettings{} : ViewSettings::load(viewFile_);
    form1_->setZoom(view.zoom);
    // A place kept from another set of screens would leave the board where
    // nobody can reach it.
    form1_->move(placeWithinScreens(form1_->frameGeometry()));
    fileDrop_->setRecentRoutes(view.recentRoutes);
    // The board window itself appears once its load is complete.
    form1_->show();
    if (view.fullScreen) {
        form1_->setFullScreenShown(true);
        // The console stays in reach over the board that fills the screen.
        ctl_->raiseAboveBoard();
    }
}

void BoardApp::afterFirstPaint(std::function<void()> work, int limitMs)
{
    firstPaint_ = std::make_unique<FirstPaintWatch>(QList<QWidget*>{form1_.get(), ctl_.get()},
                                                    std::move(work), limitMs);
}

void BoardApp::shutdown()
{
    if (shutDown_) return;
    shutDown_ = true;
    form1_->chimei()->SetChimei(QString());
    ctl_->releaseKeyShapes();
    snd_->CloseAllSnd();
    tape_->ReleaseTape();
    ini_->SaveIni();
    if (!viewFile_.isEmpty()) {
        // The rest of the file (the automatic run's choices) stays as it is.
        ViewSettings view = ViewSettings::load(viewFile_);
        view.zoom = form1_->zoom();
        view.fullScreen = form1_->isFullScreenShown();
        view.recentRoutes = fileDrop_->recentRoutes();
        view.save(viewFile_);
    }
    // Every hold, wait and scroll still running further down the stack ends
    // now, so that the stack unwinds to the main loop, which then returns.
    services_.pause.endWaits();
    QCoreApplication::exit(0);
}

} // namespace yorne
