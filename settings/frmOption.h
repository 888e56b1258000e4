#pragma once
// The options dialog. Its controls edit the option model, the one store of
// the user options (OptionModel), and show every value written to it; the
// settings file copies the options out of the model and back in, and
// SetProp carries the visual ones to the board.

#include "companion/Services.h"
#include "core/Result.h"
#include "settings/BoardFace.h"
#include "settings/OptionTable.h"
#include "widgets/ColourButton.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace yorne {

class M_Degit;
class OptionModel;
struct IniValues;

class frmOption : public QDialog {
    Q_OBJECT
public:
    // Construction is the dialog's load: lists filled, defaults in place.
    // The controls edit `model`, or a model of the dialog's own.
    frmOption(Prompter& prompter, Clock& clock, OptionModel& model, QWidget* parent = nullptr);
    frmOption(Prompter& prompter, Clock& clock, QWidget* parent = nullptr);
    ~frmOption() override;

    // The options the controls edit.
    OptionModel& model() const { return *model_; }

    void setBoardFace(BoardFace* board) { board_ = board; }

    // Carries the visual options to the board (nothing happens without a
    // board face).
    void SetProp();
    // Folder picker; the argument is not used. Empty text on cancel.
    QString GetPathString(const QString& strDefPath);
    // Colour picker on the button's face colour; a confirmed choice becomes
    // the face colour.
    void GetBtnColor(ColourButton* objBtn);
    // Fills the ticket-number style list and selects entry 0.
    void AddComboItem();

    // Loads the ticket plug-in's information: capability lines, remarks,
    // preview size and company names. Non-zero on success.
    int32_t SetPlgin(const QString& strFileName);

    // Copy the settings values of the options (the fare-data folder to the
    // fixed ticket date) out of and back into the controls. SetOptionInfo
    // fails with the error and its number when a control refuses a value;
    // what was applied before stays.
    void GetOptionInfo(IniValues& values) const;
    Result<> SetOptionInfo(const IniValues& values);

    // The custom colours offered by every colour picker of the run.
    CustomColours& customColours() { return customColours_; }

    // The indexes of Option3 in the order of their groups and settings
    // values: the whole panel, then the (built-in, user panel) pair of OFF,
    // ON1 and ON2.
    static constexpr std::array<int, 8> kOption3Order{0, 1, 7, 6, 3, 2, 4, 5};

public slots:
    void Option1_Click(int16_t Index);
    void Option5_Click(int16_t Index);
    void Check1_Click();
    void Check3_Click(int16_t Index);
    void chkUseSeiriPrev_Click();
    void Option3_Click(int16_t Index);
    void cmdSelectSound_Click(int16_t Index);
    void Command6_Click(int16_t Index);
    void Command3_Click(int16_t Index);
    void Command10_Click(int16_t Index);
    void Command5_Click(int16_t Index);
    void Command8_Click(int16_t Index);
    void Command9_Click(int16_t Index);
    void Command7_Click();
    void Command4_Click();
    void Command1_Click();  // choose a ticket plug-in
    void Command11_Click(); // clear the ticket plug-in

    // Escape and the window's close request do not leave the dialog: OK is
    // the only way out.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmOption(Prompter& prompter, Clock& clock, std::unique_ptr<OptionModel> own, OptionModel* model,
              QWidget* parent);
    void Form_Load();
    void bindModel();
    void buildFrame();
    void buildPage0(QGroupBox* page);
    void buildPage1(QGroupBox* page);
    void buildPage2(QGroupBox* page);
    void buildPage3(QGroupBox* page);
    void buildPage4(QGroupBox* page);
    void buildPage5(QGroupBox* page);
    void nameControls();
    void connectHandlers();
    void fillLists();
    void setDefaults();

    Prompter& prompter_;
    Clock& clock_;
    BoardFace* board_ = nullptr;
    CustomColours customColours_{};
    std::unique_ptr<OptionModel> ownModel_;
    OptionModel* model_;
    // Shows option n in its control, by n (1..kOptionValueCount).
    std::array<std::function<void()>, kOptionValueCount + 1> showOption_{};

    // The controls, under their designed names; tests and the binding find
    // them by those names as object names.
    // Page 0: fare data and broadcast data.
    std::array<QLineEdit*, 2> Text2{};
    std::array<QPushButton*, 2> Command3{};  // folder pickers
    std::array<QPushButton*, 2> Command10{}; // open in the file explorer

    // Page 1: panels and ticket-number display.
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<ColourButton*, 3> Command5{};
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check2 = nullptr;
    // Four groups: the whole panel, then the (built-in, user panel) pair of
    // OFF, ON1 and ON2, in kOption3Order.
    std::array<QRadioButton*, 8> Option3{};
    std::array<QGroupBox*, 3> Frame6{}; // OFF, ON1, ON2
    std::array<QLineEdit*, 3> txtSelectPanel{};
    std::array<QPushButton*, 3> Command6{};
    QLabel* Label12 = nullptr;

    // Page 2: digital parts and info digits.
    std::array<ColourButton*, 3> Command8{};
    M_Degit* M_Degit1 = nullptr;
    std::array<QCheckBox*, 5> Check3{};
    std::array<QComboBox*, 5> Combo4{};

    // Page 3: stop-name settings (its page button stays disabled).
    std::array<ColourButton*, 2> Command9{};
    QComboBox* Combo3 = nullptr;
    QCheckBox* Check4 = nullptr;

    // Page 4: sounds. Index 2 is not a control of this dialog (nullptr).
    std::array<QLineEdit*, 11> txtSelectSound{};
    std::array<QPushButton*, 11> cmdSelectSound{};
    std::array<QPushButton*, 2> Option5{}; // sub-page buttons, not saved
    std::array<QGroupBox*, 2> Frame2{};    // 0 pre-announcement, 1 stepping
    std::array<QRadioButton*, 2> Option6{};
    std::array<QRadioButton*, 4> Option2{}; // groups (0, 1) and (2, 3)
    QComboBox* Combo1 = nullptr;
    std::array<QRadioButton*, 2> Option7{};

    // Page 5: ticket preview.
    QCheckBox* chkUseSeiriPrev = nullptr;
    QGroupBox* Frame10 = nullptr;
    QLineEdit* txtSeiriPlgDir = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command11 = nullptr;
    QListWidget* List1 = nullptr;
    QPlainTextEdit* txtPlginComment = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QRadioButton*, 3> Option4{}; // ticket date, not the console's
    QLabel* Label10 = nullptr;
    QPushButton* Command7 = nullptr;

    // The frame and the page buttons.
    std::array<QPushButton*, 6> Option1{};
    std::array<QGroupBox*, 6> Frame1{};
    QPushButton* Command4 = nullptr;
};

} // namespace yorne
