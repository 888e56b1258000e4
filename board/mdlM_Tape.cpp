#include "board/mdlM_Tape.h"

#include "audio/mdlSndAPI.h"
#include "companion/Services.h"
#include "speech/SpeechEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace yorne {

namespace {
const QString kUsableCaption = QStringLiteral("音合使用可");
const QString kUnusableCaption = QStringLiteral("音合使用不可");
const QString kSettingsCaption = QStringLiteral("音声の調節");
} // namespace

mdlM_Tape::mdlM_Tape(mdlSndAPI& snd, const OsInfo& os, SpeechEngineFactory& factory,
                     std::function<TapeSoundOptions()> options)
    : snd_(snd), os_(os), factory_(factory), options_(std::move(options))
{
}

mdlM_Tape::~mdlM_Tape() = default;

bool mdlM_Tape::isVista() const
{
    // The name must match exactly, case included.
    return os_.osName() == QLatin1String("Windows Vista");
}

void mdlM_Tape::InitTape(QWidget* owner)
{
    owner_ = owner;
    emit buttonsEnabledChanged(false);

    TapeTTS.reset();
    tapeUsable_ = false;
    const uint64_t request = ++engineRequest_;
    if (isVista()) {
        engineCreated(nullptr);
        return;
    }
    // Not usable until the engine is known to start.
    emit groupCaptionChanged(kUnusableCaption);
    emit groupEnabledChanged(false);
    factory_.createThen(&engineContext_, [this, request](std::unique_ptr<SpeechEngine> engine) {
        if (request == engineRequest_) engineCreated(std::move(engine));
    });
}

void mdlM_Tape::engineCreated(std::unique_ptr<SpeechEngine> engine)
{
    TapeTTS = std::move(engine);
    tapeUsable_ = TapeTTS != nullptr;
    emit groupCaptionChanged(tapeUsable_ ? kUsableCaption : kUnusableCaption);
    // A file that failed to read meanwhile has disabled the group, as it
    // would have after a start-up at once.
    emit groupEnabledChanged(tapeUsable_ && table_ != TableState::Failed);
    if (tapeUsable_ && table_ == TableState::Ready) emit buttonsEnabledChanged(true);
}

QString mdlM_Tape::resolveTapeFile(const QString& path)
{
    const QFileInfo exact(path);
    if (exact.isFile()) return path;
    // Files written on a system that ignores case ("12Tp.csv", "12TP.CSV")
    // are found as well; the first in name order when there are several.
    const QDir folder = exact.dir();
    const QString name = exact.fileName();
    if (name.isEmpty()) return path;
    // Regular files only (links to them included): FIFOs, devices and
    // sockets are never announcement files.
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& candidate : files)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(candidate);
    return path;
}

void mdlM_Tape::disableGroup()
{
    table_ = TableState::Failed;
    emit groupEnabledChanged(false);
}

void mdlM_Tape::LoadTape(const QString& strDir, const QString& strRoute)
{
    if (isVista()) return;

    // A file that cannot be opened or read, or that is far longer than any
    // route's announcements, leaves the table as it was.
    const QString file = resolveTapeFile(strDir + strRoute + QStringLiteral("tp.csv"));
    // The route's own readings are kept beside its announcement files.
    if (TapeTTS) TapeTTS->setAnnouncementFolder(QFileInfo(file).absolutePath());
    const Result<QByteArray> bytes = readTapeFile(file);
    if (!bytes) {
        disableGroup();
        return;
    }

    const TapeCsvParse parsed = scanTapeCsv(*bytes);
    TapeCount = parsed.lineCount;
    if (TapeCount == 0) {
        disableGroup();
        return;
    }
    // A fresh table: the entries read, and empty ones up to TapeCount
    // (held implicitly, so that a file of bare line ends stays small).
    TapeList = parsed.entries;
    if (parsed.entries.size() < TapeCount) {
        // The entries before the failed line stay, and the position rests
        // on that line, as the reading left them.
        TapePos = static_cast<int32_t>(parsed.entries.size()) + 1;
        disableGroup();
        return;
    }

    table_ = TableState::Ready;
    if (tapeUsable_) {
        emit groupEnabledChanged(true);
        emit buttonsEnabledChanged(true);
    }
    TapePos = 0;
}

const TapeEntry* mdlM_Tape::entry(int32_t lngNo) const
{
    static const TapeEntry empty;
    if (lngNo < 1 || lngNo > TapeCount) return nullptr;
    return lngNo <= TapeList.size() ? &TapeList[lngNo - 1] : &empty;
}

int16_t mdlM_Tape::GetTapeLink(int32_t lngNo) const
{
    const TapeEntry* e = entry(lngNo);
    return e ? e->Link : int16_t(0);
}

int16_t mdlM_Tape::GetTapeFlag(int32_t lngNo) const
{
    const TapeEntry* e = entry(lngNo);
    return e ? e->Flag : int16_t(0);
}

void mdlM_Tape::playChime(int16_t flag, bool forward)
{
    const TapeSoundOptions o = options_ ? options_() : TapeSoundOptions{};
    QString file;
    if (forward && o.alwaysSound)
        file = o.alwaysFile;
    else if (flag >= 1 && flag <= 3)
        file = o.flagFiles[static_cast<size_t>(flag - 1)];
    else
        return;
    snd_.PlaySnd(file, QLatin1String(forward ? "S3" : "S2"), o.syncValue, 0);
}

void mdlM_Tape::TapeNext()
{
    ++TapePos;
    if (TapePos > TapeCount) {
        TapePos = TapeCount;
        return;
    }
    playChime(GetTapeFlag(TapePos), true);
    TapeSpeak(TapePos);
}

void mdlM_Tape::TapeBack()
{
    --TapePos;
    if (TapePos < 1) {
        TapePos = 1;
        return;
    }
    playChime(GetTapeFlag(TapePos), false);
    TapeSpeak(TapePos);
}

void mdlM_Tape::TapeSpeak(int32_t lngNo)
{
    // Without an engine, or on a failure status, the announcement ends silently.
    if (!TapeTTS) return;
    if (TapeTTS->stop() != 0) return;
    const TapeEntry* e = entry(lngNo);
    if (!e) return;
    if (TapeTTS->speak(e->Text) != 0) return;
    if (TapeTTS->stateValue() == -1) TapeTTS->stop();
}

void mdlM_Tape::TapeStop()
{
    if (TapeTTS) TapeTTS->stop();
}

void mdlM_Tape::TapeSetDlg()
{
    if (TapeTTS) TapeTTS->settingsDialog(owner_, kSettingsCaption);
}

void mdlM_Tape::ReleaseTape()
{
    ++engineRequest_; // an engine still starting is dropped when it comes
    TapeTTS.reset();
}

} // namespace yorne
