#include "speech/EspeakVoice.h"

#include "core/LazyLibrary.h"

#include <QDir>
#include <espeak-ng/espeak_ng.h>

namespace yorne {

namespace {

// espeak-ng's functions, looked up when the voice first starts.
// clang-format off
#define YORNE_ESPEAK_FUNCTIONS(X) \
    X(espeak_ng_InitializePath) \
    X(espeak_ng_Initialize) \
    X(espeak_ng_ClearErrorContext) \
    X(espeak_ng_InitializeOutput) \
    X(espeak_SetSynthCallback) \
    X(espeak_ng_SetVoiceByName) \
    X(espeak_Info) \
    X(espeak_ng_GetSampleRate) \
    X(espeak_ng_SetParameter) \
    X(espeak_ng_Synthesize) \
    X(espeak_ng_Cancel) \
    X(espeak_TextToPhonemes)
// clang-format on

} // namespace

YORNE_FUNCTION_TABLE(EspeakVoice::Functions, bindEspeak, YORNE_ESPEAK_FUNCTIONS)

namespace {

using EspeakFunctions = EspeakVoice::Functions;

const EspeakFunctions* espeakFunctions()
{
    return lazyFunctions<EspeakFunctions>(kEspeakLibrary, bindEspeak);
}

// What the synthesis of one reading hands its samples to. It reaches the
// callback through the user data of the synthesis' events.
struct SynthTarget {
    const EspeakVoice::SampleWriter& write;
    bool aborted = false;
};

int onSamples(short* wav, int count, espeak_EVENT* events)
{
    auto* target = events ? static_cast<SynthTarget*>(events->user_data) : nullptr;
    if (!target) return 1; // not one of ours: stop it
    if (!wav || count <= 0) return 0;
    if (!target->aborted && !target->write(wav, count)) target->aborted = true;
    return target->aborted ? 1 : 0;
}

struct Startup {
    bool japanese = false;
    QString dataPath;
};

Startup start(const EspeakFunctions& e)
{
    Startup s;
    e.espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = e.espeak_ng_Initialize(&context);
    if (context) e.espeak_ng_ClearErrorContext(&context);
    if (status == ENS_OK) status = e.espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) return s;
    e.espeak_SetSynthCallback(onSamples);
    s.japanese = e.espeak_ng_SetVoiceByName("ja") == ENS_OK;
    const char* dataPath = nullptr;
    e.espeak_Info(&dataPath);
    if (dataPath) s.dataPath = QString::fromLocal8Bit(dataPath);
    return s;
}

} // namespace

std::unique_ptr<EspeakVoice> EspeakVoice::open()
{
    const EspeakFunctions* e = espeakFunctions();
    if (!e) return nullptr;
    // espeak-ng is started once for the process, whatever the outcome: a
    // second start would not fare better.
    static const Startup startup = start(*e);
    if (!startup.japanese) return nullptr;
    return std::unique_ptr<EspeakVoice>(new EspeakVoice(*e, japaneseVoices(startup.dataPath)));
}

int EspeakVoice::sampleRate() const
{
    return e_.espeak_ng_GetSampleRate();
}

bool EspeakVoice::select(const QString& voice)
{
    if (voice == current_) return true;
    if (e_.espeak_ng_SetVoiceByName(voice.toUtf8().constData()) != ENS_OK) {
        current_.clear(); // what a failed change leaves is not known
        return false;
    }
    current_ = voice;
    return true;
}

bool EspeakVoice::synthesise(const QString& reading, const SpeechVoiceSettings& s, const SampleWriter& write)
{
    if (!select(s.voice) && !select(QStringLiteral("ja"))) return false;
    e_.espeak_ng_SetParameter(espeakRATE, s.rate, 0);
    e_.espeak_ng_SetParameter(espeakPITCH, s.pitch, 0);
    e_.espeak_ng_SetParameter(espeakVOLUME, s.volume, 0);

    SynthTarget target{write};
    const QByteArray utf8 = reading.toUtf8();
    const espeak_ng_STATUS status =
        e_.espeak_ng_Synthesize(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                espeakCHARS_UTF8, nullptr, &target);
    // An aborted synthesis leaves the rest of its text queued inside
    // espeak-ng; it must not leak into the next one.
    if (target.aborted) e_.espeak_ng_Cancel();
    return target.aborted || status == ENS_OK;
}

QString EspeakVoice::phonemesOf(const QString& reading, const QString& voice)
{
    select(voice);
    const QByteArray utf8 = reading.toUtf8();
    const void* p = utf8.constData();
    QString out;
    while (p) {
        const char* phonemes = e_.espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0);
        if (!phonemes) break;
        if (!out.isEmpty()) out += QLatin1Char(' ');
        out += QString::fromUtf8(phonemes);
    }
    return out;
}

} // namespace yorne
