#pragma once
// Sentences with the reading a Japanese speaker gives them (tests/data/
// speech_*.tsv, written by hand), and the comparison of a reading with the
// expected one.
//
// A sentence is read exactly right when its reading and the expected one
// are the same after both are brought to one spelling of the same sounds:
// blanks removed, hiragana as katakana, ヲ ヂ ヅ as オ ジ ズ, and a vowel
// that lengthens the one before it written ー (オウ, オオ → オー; エイ, エエ →
// エー; アア, イイ, ウウ → アー, イー, ウー). The pauses 、 and 。 count.

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace yorne::test {

struct CorpusSentence {
    int line = 0;
    QString text;
    QString reading;
    QString kind; // the third column, when the file has one
};

// The sentences of tests/data/<name>: text<TAB>reading[<TAB>kind] lines,
// # comments.
inline QList<CorpusSentence> corpusSentences(const char* name)
{
    QFile file(QStringLiteral(YORNE_SOURCE_DIR "/tests/data/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << name << ": cannot be read";
        return {};
    }
    QList<CorpusSentence> sentences;
    int line = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++line;
        const QString text = QString::fromUtf8(raw);
        if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = text.split(QLatin1Char('\t'));
        if (parts.size() != 2 && parts.size() != 3) {
            ADD_FAILURE() << name << ":" << line << ": not text<TAB>reading[<TAB>kind]";
            continue;
        }
        sentences.append({line, parts[0], parts[1], parts.size() == 3 ? parts[2] : QString()});
    }
    return sentences;
}

// The vowel a kana ends in ('a', 'i', 'u', 'e', 'o'), 0 for none.
inline char vowelOf(QChar k)
{
    static const QString rows[] = {
        QStringLiteral("アカサタナハマヤラワガザダバパァャヮ"),
        QStringLiteral("イキシチニヒミリギジヂビピィ"),
        QStringLiteral("ウクスツヌフムユルグズヅブプゥュヴ"),
        QStringLiteral("エケセテネヘメレゲゼデベペェ"),
        QStringLiteral("オコソトノホモヨロヲゴゾドボポォョ"),
    };
    const char vowels[] = {'a', 'i', 'u', 'e', 'o'};
    for (int i = 0; i < 5; ++i)
        if (rows[i].contains(k)) return vowels[i];
    return 0;
}

inline QString sameSounds(const QString& reading)
{
    QString out;
    for (QChar c : reading) {
        if (c == QLatin1Char(' ') || c == QChar(0x3000)) continue;
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096) c = QChar(char16_t(c.unicode() + 0x60));
        if (c == QChar(u'ヲ')) c = QChar(u'オ');
        if (c == QChar(u'ヂ')) c = QChar(u'ジ');
        if (c == QChar(u'ヅ')) c = QChar(u'ズ');
        if (!out.isEmpty()) {
            const char before = vowelOf(out.back());
            const char self = QStringLiteral("アイウエオ").contains(c) ? vowelOf(c) : 0;
            if (self && before &&
                (self == before || (self == 'u' && before == 'o') || (self == 'i' && before == 'e')))
                c = QChar(u'ー');
        }
        out += c;
    }
    return out;
}

} // namespace yorne::test
