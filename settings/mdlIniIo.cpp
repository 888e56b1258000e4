#include "settings/mdlIniIo.h"

#include "controls/M_Degit.h"
#include "settings/frmOption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

mdlIniIo::mdlIniIo(IniHost& host, Prompter& prompter, const QString& programDir, const QString& modelNumber,
                   const QString& configDir)
    : host_(host), prompter_(prompter), programDir_(programDir), modelNumber_(modelNumber),
      configDir_(configDir)
{
}

QString mdlIniIo::defaultConfigDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/YorneBoard");
}

QString mdlIniIo::fileName() const
{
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
    values = IniValues{};
    for (int i = 1; i <= 12; ++i) {
        const M_Degit* cell = host_.Degit(i);
        DegitSet& entry = values.cell(i);
        entry.ZeroMode = cell->ZeroMode();
        entry.Shift = cell->Shift();
        entry.FillZero = cell->FillZero();
    }
    host_.option().GetOptionInfo(values);
    host_.GetCtrlDataInfo(values);
    host_.GetFormInfo(values.boardLeft, values.boardTop);
    values.customColours = host_.option().customColours();

    const IniEncoding encoded = encodeIni(values);
    if (!encoded.ok()) {
        // A path the file cannot hold would come back as a different path;
        // the previous file is kept whole instead.
        showError(kIniBadArgument,
                  QStringLiteral("設定ファイルに保存できない文字を含んでいます：") + encoded.badText, false);
        return;
    }

    const QString path = savePath();
    if (path != fileName()) QDir().mkpath(configDir_);
    if (loadFailed_ || loadEndedInValue_ != 0) keepUnreadFile(path);
    int number = 0;
    if (!writeFile(path, encoded.bytes, &number)) showError(number, iniErrorDescription(number), false);
}

bool mdlIniIo::writeFile(const QString& path, const QByteArray& bytes, int* errorNumber)
{
    // The new file replaces the old one only once it is complete.
    std::unique_ptr<QSaveFile> file =
        saveFileFactory_ ? saveFileFactory_(path) : std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        *errorNumber = kIniAccessError;
        return false;
    }
    if (file->write(bytes) != bytes.size()) {
        file->cancelWriting(); // the unfinished temporary file is dropped
        *errorNumber = kIniDeviceError;
        return false;
    }
    if (!file->commit()) {
        *errorNumber = kIniDeviceError;
        return false;
    }
    return true;
}

void mdlIniIo::keepUnreadFile(const QString& newPath)
{
    // Settings that were not (all) applied would be lost with the new file.
    if (loadedFrom_.isEmpty() || !QFileInfo(loadedFrom_).isFile()) return;
    for (const QString& backup : {loadedFrom_ + QStringLiteral(".bak"), newPath + QStringLiteral(".bak")}) {
        QFile::remove(backup);
        if (QFile::copy(loadedFrom_, backup)) return;
    }
}

// ---- Loading ----------------------------------------------------------------

void mdlIniIo::LoadIni()
{
    values = IniValues{};
    loadedFrom_.clear();
    loadEndedInValue_ = 0;
    loadFailed_ = false;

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
        if (file.error() != QFileDevice::NoError) {
            loadFailed_ = true;
            showError(kIniDeviceError, iniErrorDescription(kIniDeviceError), true);
            return;
        }
    }

    IniDecoding decoded = decodeIni(bytes);
    values = std::move(decoded.values);
    loadEndedInValue_ = decoded.endedInValue;

    QString error;
    int number = 0;
    if (!applyLoaded(&error, &number)) {
        loadFailed_ = true;
        showError(number, error, true);
    }
}

bool mdlIniIo::applyLoaded(QString* error, int* errorNumber)
{
    frmOption& option = host_.option();
    option.customColours() = values.customColours;

    const auto back = uint32_t(values.digitColours[0]);
    const auto unlit = uint32_t(values.digitColours[1]);
    const auto lit = uint32_t(values.digitColours[2]);
    for (int i = 1; i <= 12; ++i) {
        M_Degit* cell = host_.Degit(i);
        const DegitSet& entry = values.cell(i);
        cell->setZeroMode(entry.ZeroMode);
        cell->setShift(entry.Shift);
        cell->setFillZero(entry.FillZero);
        cell->setBackColor(back);
        cell->setBaseForeColor(unlit);
        cell->setDegitForeColor(lit);
        cell->setValue(QStringLiteral(" "));
    }
    for (int i = 0; i <= 1; ++i) {
        M_Degit* cell = host_.TimeDegit(i);
        cell->setBackColor(back);
        cell->setBaseForeColor(unlit);
        cell->setDegitForeColor(lit);
    }
    host_.setChimeiColours(uint32_t(values.chimeiColours[0]), uint32_t(values.chimeiColours[1]));

    if (!option.SetOptionInfo(values, error, errorNumber)) return false;
    if (!host_.SetCtrlDataInfo(values, error, errorNumber)) return false;
    host_.SetFormInfo(values.boardLeft, values.boardTop);
    option.SetProp();
    return true;
}

} // namespace yorne
