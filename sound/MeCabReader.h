#pragma once
// MeCab with a UTF-8 dictionary: the analysis of a text into words, turned
// into the reading the voice is given by the Japanese text rules. Used by
// one thread at a time (the speech worker): MeCab's taggers are not shared.

#include "sound/ReadingRules.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace yorne {

// MeCab's library, opened with the first reader; without it there is no
// reader (and no built-in voice).
inline constexpr const char* kMeCabLibrary = "libmecab.so.2";

class MeCabReader {
public:
    // The first of dirs that holds a dictionary MeCab loads and that is in
    // UTF-8 (an EUC-JP one would read garbage); nullptr when there is none
    // or MeCab's library cannot be loaded.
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
    // The same with the rules of table read over MeCab's, each where it is
    // a whole word of MeCab's analysis of the text.
    QString readingOf(const QString& text, const ReadingTable& table, QStringList* unread = nullptr);
    // Lets go of what the analysis of the last text holds.
    void clear();

    struct Handles; // MeCab's model, tagger and lattices

private:
    MeCabReader() = default;

    std::unique_ptr<Handles> mecab_;
};

} // namespace yorne
