#include "speech/SpeechChunks.h"

#include "readings/SpeechTextRules.h"

#include <algorithm>
#include <vector>

namespace yorne {

namespace {

bool isSilent(int16_t sample)
{
    return sample >= -kSpeechSilenceLevel && sample <= kSpeechSilenceLevel;
}

// The samples of one clause without the silence at its edges: the leading
// silence is dropped as it comes, a run of silence is held back until sound
// follows it (it was a closure inside the clause) or the clause ends (it was
// the voice's own pause, dropped).
class ClauseTrimmer {
public:
    using Write = std::function<bool(const int16_t*, int64_t)>;
    explicit ClauseTrimmer(const Write& write) : write_(write) {}

    bool push(const int16_t* samples, int64_t frames)
    {
        int64_t i = 0;
        if (!started_) {
            while (i < frames && isSilent(samples[i]))
                ++i;
            if (i == frames) return true;
            started_ = true;
        }
        // The silent tail of the block is held back; what comes before it
        // follows the silence held from earlier blocks.
        int64_t tail = frames;
        while (tail > i && isSilent(samples[tail - 1]))
            --tail;
        if (tail > i) {
            if (!held_.empty() && !write_(held_.data(), static_cast<int64_t>(held_.size()))) return false;
            held_.clear();
            if (!write_(samples + i, tail - i)) return false;
        }
        held_.insert(held_.end(), samples + tail, samples + frames);
        return true;
    }
    bool heardAny() const { return started_; }

private:
    const Write& write_;
    bool started_ = false;
    std::vector<int16_t> held_;
};

// The pause a mark of a reading asks for after it; -1 for any other character.
int pauseAfter(QChar c, const SpeechPauses& pauses)
{
    if (c == QChar(0x3001)) return pauses.commaMs;    // 、
    if (c == QChar(0x3002)) return pauses.sentenceMs; // 。
    return -1;
}

// The same for English, whose marks end a clause only before a blank or the end.
int englishPauseAfter(const QString& s, qsizetype i, const SpeechPauses& pauses)
{
    if (i + 1 < s.size() && s[i + 1] != QLatin1Char(' ')) return -1;
    switch (s[i].unicode()) {
    case u',':
    case u';':
    case u':':
        return pauses.commaMs;
    case u'.':
    case u'!':
    case u'?':
        return pauses.sentenceMs;
    default:
        return -1;
    }
}

} // namespace

bool speakInChunks(const QString& text, int voiceRate, const SpeechReadingFn& reading,
                   const SpeechSynthFn& synthesise, PcmStream& out,
                   const std::function<void()>& onFirstSamples, const SpeechLimits& limits,
                   const SpeechPauses& pauses, const SpeechSynthFn& synthesiseEnglish)
{
    MixFormatConverter converter(1, voiceRate);
    int64_t written = 0;
    bool stopped = false; // the cap was reached or the stream refused
    bool any = false;
    std::vector<float> floats;
    std::vector<int16_t> block;
    // Writes what the converter gave, as far as the cap allows.
    auto flush = [&] {
        int64_t frames = static_cast<int64_t>(block.size()) / kMixChannels;
        if (written + frames >= limits.maxFrames) {
            frames = std::max<int64_t>(limits.maxFrames - written, 0);
            stopped = true;
        }
        if (frames > 0) {
            if (!out.write(block.data(), frames)) stopped = true;
            written += frames;
            if (!any) {
                any = true;
                if (onFirstSamples) onFirstSamples();
            }
        }
        block.clear();
        return !stopped;
    };
    auto write = [&](const int16_t* samples, int64_t frames) {
        if (stopped) return false;
        floats.resize(static_cast<size_t>(frames));
        for (int64_t i = 0; i < frames; ++i)
            floats[static_cast<size_t>(i)] = samples[i] / 32768.0f;
        converter.push(floats.data(), frames, block);
        return flush();
    };

    // The pause owed before the next sound, in frames of the voice; none
    // before the first.
    int64_t pending = 0;
    bool spokenAny = false;
    const std::vector<int16_t> quiet(static_cast<size_t>(std::max(voiceRate / 20, 1)), 0);
    auto writePending = [&] {
        for (int64_t left = pending; left > 0 && !stopped;) {
            const int64_t n = std::min<int64_t>(left, static_cast<int64_t>(quiet.size()));
            if (!write(quiet.data(), n)) return false;
            left -= n;
        }
        pending = 0;
        return !stopped;
    };
    auto framesOf = [voiceRate](int ms) { return static_cast<int64_t>(ms) * voiceRate / 1000; };
    // Writes the silence owed, then the sound of the clause; the silence
    // waits until the clause has sound, so a clause of silence adds none.
    auto speakClause = [&](const QString& clause, const SpeechSynthFn& synthesise) {
        bool owed = spokenAny;
        const ClauseTrimmer::Write afterPause = [&](const int16_t* samples, int64_t frames) {
            if (owed) {
                owed = false;
                if (!writePending()) return false;
            }
            return write(samples, frames);
        };
        ClauseTrimmer trimmer(afterPause);
        const bool ok = synthesise(
            clause, [&](const int16_t* samples, int64_t frames) { return trimmer.push(samples, frames); });
        if (trimmer.heardAny()) spokenAny = true;
        return ok;
    };

    const qsizetype end = std::min<qsizetype>(text.size(), limits.maxChars);
    const QString spoken = end < text.size() ? text.left(end) : text;
    bool ok = true;
    for (qsizetype line = 0; line < end && ok && !stopped && !out.isCancelled();) {
        qsizetype lineEnd = line;
        while (lineEnd < end && spoken[lineEnd] != QLatin1Char('\n') && spoken[lineEnd] != QLatin1Char('\r'))
            ++lineEnd;
        const QString lineText = spoken.mid(line, lineEnd - line);
        const QList<SpeechRun> runs =
            synthesiseEnglish ? speechRuns(lineText) : QList<SpeechRun>{SpeechRun{lineText, false}};
        for (const SpeechRun& run : runs) {
            if (!ok || stopped || out.isCancelled()) break;
            const SpeechSynthFn& voice = run.english ? synthesiseEnglish : synthesise;
            for (qsizetype from = 0; from < run.text.size() && !stopped && !out.isCancelled();) {
                const qsizetype to = nextSpeechChunk(run.text, from, limits.chunkChars);
                const QString piece = run.text.mid(from, to - from);
                const QString said = run.english ? piece : reading(piece);
                from = to;
                // Clause by clause, each with its mark.
                qsizetype start = 0;
                for (qsizetype i = 0; i <= said.size() && !stopped; ++i) {
                    const int pause = i >= said.size() ? -1
                                      : run.english    ? englishPauseAfter(said, i, pauses)
                                                       : pauseAfter(said[i], pauses);
                    if (pause < 0 && i < said.size()) continue;
                    const qsizetype stop = pause >= 0 ? i + 1 : i;
                    const QString clause = said.mid(start, stop - start);
                    start = stop;
                    const QString words = pause >= 0 ? clause.chopped(1) : clause;
                    if (!words.trimmed().isEmpty() && !speakClause(clause, voice) && !stopped) {
                        ok = false;
                        break;
                    }
                    if (pause >= 0 && spokenAny) pending = std::max(pending, framesOf(pause));
                }
                if (!ok) break;
            }
        }
        // Past the line end (CR LF as one).
        line = lineEnd;
        if (line < end && spoken[line] == QLatin1Char('\r') && line + 1 < end &&
            spoken[line + 1] == QLatin1Char('\n'))
            ++line;
        if (line < end) {
            ++line;
            if (spokenAny) pending = framesOf(pauses.lineMs);
        }
    }
    if (!stopped && !out.isCancelled()) {
        converter.finish(block);
        flush();
    }
    return ok;
}

} // namespace yorne
