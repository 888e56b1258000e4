#pragma once
// The Japanese text rules of the built-in voice: how a text, and MeCab's
// analysis of it, become the reading that espeak-ng's Japanese voice is
// given, and where a long text is cut into the pieces that are read one by
// one. Plain functions of their input: neither a dictionary nor a voice is
// needed to use them.

#include <QList>
#include <QString>
#include <functional>

namespace yorne {

// One word of MeCab's analysis, as MeCab prints it:
// "駅前\t名詞,一般,*,*,*,*,駅前,エキマエ,エキマエ".
struct MeCabWord {
    QString surface;
    QString feature;          // comma-separated; the ninth field is the pronunciation
    bool blankBefore = false; // a blank stood before the word (MeCab drops blanks)
};

// The text in the forms the dictionary knows: full-width letters and
// digits, half-width katakana and circled numbers as their plain forms, and
// two common name variants (髙, 﨑) as their usual ones.
QString normalisedForReading(const QString& text);

// The pronunciation of a word (the ninth field of its feature, so は reads
// ワ); empty when the dictionary has none (unknown words, numbers, Latin
// letters).
QString pronunciationOf(const QString& feature);

// A kanji, or the repeat mark 々.
bool isIdeograph(char32_t c);
// A katakana letter or the long vowel mark ー.
bool isKatakanaOrMark(char32_t c);

// Field n (from 0) of a word's comma-separated feature; empty when it has
// fewer.
QString featureField(const QString& feature, int n);
// What the voice says for one of MeCab's words: its pronunciation, or, for
// a word MeCab does not know written in katakana, the word as it stands;
// empty otherwise.
QString spokenReadingOf(const QString& surface, const QString& feature, bool unknown);
// A reading as the older entries of dictionaries also spell it, the small ッ
// before a consonant written ツ (イツシキ), spelt with the small ッ.
QString withSmallTsu(const QString& reading);
// A noun that can be a part of a name: not a verbal noun (到着します), a
// pronoun, a dependent or a special one.
bool isNameNoun(const QString& feature);

// The reading of one kanji on its own; empty when it has none.
using KanjiReadingFn = std::function<QString(const QString& kanji)>;

// The reading of the analysed words as the voice is given it: each word's
// pronunciation; a word without one keeps what it holds, its kanji read one
// by one by readKanji (々 repeating the reading of the kanji before it) and
// dropped when they have no reading (espeak-ng would spell them out as
// "letters"). A blank is kept between words that had one.
QString readingOfWords(const QList<MeCabWord>& words, const KanjiReadingFn& readKanji);

// What espeak-ng's Japanese voice reads well: katakana, Latin letters and
// digits, and the two Japanese punctuation marks as pauses. Hiragana become
// katakana; a long-vowel mark stays only after a kana; a decimal point and
// a thousands separator stay inside a number; every other sign becomes a
// blank (espeak-ng would name it); letters and kana next to each other are
// parted by a blank.
QString speakable(const QString& text);

// Where the next piece of text to speak ends, the piece starting at from:
// the whole rest when it is short enough, else after the last sentence end
// (。！？, a line end) within maxChars, else after the last pause (、, a
// comma, a blank), else at maxChars.
qsizetype nextSpeechChunk(const QString& text, qsizetype from, qsizetype maxChars);

// A part of a line and the voice that speaks it.
struct SpeechRun {
    QString text;
    bool english = false; // espeak-ng's English voice, not the Japanese reading
};

// A line cut into the parts the Japanese voice reads and the parts in
// English. A stretch of Latin letters, digits, blanks and the ordinary
// marks , . ' - ! ? : ; ( ) goes to the English voice when it holds at least
// two words (a word: letters and digits, joined by ' or -, with one letter
// at least), or when it is the whole line; a lone word among Japanese
// (「JRの駅」, 「IC カード」, 「Wi-Fi」, "A1") stays Japanese, read as the
// Japanese voice reads Latin letters. Line ends part the stretches. The
// runs, joined, give the line back.
QList<SpeechRun> speechRuns(const QString& line);

} // namespace yorne
