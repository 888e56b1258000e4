#pragma once
// Readings of the names of places and stations, from dictionaries of an
// input method in SKK's format (the geographic and the station dictionary:
// "あやし /愛子/" — a reading, then the written forms it stands for), turned
// round: written form to its readings. Stop names are mostly the names of
// the places and stations they serve, and many are read otherwise than
// their characters suggest (愛子 アヤシ, 八街 ヤチマタ, 雑色 ゾウシキ); MeCab's
// dictionary knows few of them. Where a name stands in an announcement, a
// name the lexicon holds is read as the lexicon reads it most often, unless
// MeCab's own reading is given as often.

#include "readings/PlaceNames.h"
#include "readings/ReadingRules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <memory>

namespace yorne {

class PlaceLexicon {
public:
    struct Reading {
        QString kana;   // katakana
        int weight = 0; // how many entries of the dictionaries give it
    };

    // Adds the entries of one dictionary, already decoded: lines "reading
    // /written;note/written/", comments after ";". Only readings in hiragana
    // and written forms of two characters or more with a kanji are kept.
    void addSkkText(QStringView text);
    // Readings of a written form (as normalisedForReading makes it), the
    // likeliest first; empty when the lexicon has none.
    QList<Reading> readingsOf(const QString& surface) const;
    qsizetype size() const { return byWriting_.size(); }
    bool isEmpty() const { return byWriting_.isEmpty(); }

private:
    QHash<QString, QList<Reading>> byWriting_;
};

// The pieces that read text (already normalisedForReading, analysed into
// bounds) with the lexicon's names over the pieces the reading of place
// names proposes (PlaceNames.h), none overlapping taken: in each run of
// nouns where a stop name stands (and where the same name is said again),
// the longest name the lexicon holds from the start of the run (and then
// from the end of that name on), between bounds of MeCab's words, is
// read as the lexicon reads it most often unless its dictionaries give the
// reading proposed for it as often (柳橋 ヤナギバシ twice, ヤギハシ once); the
// proposed reading counts once more where MeCab's dictionary holds a place
// of the same characters in that one reading (dictionaryWords, the words of
// its lattice). A name's last part the reading of place names reads itself
// (橋, 町, 宿 …) stays with it, and the lexicon reads the name before it,
// unless its dictionaries give the whole name more than once. A name may
// hold a piece of taken that is the ヶ (ケ, ヵ) joining its parts: that piece
// is the caller's to drop (柳ヶ瀬, 柳ケ瀬 ヤナガセ).
QList<ReadPiece> placeLexiconPieces(const QString& text, const WordBounds& bounds,
                                    const PlaceLexicon& lexicon, const QList<ReadPiece>& taken,
                                    const QList<ReadPiece>& proposed,
                                    const QList<LatticeWord>& dictionaryWords = {});

// Where a stop name stands in an announcement: "次は、…です", "…行き".
bool standsForAName(const QString& text, qsizetype begin, qsizetype end);

} // namespace yorne
