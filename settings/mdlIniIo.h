#pragma once
// The settings file: read once at start-up and applied to the controls and
// the board, written once at the orderly end of a run.

#include "companion/Services.h"
#include "core/Result.h"
#include "core/SafeSave.h"
#include "settings/IniValues.h"

#include <QString>
#include <QVariant>
#include <cstdint>

class QWidget;

namespace yorne {

class frmOption;

// What the settings file needs of the windows: the fare and clock cells, the
// stop-name display, the options dialog, and the copying of the console's
// and the board window's values. Only values cross it, the dialog aside; the
// board implements it.
class IniHost {
public:
    virtual ~IniHost() = default;

    virtual frmOption& option() = 0;
    // Fare cell Degit(i), 1..12: its ZeroMode, Shift and FillZero, and its
    // Value.
    virtual DegitSet cellSettings(int i) = 0;
    virtual void setCellSettings(int i, const DegitSet& settings) = 0;
    virtual void setDegitValue(int i, const QVariant& value) = 0;
    // The fare cells Degit(1..12) and the clock cells TimeDegit(0..1):
    // background, unlit and lit segment colours (0x00BBGGRR).
    virtual void setDigitColours(uint32_t back, uint32_t unlit, uint32_t lit) = 0;
    // Stop-name display: BackColor and ForeColor (0x00BBGGRR).
    virtual void setChimeiColours(uint32_t back, uint32_t fore) = 0;
    // Values 62 to 68. SetCtrlDataInfo fails with the error and its number
    // when a control refuses a value; what was applied before stays.
    virtual void GetCtrlDataInfo(IniValues& values) = 0;
    virtual Result<> SetCtrlDataInfo(const IniValues& values) = 0;
    // Values 69 and 70, twips.
    virtual void GetFormInfo(int32_t& left, int32_t& top) = 0;
    virtual void SetFormInfo(int32_t left, int32_t top) = 0;
    // The window that owns the error messages.
    virtual QWidget* messageOwner() = 0;
};

// Error numbers of the settings file's own failure reporting.
enum IniError : int {
    kIniBadArgument = 5,     // a text that the file cannot hold
    kIniOverflow = 6,        // a value too large for its control
    kIniDeviceError = 57,    // reading or writing broke off
    kIniDiskFull = 61,       // the disk has no room for the file
    kIniAccessError = 75,    // the file cannot be opened
    kIniNoSuchElement = 340, // an index the control array does not have
    kIniBadValue = 380,      // a value that a control refuses
};
QString iniErrorDescription(int number);
// The name of settings value `number` (one of the 17 texts) in a message.
QString iniTextName(int number);

class mdlIniIo {
public:
    // modelNumber names the file; programDir is the executable's folder.
    // configDir is where the file lives when programDir cannot be written.
    mdlIniIo(IniHost& host, Prompter& prompter, const QString& programDir, const QString& modelNumber,
             const QString& configDir = defaultConfigDir());

    // The user's configuration folder of this program.
    static QString defaultConfigDir();

    // Collects every setting and writes the file. A failure is shown; the
    // previous file then stays as it was. A text the file cannot hold is
    // written empty, the previous file is kept beside as ".bak" and one
    // message names the texts that were left out.
    void SaveIni();
    // Removes what interrupted saves left beside the file, then reads the
    // file and applies it. A missing file changes nothing and shows nothing;
    // any other failure is shown and stops the applying.
    void LoadIni();

    // The file beside the executable: folder, separator, model number, ".in4".
    QString fileName() const;
    // The same name in the configuration folder.
    QString configFileName() const;
    // Where the file is written: beside the executable while that folder is
    // writable, else in the configuration folder.
    QString savePath() const;
    // Where the file is read from: the file at savePath() when it exists,
    // else the one at the other place when that exists, else empty.
    QString loadPath() const;

    // The system calls through which the file is written; tests make them fail.
    void setFileSystemCalls(FileSystemCalls& calls) { calls_ = &calls; }

    // The settings variables, as last read or collected.
    IniValues values;

    // Of the last LoadIni: the value during which a short file ended (0 for
    // a complete file), and whether it failed (a missing file is no failure).
    int loadEndedInValue() const { return loadEndedInValue_; }
    bool loadFailed() const { return loadFailed_; }

private:
    bool programDirWritable() const;
    Result<> applyLoaded();
    bool writeFile(const QString& path, const QByteArray& bytes);
    QString keepPreviousFile(const QString& newPath);
    void removeStaleTemporaryFiles();
    void showError(int number, const QString& description, bool withModule);

    IniHost& host_;
    Prompter& prompter_;
    QString programDir_;
    QString modelNumber_;
    QString configDir_;
    FileSystemCalls* calls_ = &FileSystemCalls::system();
    QString loadedFrom_;
    int loadEndedInValue_ = 0;
    bool loadFailed_ = false;
};

} // namespace yorne
