#pragma once
// The MeCab dictionaries of the three feature layouts Debian packages,
// where they are installed: the IPA dictionary (mecab-ipadic-utf8), the
// NAIST dictionary (mecab-naist-jdic) and UniDic (unidic-mecab). The
// variable YORNE_TEST_MECAB_<NAME> (IPADIC, NAIST_JDIC, UNIDIC) names
// another folder for one, such as a package unpacked beside the system's
// dictionaries; a test of a dictionary that is absent is skipped.

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <ostream>

namespace yorne::test {

struct MeCabDictionary {
    const char* name;        // as the test's name says it
    const char* variable;    // the folder's override
    const char* installedAt; // where its Debian package puts it
};

inline const MeCabDictionary kMeCabDictionaries[] = {
    {"ipadic", "YORNE_TEST_MECAB_IPADIC", "/var/lib/mecab/dic/ipadic-utf8"},
    {"naist_jdic", "YORNE_TEST_MECAB_NAIST_JDIC", "/var/lib/mecab/dic/naist-jdic"},
    {"unidic", "YORNE_TEST_MECAB_UNIDIC", "/var/lib/mecab/dic/unidic"},
};

inline void PrintTo(const MeCabDictionary& d, std::ostream* os)
{
    *os << d.name;
}

// The folder of the dictionary; empty when it is not there.
inline QString mecabDictionaryDir(const MeCabDictionary& d)
{
    QString dir = qEnvironmentVariable(d.variable);
    if (dir.isEmpty()) dir = QString::fromLatin1(d.installedAt);
    return QFileInfo(dir + QStringLiteral("/sys.dic")).isFile() ? dir : QString();
}

} // namespace yorne::test
