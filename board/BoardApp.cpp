#include "board/BoardApp.h"

#include "board/Form1.h"
#include "board/frmCtl.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "board/IniHostOfWindows.h"
#include "board/mdlSeiriken.h"
#include "settings/mdlIniIo.h"
#include "settings/BoardFace.h"
#include "settings/frmOption.h"
#include "sound/SpeechEngine.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QCoreApplication>

namespace yorne {

namespace {

// The board as the options see it: the board window's labels and cells,
// the console's backlight switch.
class BoardFaceOfWindows : public BoardFace {
public:
    explicit BoardFaceOfWindows(BoardApp& app) : app_(app) {}
    QLabel* lblSeiriNum(int i) override { return app_.form1().lblSeiriNum[size_t(i)]; }
    M_Degit* Degit(int i) override { return app_.form1().Degit[size_t(i)]; }
    M_Degit* TimeDegit(int i) override { return app_.form1().TimeDegit[size_t(i)]; }
    void setChimeiColours(uint32_t back, uint32_t fore) override
    {
        app_.form1().ChimeiCtl->setBackColor(back);
        app_.form1().ChimeiCtl->setForeColor(fore);
    }
    void setChimeiFont(int16_t fontMode, bool bold) override
    {
        app_.form1().ChimeiCtl->setFontMode(fontMode);
        app_.form1().ChimeiCtl->setFontBold(bold);
    }
    void SeirikenNumSet(int16_t style, int16_t zero) override
    {
        yorne::SeirikenNumSet(app_.form1().lblSeiriNum, style, zero);
    }
    int backlightButtonDown() const override { return app_.ctl().backlightButtonDown(); }
    void setPreviewSize(int w, int h) override
    {
        frmCtl& c = app_.ctl();
        c.picSeirikenPrev->resize(w, h);
        c.previewImage = QImage(w, h, QImage::Format_RGB32);
        c.previewImage.fill(Qt::white);
        c.picSeirikenPrev->setPixmap(QPixmap::fromImage(c.previewImage));
    }
    QComboBox* companyList() override { return app_.ctl().Combo1; }
    void Option4_Click(int16_t index) override { app_.ctl().Option4_Click(index); }

private:
    BoardApp& app_;
};

} // namespace

BoardApp::BoardApp(const Services& services, const QString& modelNumber, const QString& programDir)
    : services_(services), modelNumber_(modelNumber), programDir_(programDir),
      dataIo_(services.prompter, modelNumber),
      snd_(std::make_unique<mdlSndAPI>(modelNumber, services.mixer, services.audio, services.pause)),
      tape_(std::make_unique<mdlM_Tape>(*snd_, services.os, services.speech, [this] { return tapeSoundOptions(); })),
      face_(std::make_unique<BoardFaceOfWindows>(*this)), iniHost_(std::make_unique<IniHostOfWindows>(*this)),
      ini_(std::make_unique<mdlIniIo>(*iniHost_, services.prompter, programDir, modelNumber))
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
    const frmOption& opt = *option_;
    TapeSoundOptions o;
    o.alwaysSound = opt.Option2[2]->isChecked();
    o.alwaysFile = opt.txtSelectSound[3]->text();
    for (int i = 0; i < 3; ++i) o.flagFiles[size_t(i)] = opt.txtSelectSound[size_t(4 + i)]->text();
    o.syncValue = opt.Option7[0]->isChecked() ? -1 : 0;
    return o;
}

BoardApp::~BoardApp()
{
    ctl_.reset();
    option_.reset();
    form1_.reset();
}

QString BoardApp::versionNumber()
{
    return QStringLiteral("%1.%2.%3").arg(YORNE_VERSION_MAJOR).arg(YORNE_VERSION_MINOR).arg(YORNE_VERSION_PATCH);
}

void BoardApp::setOptionDefaults()
{
    // First use of the options dialog: it is created hidden and its own
    // load runs now.
    option_ = std::make_unique<frmOption>(services_.prompter, services_.clock);
    option_->setBoardFace(face_.get());
    frmOption& opt = *option_;
    opt.Check1->setChecked(false);
    opt.Command5[0]->setColour(0x00FFFFFF);
    opt.Command5[1]->setColour(0x00C0FFC0);
    opt.Command5[2]->setColour(0x0080C0FF);
    form1_->setPicture(form1_->imgRes[0]);
    form1_->imgRes[2] = form1_->imgRes[1];
    opt.SetProp();
}

void BoardApp::start()
{
    form1_ = std::make_unique<Form1>(services_.prompter, services_.clock, services_.pause);
    // The console is loaded (not yet shown) as soon as anything refers to
    // it: the option defaults already run its backlight switch.
    ctl_ = std::make_unique<frmCtl>(*this);
    form1_->setConsole(ctl_.get());
    ctl_->Form_Load();

    // 1. Fare cells blank.
    for (int i = 1; i <= 12; ++i) {
        form1_->Degit[i]->setDegitStyle(1);
        form1_->Degit[i]->ResetDegit(false);
    }
    // 2-3. Option defaults; the options dialog exists (hidden) from here on.
    setOptionDefaults();
    // 4-5. The console, shown and brought to the top.
    ctl_->show();
    ctl_->raise();
    // 6-7. Places.
    form1_->move(0, 0);
    ctl_->placeAtBottomRight();
    // 8-9. Shape and repaint the board.
    form1_->applyShape();
    form1_->update();
    // 10. The settings file restores the options, the places and the cell rules.
    ini_->LoadIni();
    // The board window itself appears once its load is complete.
    form1_->show();
}

void BoardApp::shutdown()
{
    if (shutDown_) return;
    shutDown_ = true;
    form1_->ChimeiCtl->SetChimei(QString());
    ctl_->releaseKeyShapes();
    snd_->CloseAllSnd();
    tape_->ReleaseTape();
    ini_->SaveIni();
    // Every hold, wait and scroll still running further down the stack ends
    // now, so that the stack unwinds to the main loop, which then returns.
    services_.pause.endWaits();
    QCoreApplication::exit(0);
}

} // namespace yorne
