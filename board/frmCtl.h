#pragma once
// The driver's console (集中操作盤): route and section entry, stepping,
// display clear, backlight, announcements, ticket preview, settings and
// version.

#include "board/PanelPictures.h"
#include "board/Route.h"

#include <QDateTime>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QMenu;
class QTimer;

namespace yorne {

class AutoRunWindow;
class BoardApp;
class ConsoleKeys;
class FramePlacement;
class Form1;
struct IniValues;
struct FareRow;
struct BacklightLook;

class frmCtl : public QWidget {
    Q_OBJECT
public:
    explicit frmCtl(BoardApp& app);
    ~frmCtl() override;

    // Client area: 5295 x 2595 twips; 5385 / 9000 twips wide with the
    // ticket preview closed / open.
    static constexpr int kClientWidthTwips = 5295;
    static constexpr int kClientHeightTwips = 2595;

    // The ticket preview's persistent image.
    const QImage& previewImage() const { return previewImage_; }
    // The entry frame last sent behind the other: 0 or 1.
    int16_t rearEntryFrame() const;

    // The console's own load: board title, key shapes.
    void Form_Load();

    // Handlers.
    void CommandButton1_Click(int index);
    void List2_Click(int index);
    void List3_Click(int index);
    void Frame1_DblClick(int index);
    void Command1_Click(int index); // "リセット": 0 from the lists, 1 from the keypad
    void SetRoute(bool fromLists);
    void Command2_Click(int index); // 0 "データ戻し", 1 "データ送り"
    void StepData(int direction);
    void Check1_Click();
    void Check4_Click();
    void cmdTapeNext_Click();
    void cmdTapeBack_Click();
    void cmdTapeStop_Click();
    void cmdTapeSet_Click();
    // Puts one row of the fare table on the board. Fails with the error's
    // description when the rendering ended early on it.
    Result<> DispData(int16_t row);
    // The date printed on the ticket: today's, the one kept at route
    // setting, or the fixed one, by the options.
    QString ticketDateText() const;
    void Command4_Click();
    // The ticket preview: right click offers the copy menu; the copy puts
    // the preview's image on the clipboard.
    void picSeirikenPrev_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MnuHideCopy_Click();
    // The ticket preview's area and image, in pixels, as the plug-in asks.
    void setPreviewSize(int width, int height);
    // The preview's company list: the ticket plug-in's names appended (the
    // choice stays as it was), or every name removed.
    void addCompanies(const QString& pluginPath);
    void clearCompanies();
    // The parts of the panel that its state enables, the late-night switch,
    // and the ticket preview of one stop, for the route.
    void setPartEnabled(RouteBoard::Part part, bool enabled);
    bool lateNight() const;
    void showTicket(const FareRow& data, const QString& date, int16_t row);
    // Draws the stop's ticket into the preview when the preview is in use.
    void drawTicketPreview(const FareRow& data, const QString& date, int16_t row);
    // Copy the console's settings values (entry frame to panel place) out
    // of and back into the controls; SetCtrlDataInfo fails with the error
    // and the value's error number when a control refuses a value.
    void GetCtrlDataInfo(IniValues& values) const;
    Result<> SetCtrlDataInfo(const IniValues& values);
    void Command8_Click();
    void HScroll1_Change(int index);
    void Option4_Click(int16_t index);
    // The switch's work for a state, with what the options make of it.
    void applyBacklight(int16_t index, const BacklightLook& look);
    int backlightButtonDown() const;

    // The automatic run's window (F9, or the board's menu), made on first use.
    void openAutoRun();
    AutoRunWindow* autoRunWindow() const { return autoRun_; }

    // The text of the version dialog.
    QString versionText() const;

    // Moves the window so that its outer frame lies at the screen's
    // bottom-right corner.
    void placeAtBottomRight();
    // Moves the window so that its outer frame's top-left lies at place
    // (pixels), also when the frame is not known yet.
    void moveFrameTo(const QPoint& place, bool bottomRight = false);
    // Brings the console in front of the board and gives it the focus, also
    // once the window system has put a board that fills the screen on top.
    void raiseAboveBoard();

    // The twelve key shapes, released at shutdown.
    const std::array<QRegion, 12>& keyShapes() const { return keyShapes_; }
    void releaseKeyShapes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createKeypadFrame();
    void createListFrame();
    void createSwitches();
    void createScrollFrame();
    void createPreviewArea();
    void connectHandlers();
    // The console's state drawn by the controls, and the driver's changes
    // of the controls written into it.
    void connectState();
    // The entry frame the state sends to the back lies under the other.
    void stackEntryFrames();
    void nameControls();
    void reportPanelError(int number);
    PanelPictures panels_;

    BoardApp& app_;
    std::array<QRegion, 12> keyShapes_;
    FramePlacement* placement_;
    ConsoleKeys* keys_ = nullptr; // the commands from the keyboard
    AutoRunWindow* autoRun_ = nullptr;
    QButtonGroup* backlightGroup_ = nullptr;
    QImage previewImage_;

    // Controls, under their designed names; each also carries its designed
    // name as its object name, such as "Command2(1)".
    std::array<QFrame*, 2> Frame1{};
    std::array<QPushButton*, 12> CommandButton1{};
    QLabel* Label9 = nullptr;
    std::array<QLabel*, 3> Label2{};
    std::array<QPushButton*, 2> Command1{};
    std::array<QListWidget*, 5> List2{};
    std::array<QListWidget*, 3> List3{};
    std::array<QLabel*, 3> lblListCaption{};
    std::array<QPushButton*, 2> Command2{};
    QPushButton* Check1 = nullptr; // "表示消去", a latching push button
    QGroupBox* Frame2 = nullptr;
    std::array<QPushButton*, 3> Option4{};
    QGroupBox* grpM_Tape = nullptr;
    QPushButton* cmdTapeBack = nullptr;
    QPushButton* cmdTapeNext = nullptr;
    QPushButton* cmdTapeStop = nullptr;
    QPushButton* cmdTapeSet = nullptr;
    QFrame* Frame6 = nullptr;
    std::array<QScrollBar*, 2> HScroll1{};
    std::array<QLabel*, 2> Label1{};
    std::array<QLabel*, 2> Label3{};
    QCheckBox* Check2 = nullptr;   // "深夜料金"
    QPushButton* Check4 = nullptr; // ">>"
    QLabel* Label4 = nullptr;
    QLabel* picSeirikenPrev = nullptr;
    QComboBox* Combo1 = nullptr;
    QMenu* MnuHide = nullptr;
    QAction* MnuHideCopy = nullptr;
    QPushButton* Command4 = nullptr; // "設定..."
    QPushButton* Command8 = nullptr; // "ﾊﾞｰｼﾞｮﾝ"
};

} // namespace yorne
