/*
 * Saves the settings of the board, its twelve cells and the options dialog to one .in4 file per
 * model number, and loads them again. Saving collects everything into values, encodes it and
 * writes the file; loading decodes the file into values and hands them on through applyLoaded. The
 * file lives in the program folder if that is writable, otherwise in the configuration folder, and
 * loading looks in both. LoadIni leaves behind where it read from and whether it failed or ended
 * inside a value; SaveIni uses this to decide on a backup.
 */
#include "settings/mdlIniIo.h"

#include "companion/ConfigStore.h"
#include "settings/frmOption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace yorne {

QString iniErrorDescription(int number)
{
    switch (number) {
    case kIniBadArgument:
        return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case kIniOverflow:
        return QStringLiteral("オーバーフローしました。");
    case kIniDeviceError:
        return QStringLiteral("デバイス I/O エラーです。");
    case kIniDiskFull:
        return QStringLiteral("ディスクの空き容量が不足しています。");
    case kIniAccessError:
        return QStringLiteral("パス/ファイル アクセス エラーです。");
    case kIniNoSuchElement:
        return QStringLiteral("コントロール配列の要素が存在しません。");
    case kIniBadValue:
        return QStringLiteral("プロパティの値が不正です。");
    default:
        return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    }
}

// An option without a row or title is still named by its number: 7 gives 「設定値 7」.
QString iniTextName(int number)
{
    const OptionRow* row = optionRow(number);
    if (row && row->title) return QString::fromUtf8(row->title);
    return QStringLiteral("設定値 %1").arg(number);
}

mdlIniIo::mdlIniIo(IniHost& host, Prompter& prompter, const QString& programDir, const QString& modelNumber,
                   const QString& configDir)
    : host_(host), prompter_(prompter), programDir_(programDir), modelNumber_(modelNumber),
      configDir_(configDir)
{
}

QString mdlIniIo::defaultConfigDir()
{
    return ConfigStore::folder();
}

QString mdlIniIo::fileName() const
{
    // The folder may come with or without its final slash: for model M, both "apps" and "apps/"
    // give "apps/M.in4".
    const QString separator = programDir_.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return programDir_ + separator + modelNumber_ + QStringLiteral(".in4");
}

QString mdlIniIo::configFileName() const
{
    return QDir(configDir_).filePath(modelNumber_ + QStringLiteral(".in4"));
}

bool mdlIniIo::programDirWritable() const
{
    // An installed copy sits in a folder its user cannot write.
    const QFileInfo dir(programDir_);
    return dir.isDir() && dir.isWritable();
}

QString mdlIniIo::savePath() const
{
    return programDirWritable() ? fileName() : configFileName();
}

QString mdlIniIo::loadPath() const
{
    // The place the next save would write to is tried first, so its file wins when both exist. An
    // empty result means neither place has one.
    const QString home = savePath();
    const QString other = home == fileName() ? configFileName() : fileName();
    // The other place still counts, so that a file survives its folder
    // becoming writable or read-only between two runs.
    for (const QString& candidate : {home, other})
        if (QFileInfo(candidate).isFile()) return candidate;
    return QString();
}

void mdlIniIo::showError(int number, const QString& description, bool withModule)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("エラー Code:") + QString::number(number) + crlf + QStringLiteral("内容:") +
                   description;
    if (withModule) text += crlf + QStringLiteral("モジュール:mdlIniIo.LoadIni()");
    prompter_.messageBox(host_.messageOwner(), text, modelNumber_, MsgIcon::None, MsgButtons::Ok);
}

// ---- Saving -----------------------------------------------------------------

void mdlIniIo::SaveIni()
{
    // Starting from fresh defaults keeps values of an earlier load or save from slipping into the
    // file.
    values = IniValues{};
    for (int i = 1; i <= 12; ++i)
        values.cell(i) = host_.cellSettings(i);
    host_.option().GetOptionInfo(values);
    host_.GetCtrlDataInfo(values);
    host_.GetFormInfo(values.boardLeft, values.boardTop);
    values.customColours = host_.option().customColours();

    const IniEncoding encoded = encodeIni(values);
    const QString path = savePath();
    // Only the configuration folder may need creating; savePath picks the program folder only when
    // it exists.
    if (path != fileName()) QDir().mkpath(configDir_);
    // The previous file holds what this one cannot: keep it beside.
    QString backup;
    // The copy must be made before writeFile replaces the file.
    if (loadFailed_ || loadEndedInValue_ != 0 || !encoded.ok()) backup = keepPreviousFile(path);
    // writeFile has already shown its own message.
    if (!writeFile(path, encoded.bytes)) return;
    if (encoded.ok()) return;

    // Texts without a code page 932 form are left out rather than written
    // as a different path; one message names them all.
    const QString crlf = QStringLiteral("\r\n");
    QString text =
        QStringLiteral("設定ファイルに保存できない文字を含むため、次の項目を空にして保存しました：");
    // The two lists run in parallel: entry i of one is the option number, entry i of the other its
    // lost text.
    for (size_t i = 0; i < encoded.droppedValues.size(); ++i)
        text += crlf + iniTextName(encoded.droppedValues[i]) + QStringLiteral("「") +
                elideMiddle(encoded.droppedTexts[qsizetype(i)], 60) + QStringLiteral("」");
    if (!backup.isEmpty())
        text += crlf + QStringLiteral("前の設定ファイルは「") +
                elideMiddle(QFileInfo(backup).fileName(), 60) + QStringLiteral("」として残しています。");
    showError(kIniBadArgument, text, false);
}

bool mdlIniIo::writeFile(const QString& path, const QByteArray& bytes)
{
    const SafeSaveResult saved = saveFileSafely(path, bytes, *calls_);
    if (saved.ok()) return true;

    // A used-up quota is reported as a full disk too.
    const bool diskFull = saved.osError == ENOSPC || saved.osError == EDQUOT;
    int number = kIniAccessError;
    QString description;
    // The failed step decides the message. ENOSPC while writing gives kIniDiskFull, another error
    // there kIniDeviceError; a failed create that is not a full disk stays kIniAccessError. Only a
    // target that is not a regular file gets a text of its own.
    switch (saved.failedStep) {
    case SafeSaveResult::Step::NotRegular:
        description = QStringLiteral("設定ファイル「") + elideMiddle(path) +
                      QStringLiteral("」は通常のファイルではなく") + fileKindName(saved.kind) +
                      QStringLiteral("のため、保存しませんでした。");
        break;
    case SafeSaveResult::Step::Create:
        if (diskFull) number = kIniDiskFull;
        break;
    case SafeSaveResult::Step::Write:
    case SafeSaveResult::Step::Sync:
    case SafeSaveResult::Step::Close:
        number = diskFull ? kIniDiskFull : kIniDeviceError;
        break;
    case SafeSaveResult::Step::Resolve:
    case SafeSaveResult::Step::Replace:
    case SafeSaveResult::Step::None:
        break;
    }
    if (description.isEmpty()) description = iniErrorDescription(number);
    showError(number, description, false);
    return false;
}

QString mdlIniIo::keepPreviousFile(const QString& newPath)
{
    // The file that was loaded is the one worth keeping, even if the save goes to the other
    // folder. If it is gone or was never there, the file about to be replaced is taken.
    QString previous = loadedFrom_;
    if (previous.isEmpty() || fileKind(previous) != FileKind::Regular) previous = newPath;
    if (fileKind(previous) != FileKind::Regular) return QString();
    QByteArray bytes;
    {
        QFile file(previous);
        if (!file.open(QIODevice::ReadOnly)) return QString();
        bytes = file.readAll();
        // After a read error the bytes may be cut short, so no backup is made from them.
        if (file.error() != QFileDevice::NoError) return QString();
    }
    // The second name serves when the folder of the loaded file cannot be written. If both fail
    // the result is empty, and SaveIni's message then names no backup.
    for (const QString& backup : {previous + QStringLiteral(".bak"), newPath + QStringLiteral(".bak")})
        if (saveFileSafely(backup, bytes, *calls_).ok()) return backup;
    return QString();
}

void mdlIniIo::removeStaleTemporaryFiles()
{
    // Those of the file and of its backup, in both places the file can live.
    if (modelNumber_.isEmpty()) return;
    for (const QString& file : {fileName(), configFileName()}) {
        removeStaleTemporaries(file);
        removeStaleTemporaries(file + QStringLiteral(".bak"));
    }
}

// ---- Loading ----------------------------------------------------------------

void mdlIniIo::LoadIni()
{
    // The state of an earlier load is cleared first, since SaveIni acts on it even when this load
    // finds no file.
    values = IniValues{};
    loadedFrom_.clear();
    loadEndedInValue_ = 0;
    loadFailed_ = false;
    removeStaleTemporaryFiles();

    const QString path = loadPath();
    if (path.isEmpty()) return; // no file: the defaults stay, silently
    loadedFrom_ = path;

    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            loadFailed_ = true;
            showError(kIniAccessError, iniErrorDescription(kIniAccessError), true);
            return;
        }
        bytes = file.readAll();
        // readAll reports no failure itself and returns what it got, so the error has to be asked
        // for before the bytes are decoded.
        if (file.error() != QFileDevice::NoError) {
            loadFailed_ = true;
            showError(kIniDeviceError, iniErrorDescription(kIniDeviceError), true);
            return;
        }
    }

    IniDecoding decoded = decodeIni(bytes);
    values = std::move(decoded.values);
    // Anything but 0 makes the next save keep a copy of this file.
    loadEndedInValue_ = decoded.endedInValue;

    if (const Result<> applied = applyLoaded(); !applied) {
        loadFailed_ = true;
        showError(applied.number(), applied.message(), true);
    }
}

// Hands the loaded values on in a fixed order and stops at the first refusal. What was applied
// before stays applied, while the window position and SetProp are reached only if both the options
// and the control data were accepted.
Result<> mdlIniIo::applyLoaded()
{
    frmOption& option = host_.option();
    option.customColours() = values.customColours;

    host_.setDigitColours(uint32_t(values.digitColours[0]), uint32_t(values.digitColours[1]),
                          uint32_t(values.digitColours[2]));
    for (int i = 1; i <= 12; ++i) {
        host_.setCellSettings(i, values.cell(i));
        // A blank stands in each cell, as the file restores a cell's settings and not the number
        // it showed.
        host_.setDegitValue(i, QStringLiteral(" "));
    }
    host_.setChimeiColours(uint32_t(values.chimeiColours[0]), uint32_t(values.chimeiColours[1]));

    if (Result<> set = option.SetOptionInfo(values); !set) return set;
    if (Result<> set = host_.SetCtrlDataInfo(values); !set) return set;
    host_.SetFormInfo(values.boardLeft, values.boardTop);
    option.SetProp();
    return {};
}

} // namespace yorne
