#pragma once
// MeCab with a UTF-8 dictionary: the analysis of a text into words, turned
// into the reading the voice is given by the Japanese text rules. Used by
// one thread at a time (the speech worker): MeCab's taggers are not shared.

#include <QString>
#include <QStringList>
#include <memory>

namespace MeCab {
class Model;
class Tagger;
class Lattice;
} // namespace MeCab

namespace yorne {

class MeCabReader {
public:
    // The first of dirs that holds a dictionary MeCab loads and that is in
    // UTF-8 (an EUC-JP one would read garbage); nullptr when there is none.
    static std::unique_ptr<MeCabReader> open(const QStringList& dirs);
    // The dictionary named by the system's mecabrc, then the places where
    // Debian keeps the UTF-8 IPA dictionary.
    static QStringList defaultDictionaryDirs();

    ~MeCabReader();
    MeCabReader(const MeCabReader&) = delete;
    MeCabReader& operator=(const MeCabReader&) = delete;

    // The katakana reading of text, as the voice is given it. The kanji
    // left out for want of any reading are added to *unread when given.
    QString readingOf(const QString& text, QStringList* unread = nullptr);
    // Lets go of what the analysis of the last text holds.
    void clear();

private:
    MeCabReader() = default;

    std::unique_ptr<MeCab::Model> model_;
    std::unique_ptr<MeCab::Tagger> tagger_;
    std::unique_ptr<MeCab::Lattice> lattice_;
    std::unique_ptr<MeCab::Lattice> kanjiLattice_; // for the kanji of an unknown word, one by one
};

} // namespace yorne
