#pragma once
// The reading of place names that MeCab's dictionary does not know as a
// whole, or knows but reads as the common word it also is. A stop name in
// an announcement stands where names stand (after 次は and まもなく, before
// 行き, 経由, を出ますと …): there the dictionary's names of places, people
// and things are preferred over its common words. Anywhere in a run of
// nouns MeCab has split, the parts are read as they are in names: 橋, 坂,
// 川 … voiced after a word (駒込橋 コマゴメバシ), ヶ as ガ with the native
// reading after it (鷹ヶ峰 タカガミネ), a numeral before ツ in its native
// reading (四ツ角 ヨツカド). A plain function of MeCab's lattice.

#include "readings/ReadingRules.h"

#include <QList>
#include <QString>
#include <functional>

namespace yorne {

// A word of MeCab's lattice: one that its dictionary (or its rules for
// unknown words) offers for a part of the text.
struct LatticeWord {
    qsizetype begin = 0; // UTF-16 units of the analysed text
    qsizetype end = 0;
    QString surface;
    QString feature; // in the IPA dictionary's layout
    int leftId = 0;  // MeCab's context ids
    int rightId = 0;
    int cost = 0; // the word's own cost
    bool unknown = false;
};

struct PlaceLattice {
    QList<LatticeWord> best;  // MeCab's choice, in order
    QList<LatticeWord> words; // every word the lattice holds
    // The cost of rightId of one word followed by leftId of the next.
    std::function<int(int rightId, int leftId)> connection;
};

// The parts of text that are read as place names otherwise than MeCab
// reads them, none overlapping taken (the parts the reading rules read).
QList<ReadPiece> placeNamePieces(const QString& text, const PlaceLattice& lattice,
                                 const QList<ReadPiece>& taken);

} // namespace yorne
