/*
 * Finds a usable MeCab dictionary and turns text into its reading. defaultDictionaryDirs() gives
 * the candidate folders, and open() builds a reader from the first one that passes its checks.
 * readingOf() then normalises a text, splits it into words with analyse() and has readingOfWords()
 * join their readings, asking back for single kanji. Each analysis overwrites a lattice held by
 * the reader and no lock guards it, so calls on one reader must not overlap.
 */
#include "sound/MeCabReader.h"

#include "sound/SpeechTextRules.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <mecab.h>

namespace yorne {

namespace {

QString mecabrcPath()
{
    for (const char* p : {"/etc/mecabrc", "/usr/local/etc/mecabrc"})
        if (QFileInfo(QString::fromLatin1(p)).isFile()) return QString::fromLatin1(p);
    return {};
}

bool isUtf8Charset(const char* charset)
{
    // A dictionary that names no charset counts as unsuitable.
    if (!charset) return false;
    const QString c = QString::fromLatin1(charset).toLower();
    return c == QLatin1String("utf-8") || c == QLatin1String("utf8");
}

// The words MeCab finds in text; false when it cannot analyse it. Words the
// dictionary does not know are left out unless withUnknown.
bool analyse(MeCab::Tagger& tagger, MeCab::Lattice& lattice, const QString& text, bool withUnknown,
             QList<MeCabWord>& words)
{
    const QByteArray utf8 = text.toUtf8();
    // The lattice refers to these bytes instead of copying them, and the nodes' surfaces point
    // into them, so the words are copied out as QStrings while utf8 is still alive.
    lattice.set_sentence(utf8.constData(), static_cast<size_t>(utf8.size()));
    if (!tagger.parse(&lattice)) return false;
    for (const MeCab::Node* n = lattice.bos_node(); n; n = n->next) {
        // This also skips the sentence's begin and end nodes, which have a stat of their own.
        if (n->stat != MECAB_NOR_NODE && !(withUnknown && n->stat == MECAB_UNK_NODE)) continue;
        // The surface is not null-terminated, hence the explicit length. rlength also counts the
        // white space before the word, so the last field is true when a blank preceded it.
        words.append({QString::fromUtf8(n->surface, static_cast<qsizetype>(n->length)),
                      QString::fromUtf8(n->feature), n->rlength > n->length});
    }
    return true;
}

} // namespace

QStringList MeCabReader::defaultDictionaryDirs()
{
    QStringList dirs;
    if (const QString rc = mecabrcPath(); !rc.isEmpty()) {
        QFile file(rc);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed();
                if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                // Blanks around the sign are allowed: "dicdir = /a/b" gives /a/b.
                if (eq > 0 && line.left(eq).trimmed() == QLatin1String("dicdir"))
                    dirs.append(QFileInfo(line.mid(eq + 1).trimmed()).canonicalFilePath());
            }
        }
    }
    dirs << QStringLiteral("/var/lib/mecab/dic/ipadic-utf8")
         << QStringLiteral("/usr/share/mecab/dic/ipadic-utf8");
    // canonicalFilePath() is empty for a folder that does not exist, so a stale dicdir entry drops
    // out here.
    dirs.removeAll(QString());
    return dirs;
}

std::unique_ptr<MeCabReader> MeCabReader::open(const QStringList& dirs)
{
    for (const QString& dir : dirs) {
        if (!QFileInfo(dir + QStringLiteral("/sys.dic")).isFile()) continue;
        // MeCab insists on a settings file; the dictionary's own one serves
        // where the system has none.
        QString rc = mecabrcPath();
        if (rc.isEmpty()) rc = dir + QStringLiteral("/dicrc");
        // The arrays own the bytes argv points to, so they must live until createModel() returns.
        QByteArray argRc = QFile::encodeName(rc);
        QByteArray argDir = QFile::encodeName(dir);
        char program[] = "mecab";
        char rcFlag[] = "-r";
        char dirFlag[] = "-d";
        char* argv[] = {program, rcFlag, argRc.data(), dirFlag, argDir.data(), nullptr};
        // The count of 5 leaves out the closing nullptr.
        std::unique_ptr<MeCab::Model> model(MeCab::createModel(5, argv));
        if (!model) continue;
        const MeCab::DictionaryInfo* info = model->dictionary_info();
        if (!info || !isUtf8Charset(info->charset)) continue;
        std::unique_ptr<MeCab::Tagger> tagger(model->createTagger());
        std::unique_ptr<MeCab::Lattice> lattice(model->createLattice());
        std::unique_ptr<MeCab::Lattice> kanjiLattice(model->createLattice());
        if (!tagger || !lattice || !kanjiLattice) continue;
        // The constructor is private, out of reach of std::make_unique.
        std::unique_ptr<MeCabReader> reader(new MeCabReader());
        reader->model_ = std::move(model);
        reader->tagger_ = std::move(tagger);
        reader->lattice_ = std::move(lattice);
        reader->kanjiLattice_ = std::move(kanjiLattice);
        return reader;
    }
    return nullptr;
}

MeCabReader::~MeCabReader()
{
    // The lattices and the tagger belong to the model: they go first.
    kanjiLattice_.reset();
    lattice_.reset();
    tagger_.reset();
    model_.reset();
}

QString MeCabReader::readingOf(const QString& text, QStringList* unread)
{
    const QString t = normalisedForReading(text);
    QList<MeCabWord> words;
    if (!analyse(*tagger_, *lattice_, t, true, words)) return speakable(t);
    // Kanji are looked up in a lattice of their own, which leaves the sentence's analysis in
    // lattice_ intact. Unknown words are refused here, so a kanji missing from the dictionary
    // yields an empty reading and lands in *unread.
    return readingOfWords(words, [this, unread](const QString& kanji) {
        QList<MeCabWord> alone;
        QString reading;
        if (analyse(*tagger_, *kanjiLattice_, kanji, false, alone))
            for (const MeCabWord& w : alone)
                reading += pronunciationOf(w.feature);
        if (reading.isEmpty() && unread) unread->append(kanji);
        return reading;
    });
}

void MeCabReader::clear()
{
    lattice_->clear();
}

} // namespace yorne
