#pragma once
// The rules that give parts of a text their reading before MeCab analyses
// it: a table of written forms and their katakana readings (the bus
// vocabulary and the reading dictionaries), numbers with what they count
// (230円, 10時15分, 3番), and Latin capitals as letter names (JR, IC). A
// part that a rule reads is replaced by its reading in katakana, which
// MeCab passes through unchanged; the rest of the text is left to MeCab.

#include "sound/ReadingDictionary.h"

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
    qsizetype match(const QString& text, qsizetype pos, QString* reading) const;

private:
    struct Variant {
        ReadingContext context;
        QString reading;
    };
    QHash<QString, QList<Variant>> rules_;
    QHash<char16_t, QList<qsizetype>> lengths_; // by first character, longest first
    qsizetype count_ = 0;
};

// The text with every part a rule reads replaced by its katakana reading,
// the longest rule first, after the forms are unified as MeCab's dictionary
// knows them (normalisedForReading).
QString applyReadingRules(const QString& text, const ReadingTable& table);

} // namespace yorne
