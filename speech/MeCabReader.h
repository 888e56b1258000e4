#pragma once
// MeCab with a UTF-8 dictionary: the analysis of a text into words, turned
// into the reading the voice is given by the Japanese text rules. Used by
// one thread at a time (the speech worker): MeCab's taggers are not shared.

#include "core/LazyLibraries.h"
#include "readings/PlaceLexicon.h"
#include "readings/ReadingRules.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace yorne {

class MeCabReader {
public:
    // The first of dirs that holds a dictionary MeCab loads, in UTF-8 (an
    // EUC-JP one would read garbage) and with a layout of its words'
    // features this reader knows (IPA or NAIST: the pronunciation is the
    // ninth field; UniDic: its pron field); nullptr when there is none or
    // MeCab's library cannot be loaded, why in *problem (in Japanese).
    static std::unique_ptr<MeCabReader> open(const QStringList& dirs, QString* problem = nullptr);
    // The dictionaries in the order the program prefers them, where Debian
    // installs them: the UTF-8 IPA dictionary, the NAIST dictionary, UniDic;
    // only then the one the system's mecabrc names. The dictionary is
    // chosen, not whatever the system's default happens to be.
    static QStringList defaultDictionaryDirs();
    // The folder of the dictionary in use.
    QString dictionaryDir() const { return dir_; }

    ~MeCabReader();
    MeCabReader(const MeCabReader&) = delete;
    MeCabReader& operator=(const MeCabReader&) = delete;

    // The katakana reading of text, as the voice is given it. The kanji
    // left out for want of any reading are added to *unread when given.
    QString readingOf(const QString& text, QStringList* unread = nullptr);
    // The same with the rules of table read over MeCab's, each where it is
    // a whole word of MeCab's analysis of the text, and the names of places
    // read as names (PlaceNames.h).
    QString readingOf(const QString& text, const ReadingTable& table, QStringList* unread = nullptr);
    // Lets go of what the analysis of the last text holds.
    void clear();

    // The names of places and stations read from the lexicon (PlaceLexicon.h):
    // by default the installed one, read once for the whole program; empty
    // to read without one.
    void setPlaceLexicon(std::shared_ptr<const PlaceLexicon> lexicon) { lexicon_ = std::move(lexicon); }
    const PlaceLexicon* placeLexicon() const { return lexicon_.get(); }
    // The lexicon of the place and station dictionaries installed
    // (placeLexiconFiles), read on the first call; empty when there are none.
    static std::shared_ptr<const PlaceLexicon> installedPlaceLexicon();
    // Where they are looked for: the geographic and the station dictionary
    // of SKK (Debian's skkdic-extra).
    static QStringList placeLexiconFiles();

    struct Handles; // MeCab's model, tagger and lattices

private:
    MeCabReader() = default;

    std::unique_ptr<Handles> mecab_;
    QString dir_;
    std::shared_ptr<const PlaceLexicon> lexicon_;
};

} // namespace yorne
