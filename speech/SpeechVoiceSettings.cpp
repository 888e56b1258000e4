/*
 * Narrows the voice's adjustments and choices to what can be used on this machine.
 * japaneseVoices() and installedDictionaryChoices() look at the disk on each call and offer what
 * they find, while clamped() and dictionaryDirsFor() work only on the values and lists passed to
 * them. No state is kept between calls.
 */
#include "speech/SpeechVoiceSettings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace yorne {

// Works on a copy: a rate of 500 becomes 450 and one of 20 becomes 80. With an empty knownVoices
// the voice becomes "ja". The dictionary folder passes through unchecked.
SpeechVoiceSettings SpeechVoiceSettings::clamped(const QStringList& knownVoices) const
{
    SpeechVoiceSettings s = *this;
    if (!knownVoices.contains(s.voice)) s.voice = QStringLiteral("ja");
    s.rate = std::clamp(s.rate, kMinRate, kMaxRate);
    s.pitch = std::clamp(s.pitch, 0, kMaxPitch);
    s.volume = std::clamp(s.volume, 0, kMaxVolume);
    for (int* ms : {&s.pauses.commaMs, &s.pauses.sentenceMs, &s.pauses.lineMs})
        *ms = std::clamp(*ms, 0, SpeechPauses::kMaxMs);
    return s;
}

namespace {

// The file name also serves as the variant's name after "ja+".
struct Variant {
    const char* file;  // in voices/!v
    const char* label; // Japanese name (espeak-ng's name)
};

// In the order of the list. Every variant an earlier version offered stays,
// so that a voice kept in speech.ini is still found.
constexpr Variant kVariants[] = {
    {"m1", "男声 1 (male1)"},
    {"m2", "男声 2 (male2)"},
    {"m3", "男声 3 (male3)"},
    {"m4", "男声 4 (male4)"},
    {"m5", "男声 5 (male5)"},
    {"m6", "男声 6 (male6)"},
    {"m7", "男声 7 (male7)"},
    {"m8", "男声 8・低め (male8)"},
    {"f1", "女声 1 (female1)"},
    {"f2", "女声 2 (female2)"},
    {"f3", "女声 3 (female3)"},
    {"f4", "女声 4 (female4)"},
    {"f5", "女声 5・高め (female5)"},
    {"grandpa", "年配の男声 (grandpa)"},
    {"grandma", "年配の女声 (grandma)"},
    {"announcer", "構内放送風 (announcer)"},
    {"klatt", "クラット合成 (klatt)"},
    {"whisper", "ささやき声 (whisper)"},
};

} // namespace

QList<SpeechVoice> japaneseVoices(const QString& espeakDataPath)
{
    QList<SpeechVoice> voices{{QStringLiteral("ja"), QStringLiteral("標準 (ja)")}};
    // Without a data path the folder below would start at the root, so only the plain voice is
    // offered.
    if (espeakDataPath.isEmpty()) return voices;
    const QString folder = espeakDataPath + QStringLiteral("/voices/!v/");
    for (const Variant& v : kVariants) {
        const QString file = QLatin1String(v.file);
        if (QFileInfo(folder + file).isFile())
            voices.append({QStringLiteral("ja+") + file, QString::fromUtf8(v.label)});
    }
    return voices;
}

} // namespace yorne

namespace yorne {

QList<SpeechDictionaryChoice> installedDictionaryChoices(const QStringList& candidateDirs)
{
    QList<SpeechDictionaryChoice> choices;
    QStringList seen;
    for (const QString& dir : candidateDirs) {
        const QFileInfo sys(dir + QStringLiteral("/sys.dic"));
        if (!sys.isFile()) continue;
        // Links are resolved, so a folder and a link to it count as one, and the first in the
        // order stays.
        const QString canonical = QFileInfo(dir).canonicalFilePath();
        if (seen.contains(canonical)) continue;
        seen.append(canonical);
        // The kind comes from the link's target: a link "default" to "ipadic-utf8" is still
        // labelled as the IPA dictionary.
        const QString name = QFileInfo(canonical).fileName().toLower();
        QString kind;
        if (name.startsWith(QLatin1String("ipadic")))
            kind = QStringLiteral("IPA 辞書");
        else if (name.startsWith(QLatin1String("naist")))
            kind = QStringLiteral("NAIST 辞書");
        else if (name.startsWith(QLatin1String("unidic")))
            kind = QStringLiteral("UniDic");
        else
            kind = QFileInfo(dir).fileName();
        // Keeps the path as given, not the resolved one, so it still equals the candidate's text
        // when dictionaryDirsFor() compares them.
        choices.append({dir, QStringLiteral("%1（%2）").arg(kind, dir)});
    }
    return choices;
}

// Choosing B from A, B, C gives B, A, C; the comparison is by text.
QStringList dictionaryDirsFor(const QString& chosen, const QStringList& automatic)
{
    if (chosen.isEmpty()) return automatic;
    QStringList dirs{chosen};
    for (const QString& dir : automatic)
        if (dir != chosen) dirs.append(dir);
    return dirs;
}

} // namespace yorne
