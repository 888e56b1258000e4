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
    // The known word that ends, or starts, at pos; null for none.
    const WordSpan* endingAt(qsizetype pos) const;
    const WordSpan* startingAt(qsizetype pos) const;
    bool analysed() const { return analysed_; }

private:
    bool analysed_ = false;
    QList<bool> bound_;
    QList<WordSpan> words_;
    QHash<qsizetype, qsizetype> byEnd_;
    QHash<qsizetype, qsizetype> byBegin_;
};

struct ReadingRule {
    QString surface;
    QString reading; // katakana
    ReadingContext context = ReadingContext::Anywhere;
};

class ReadingTable {
public:
    // Adds a rule; a rule for the same written form and context is replaced.
    void add(const ReadingRule& rule);
    // Adds the entries of a reading dictionary: each replaces every rule
    // for its written form, whatever their context.
    void add(const QList<ReadingEntry>& entries);
    qsizetype size() const { return count_; }

    // The length of the longest rule that applies at pos of text, its
    // reading in *reading; 0 when none does.
    qsizetype match(const QString& text, qsizetype pos, QString* reading,
                    const WordBounds& bounds = WordBounds()) const;

private:
    struct Variant {
        ReadingContext context;
        QString reading;
    };
    QHash<QString, QList<Variant>> rules_;
    QHash<char16_t, QList<qsizetype>> lengths_; // by first character, longest first
    qsizetype count_ = 0;
};

// A part of a text that a rule reads.
struct ReadPiece {
    qsizetype begin = 0;
    qsizetype end = 0;
    QString reading; // katakana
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
