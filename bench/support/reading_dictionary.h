#pragma once
// A reading dictionary of n entries for the speech benchmarks: stop names of
// two to five kanji with their readings, after a comment line.

#include <QByteArray>
#include <QString>

namespace yorne::bench {

inline QByteArray readingDictionaryOf(int n)
{
    const QString kanji = QStringLiteral("山川田中村木本井上下野原島橋沢池東西南北");
    const QString kana = QStringLiteral("やまかわたなかむらきもというえしたのはらしまはしさわいけ");
    QByteArray bytes = "# bench\n";
    for (int i = 0; i < n; ++i) {
        QString surface, reading;
        for (int k = 0, v = i; k < 2 + i % 4; ++k, v = v / 7 + k) {
            surface += kanji[(v + k * 3) % kanji.size()];
            reading += kana[(v + k * 5) % kana.size()];
        }
        bytes += (surface + QLatin1Char('\t') + reading + QLatin1Char('\n')).toUtf8();
    }
    return bytes;
}

} // namespace yorne::bench
