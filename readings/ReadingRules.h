#pragma once
// The rules that give parts of a text their reading over MeCab's: a table
// of written forms and their katakana readings (the bus vocabulary and the
// reading dictionaries), numbers with what they count (230円, 10時15分, 3番),
// and Latin words (Wi-Fi, JR, IC). A rule applies only to whole words of
// MeCab's analysis of the text (WordBounds), never to a part of a word
// MeCab knows; the rest of the text keeps MeCab's reading.

#include "readings/ReadingDictionary.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace yorne {

// Hiragana as katakana; everything else as it stands.
QString katakanaOf(const QString& text);

// The reading of a whole number written in digits (no separators), up to
// sixteen digits; empty for anything longer or not a number.
QString numberReading(QStringView digits);

// Where a rule of the table applies, by the character before it.
enum class ReadingContext {
    Anywhere,
    AfterKana, // after hiragana: "の方" (the person), "お越しの方"
    AfterWord, // after a kanji, katakana, a letter or a digit: "駅行き", "駅止まり"
};

// A part of a text that a rule reads.
struct ReadPiece {
    qsizetype begin = 0;
    qsizetype end = 0;
    QString reading; // katakana
};

// One word of MeCab's analysis by where it stands in the analysed text.
struct WordSpan {
    qsizetype begin = 0; // UTF-16 units
    qsizetype end = 0;
    QString surface;
    QString feature;
    bool unknown = false; // a word the dictionary does not know
};

// Where a rule may start and end: at the bounds of MeCab's words, and
// anywhere inside a word the dictionary does not know. Without words (no
// analysis), anywhere.
class WordBounds {
public:
    WordBounds() = default;
    WordBounds(const QString& text, const QList<WordSpan>& words);

    bool isBound(qsizetype pos) const;
    // Every word the dictionary knows that MeCab's lattice holds for the
    // text (not only its choice), for restOfWord; only reading dictionaries'
    // entries need them.
    struct LatticeSpan {
        qsizetype begin = 0;
        qsizetype end = 0;
        QString feature; // its reading is read from it only where needed
        int cost = 0;
    };
    void setLatticeWords(const QList<LatticeSpan>& spans);
    // Where a reading dictionary's entry ends at pos inside one of MeCab's
    // words, the rest of that word, when the lattice holds it as a word the
    // dictionary knows (前 of 駅前 after an entry 小倉駅; never 留所 of
    // 停留所), with its reading: the one that completes MeCab's reading of
    // the whole word where one does, else the likeliest. Names take their
    // suffixes after them (〜駅前, 〜宮前): an entry never starts inside a word.
    std::optional<ReadPiece> restOfWord(qsizetype pos) const;
    // The known word that ends, or starts, at pos; null for none.
    const WordSpan* endingAt(qsizetype pos) const;
    const WordSpan* startingAt(qsizetype pos) const;
    bool analysed() const { return analysed_; }
    // MeCab's words, in order.
    const QList<WordSpan>& words() const { return words_; }

private:
    bool analysed_ = false;
    QList<bool> bound_;
    QList<WordSpan> words_;
    QHash<qsizetype, qsizetype> byEnd_;
    QHash<qsizetype, qsizetype> byBegin_;
    QList<qsizetype> inside_;                       // the known word each position falls inside, -1 for none
    QMultiHash<quint64, LatticeSpan> latticeWords_; // by begin << 32 | end
};

struct ReadingRule {
    QString surface;
    QString reading; // katakana
    ReadingContext context = ReadingContext::Anywhere;
};

// A rule of the built-in vocabulary applies only to whole words of MeCab's
// choice. An entry of a reading dictionary is the user's own word: it may
// also end where the lattice splits one of MeCab's words after it into the
// entry's end and a word the dictionary knows (an entry 小倉駅 in 小倉駅前,
// though MeCab chose 駅前).
class ReadingTable {
public:
    // Adds a rule; a rule for the same written form and context is replaced.
    void add(const ReadingRule& rule);
    // Adds the entries of a reading dictionary: each replaces every rule
    // for its written form, whatever their context.
    void add(const QList<ReadingEntry>& entries);
    qsizetype size() const { return count_; }
    // Whether any rule comes from a reading dictionary (ends where the
    // lattice splits a word: WordBounds::setLatticeWords).
    bool hasDictionaryEntries() const { return hasDictionaryEntries_; }

    // The length of the longest rule that applies at pos of text, its
    // reading in *reading; 0 when none does.
    qsizetype match(const QString& text, qsizetype pos, QString* reading,
                    const WordBounds& bounds = WordBounds()) const;

private:
    struct Variant {
        ReadingContext context;
        QString reading;
        bool dictionaryEntry = false;
    };
    QHash<QString, QList<Variant>> rules_;
    QHash<char16_t, QList<qsizetype>> lengths_; // by first character, longest first
    qsizetype count_ = 0;
    bool hasDictionaryEntries_ = false;
};

// The parts of text (already normalisedForReading) that the rules read,
// in order, the longest rule first, each starting and ending at bounds.
QList<ReadPiece> readingPieces(const QString& text, const ReadingTable& table,
                               const WordBounds& bounds = WordBounds());

// The text with every part a rule reads replaced by its katakana reading,
// after the forms are unified as MeCab's dictionary knows them
// (normalisedForReading); without MeCab's words, so rules may apply inside
// them (where MeCab cannot analyse the text).
QString applyReadingRules(const QString& text, const ReadingTable& table);

} // namespace yorne
