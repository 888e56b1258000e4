#pragma once
// The spoken announcements of a route: the table of the route's announcement
// file, the position stepped to, the chime before each step and the speech
// engine that speaks the entries.

#include "announcements/TapeCsv.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace yorne {

class OsInfo;
class SpeechEngine;
class SpeechEngineFactory;
class mdlSndAPI;

// The pre-announcement options, read from the options dialog at every step.
struct TapeSoundOptions {
    bool alwaysSound = false;         // "常に右記のサウンドを鳴らす" chosen
    QString alwaysFile;               // played on every forward step when alwaysSound
    std::array<QString, 3> flagFiles; // the sounds of the entries' Flag 1, 2 and 3
    int16_t syncValue = 0;            // -1: the chime plays to its end before the speech
};

// It holds no widget: the group's caption and whether the group and its
// buttons may be used come out as signals, which the console connects.
class mdlM_Tape : public QObject {
    Q_OBJECT
public:
    mdlM_Tape(mdlSndAPI& snd, const OsInfo& os, SpeechEngineFactory& factory,
              std::function<TapeSoundOptions()> options);
    ~mdlM_Tape() override;
    mdlM_Tape(const mdlM_Tape&) = delete;
    mdlM_Tape& operator=(const mdlM_Tape&) = delete;

    // Creates the engine and captions the group; the buttons stay disabled
    // until a file has been read. An engine that starts on a thread of its
    // own leaves the group "音合使用不可" and disabled until it is there; it
    // is then captioned, and enabled as a file read meanwhile allows.
    // owner is the window of the engine's settings dialog.
    void InitTape(QWidget* owner);
    // Reads strDir + strRoute + "tp.csv". strDir is the folder text with its
    // final separator, or empty for the working folder.
    void LoadTape(const QString& strDir, const QString& strRoute);

    void TapeNext();
    void TapeBack();
    void TapeSpeak(int32_t lngNo);
    void TapeStop();
    void TapeSetDlg();

    int32_t GetTapePos() const { return TapePos; }
    int32_t GetTapeCount() const { return TapeCount; }
    // 0 outside 1..TapeCount.
    int16_t GetTapeLink(int32_t lngNo) const;
    int16_t GetTapeFlag(int32_t lngNo) const;
    // The engine was created (the group may be enabled).
    bool TapeUsable() const { return tapeUsable_; }
    // Drops the engine.
    void ReleaseTape();

    // The file LoadTape reads for the name: the exact name first, else the
    // one in the same folder whose name differs only in case.
    static QString resolveTapeFile(const QString& path);

signals:
    // The group's caption ("音合使用可" / "音合使用不可").
    void groupCaptionChanged(const QString& caption);
    // Whether the group may be used.
    void groupEnabledChanged(bool enabled);
    // Whether back, next, stop and the settings button may be used.
    void buttonsEnabledChanged(bool enabled);

private:
    const TapeEntry* entry(int32_t lngNo) const;
    bool isVista() const;
    void playChime(int16_t flag, bool forward);
    void disableGroup();
    void engineCreated(std::unique_ptr<SpeechEngine> engine);

    mdlSndAPI& snd_;
    const OsInfo& os_;
    SpeechEngineFactory& factory_;
    std::function<TapeSoundOptions()> options_;
    QWidget* owner_ = nullptr;

    QList<TapeEntry> TapeList; // entry n at index n - 1; entries past its end up to TapeCount are empty
    int32_t TapeCount = 0;
    int32_t TapePos = 0;
    bool tapeUsable_ = false;
    std::unique_ptr<SpeechEngine> TapeTTS;
    // What the last LoadTape left, for an engine that comes after it.
    enum class TableState { NotRead, Failed, Ready } table_ = TableState::NotRead;
    uint64_t engineRequest_ = 0; // an engine of an earlier request is dropped
    QObject engineContext_;      // a late engine arrives through it, never after the module is gone
};

} // namespace yorne
