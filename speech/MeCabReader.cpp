#include "speech/MeCabReader.h"

#include "readings/PlaceNames.h"
#include "readings/SpeechTextRules.h"

#include "core/LazyLibrary.h"
#include "core/ReadCapped.h"
#include "core/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>
#include <algorithm>
#include <mecab.h>

namespace yorne {

namespace {

// MeCab's C functions, looked up when the first reader opens.
// clang-format off
#define YORNE_MECAB_FUNCTIONS(X) \
    X(mecab_model_new) \
    X(mecab_model_destroy) \
    X(mecab_model_dictionary_info) \
    X(mecab_model_new_tagger) \
    X(mecab_model_new_lattice) \
    X(mecab_destroy) \
    X(mecab_lattice_destroy) \
    X(mecab_lattice_clear) \
    X(mecab_lattice_set_sentence2) \
    X(mecab_parse_lattice) \
    X(mecab_lattice_get_bos_node) \
    X(mecab_lattice_get_begin_nodes) \
    X(mecab_model_transition_cost)
// clang-format on

YORNE_FUNCTION_TABLE(MeCabFunctions, bindMeCab, YORNE_MECAB_FUNCTIONS)

const MeCabFunctions* mecabFunctions()
{
    return lazyFunctions<MeCabFunctions>(kMeCabLibrary, bindMeCab);
}

} // namespace

// The lattices and the tagger belong to the model: they go first.
struct MeCabReader::Handles {
    const MeCabFunctions& f;
    mecab_model_t* model = nullptr;
    mecab_t* tagger = nullptr;
    mecab_lattice_t* lattice = nullptr;
    mecab_lattice_t* kanjiLattice = nullptr; // for the kanji of an unknown word, one by one
    int pronField = 8;                       // where the dictionary's features hold the pronunciation
    int readingField = 7;
    int baseField = 6;

    explicit Handles(const MeCabFunctions& functions) : f(functions) {}
    ~Handles()
    {
        if (kanjiLattice) f.mecab_lattice_destroy(kanjiLattice);
        if (lattice) f.mecab_lattice_destroy(lattice);
        if (tagger) f.mecab_destroy(tagger);
        if (model) f.mecab_model_destroy(model);
    }
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
};

namespace {

QString mecabrcPath()
{
    for (const char* p : {"/etc/mecabrc", "/usr/local/etc/mecabrc"})
        if (QFileInfo(QString::fromLatin1(p)).isFile()) return QString::fromLatin1(p);
    return {};
}

bool isUtf8Charset(const char* charset)
{
    if (!charset) return false;
    const QString c = QString::fromLatin1(charset).toLower();
    return c == QLatin1String("utf-8") || c == QLatin1String("utf8");
}

// A feature in the IPA dictionary's layout (the rules read its fields):
// the six fields of the part of speech, the base form, the reading, the
// pronunciation.
QString ipadicLayout(const MeCabReader::Handles& mecab, const QString& feature)
{
    if (mecab.pronField == 8) return feature;
    const QStringList f = feature.split(QLatin1Char(','));
    if (f.size() <= std::max(mecab.pronField, mecab.baseField))
        return feature; // an unknown word: its part of speech alone
    QStringList out = f.mid(0, 6);
    out << f[mecab.baseField] << f[mecab.readingField] << f[mecab.pronField];
    return out.join(QLatin1Char(','));
}

// The words MeCab finds in text; false when it cannot analyse it. Words the
// dictionary does not know are left out unless withUnknown. Where each word
// stands in text goes to *spans when given, and with *place, the words of
// the whole lattice.
bool analyse(const MeCabReader::Handles& mecab, mecab_lattice_t* lattice, const QString& text,
             bool withUnknown, QList<MeCabWord>& words, QList<WordSpan>* spans = nullptr,
             PlaceLattice* place = nullptr)
{
    const QByteArray utf8 = text.toUtf8();
    mecab.f.mecab_lattice_set_sentence2(lattice, utf8.constData(), static_cast<size_t>(utf8.size()));
    if (!mecab.f.mecab_parse_lattice(mecab.tagger, lattice)) return false;
    // The UTF-16 position of each byte that starts a character.
    QList<qsizetype> position;
    if (spans) {
        position.resize(utf8.size() + 1, 0);
        qsizetype u = 0;
        for (qsizetype b = 0; b < utf8.size();) {
            const uchar lead = uchar(utf8[b]);
            const int bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            for (int k = 0; k < bytes && b + k <= utf8.size(); ++k)
                position[b + k] = u;
            b += bytes;
            u += bytes == 4 ? 2 : 1;
        }
        position[utf8.size()] = text.size();
    }
    auto latticeWord = [&](const mecab_node_t* n) {
        const qsizetype begin = std::clamp<qsizetype>(n->surface - utf8.constData(), 0, utf8.size());
        const qsizetype end = qMin<qsizetype>(begin + n->length, utf8.size());
        return LatticeWord{position[begin],
                           position[end],
                           QString::fromUtf8(n->surface, static_cast<qsizetype>(n->length)),
                           ipadicLayout(mecab, QString::fromUtf8(n->feature)),
                           n->lcAttr,
                           n->rcAttr,
                           n->wcost,
                           n->stat == MECAB_UNK_NODE};
    };
    if (spans && place) {
        for (qsizetype b = 0; b < utf8.size(); ++b)
            for (const mecab_node_t* n = mecab.f.mecab_lattice_get_begin_nodes(lattice, size_t(b)); n;
                 n = n->bnext)
                if (n->stat == MECAB_NOR_NODE || n->stat == MECAB_UNK_NODE)
                    place->words.append(latticeWord(n));
        mecab_model_t* model = mecab.model;
        const auto transition = mecab.f.mecab_model_transition_cost;
        place->connection = [model, transition](int right, int left) {
            return transition(model, static_cast<unsigned short>(right), static_cast<unsigned short>(left));
        };
    }
    for (const mecab_node_t* n = mecab.f.mecab_lattice_get_bos_node(lattice); n; n = n->next) {
        if (spans && place && (n->stat == MECAB_NOR_NODE || n->stat == MECAB_UNK_NODE))
            place->best.append(latticeWord(n));
        if (n->stat != MECAB_NOR_NODE && !(withUnknown && n->stat == MECAB_UNK_NODE)) continue;
        words.append({QString::fromUtf8(n->surface, static_cast<qsizetype>(n->length)),
                      ipadicLayout(mecab, QString::fromUtf8(n->feature)), n->rlength > n->length});
        if (spans) {
            const qsizetype begin = std::clamp<qsizetype>(n->surface - utf8.constData(), 0, utf8.size());
            const qsizetype end = qMin<qsizetype>(begin + n->length, utf8.size());
            spans->append({position[begin], position[end], words.last().surface, words.last().feature,
                           n->stat == MECAB_UNK_NODE});
        }
    }
    return true;
}

} // namespace

QStringList MeCabReader::defaultDictionaryDirs()
{
    // By how well each reads announcements: the IPA dictionary reads more
    // of them right than the NAIST one, and UniDic fewer still (it reads
    // no more stop names either).
    QStringList dirs = {
        QStringLiteral("/var/lib/mecab/dic/ipadic-utf8"), QStringLiteral("/usr/share/mecab/dic/ipadic-utf8"),
        QStringLiteral("/var/lib/mecab/dic/naist-jdic"), QStringLiteral("/var/lib/mecab/dic/unidic")};
    if (const QString rc = mecabrcPath(); !rc.isEmpty()) {
        QFile file(rc);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed();
                if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                if (eq > 0 && line.left(eq).trimmed() == QLatin1String("dicdir"))
                    dirs.append(QFileInfo(line.mid(eq + 1).trimmed()).canonicalFilePath());
            }
        }
    }
    dirs.removeAll(QString());
    dirs.removeDuplicates();
    return dirs;
}

namespace {

// Where the features of the dictionary put the pronunciation, told by the
// particle は (pronounced ワ): false for a layout this reader does not know.
bool learnLayout(MeCabReader::Handles& mecab)
{
    QList<MeCabWord> words;
    mecab.pronField = 8;
    if (!analyse(mecab, mecab.lattice, QStringLiteral("駅は"), false, words) || words.size() != 2)
        return false;
    const QStringList f = words[1].feature.split(QLatin1Char(','));
    // IPA and NAIST: 助詞,係助詞,*,*,*,*,は,ハ,ワ
    if (f.size() >= 9 && f.size() <= 12 && f[8] == QStringLiteral("ワ") && f[7] == QStringLiteral("ハ")) {
        mecab.pronField = 8;
        return true;
    }
    // UniDic: 助詞,係助詞,*,*,*,*,ハ,は,は,ワ,は,ワ,和,... (lForm, lemma, orth,
    // pron, orthBase, ...). Its names of places and people carry only the
    // first twelve fields. The base form as written (orthBase: する) is the
    // IPA dictionary's, not the lemma (為る).
    if (f.size() >= 17 && f[9] == QStringLiteral("ワ") && f[6] == QStringLiteral("ハ")) {
        mecab.pronField = 9;
        mecab.readingField = 6;
        mecab.baseField = 10;
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<MeCabReader> MeCabReader::open(const QStringList& dirs, QString* problem)
{
    auto fail = [problem](const QString& why) {
        if (problem) *problem = why;
    };
    fail(dirs.size() == 1 ? QStringLiteral("「%1」に MeCab の辞書がありません。").arg(dirs.front())
                          : QStringLiteral("MeCab の辞書が見つかりません（mecab-ipadic-utf8）。"));
    const MeCabFunctions* f = mecabFunctions();
    if (!f) {
        fail(QStringLiteral("MeCab のライブラリ（libmecab）を開けません。"));
        return nullptr;
    }
    for (const QString& dir : dirs) {
        if (!QFileInfo(dir + QStringLiteral("/sys.dic")).isFile()) continue;
        // MeCab insists on a settings file; the dictionary's own one serves
        // where the system has none.
        QString rc = mecabrcPath();
        if (rc.isEmpty()) rc = dir + QStringLiteral("/dicrc");
        QByteArray argRc = QFile::encodeName(rc);
        QByteArray argDir = QFile::encodeName(dir);
        char program[] = "mecab";
        char rcFlag[] = "-r";
        char dirFlag[] = "-d";
        char* argv[] = {program, rcFlag, argRc.data(), dirFlag, argDir.data(), nullptr};
        auto mecab = std::make_unique<Handles>(*f);
        mecab->model = f->mecab_model_new(5, argv);
        if (!mecab->model) continue;
        const mecab_dictionary_info_t* info = f->mecab_model_dictionary_info(mecab->model);
        if (!info || !isUtf8Charset(info->charset)) {
            fail(QStringLiteral("MeCab の辞書「%1」は UTF-8 ではありません。").arg(dir));
            continue;
        }
        mecab->tagger = f->mecab_model_new_tagger(mecab->model);
        mecab->lattice = f->mecab_model_new_lattice(mecab->model);
        mecab->kanjiLattice = f->mecab_model_new_lattice(mecab->model);
        if (!mecab->tagger || !mecab->lattice || !mecab->kanjiLattice) continue;
        if (!learnLayout(*mecab)) {
            fail(QStringLiteral("MeCab の辞書「%1」は語の素性の並びが分からないため使えません"
                                "（IPA 辞書、NAIST 辞書、UniDic が使えます）。")
                     .arg(dir));
            continue;
        }
        std::unique_ptr<MeCabReader> reader(new MeCabReader());
        reader->mecab_ = std::move(mecab);
        reader->dir_ = dir;
        reader->lexicon_ = installedPlaceLexicon();
        return reader;
    }
    return nullptr;
}

MeCabReader::~MeCabReader() = default;

QString MeCabReader::readingOf(const QString& text, QStringList* unread)
{
    const QString t = normalisedForReading(text);
    QList<MeCabWord> words;
    if (!analyse(*mecab_, mecab_->lattice, t, true, words)) return speakable(t);
    return readingOfWords(words, [this, unread](const QString& kanji) {
        QList<MeCabWord> alone;
        QString reading;
        if (analyse(*mecab_, mecab_->kanjiLattice, kanji, false, alone))
            for (const MeCabWord& w : alone)
                reading += pronunciationOf(w.feature);
        if (reading.isEmpty() && unread) unread->append(kanji);
        return reading;
    });
}

QString MeCabReader::readingOf(const QString& text, const ReadingTable& table, QStringList* unread)
{
    const QString t = normalisedForReading(text);
    QList<MeCabWord> words;
    QList<WordSpan> spans;
    PlaceLattice lattice;
    if (!analyse(*mecab_, mecab_->lattice, t, true, words, &spans, &lattice))
        return speakable(applyReadingRules(t, table));
    WordBounds bounds(t, spans);
    if (table.hasDictionaryEntries()) {
        QList<WordBounds::LatticeSpan> known;
        known.reserve(lattice.words.size());
        for (const LatticeWord& w : lattice.words)
            if (!w.unknown) known.append({w.begin, w.end, w.feature, w.cost});
        bounds.setLatticeWords(known);
    }
    QList<ReadPiece> pieces = readingPieces(t, table, bounds);
    const QList<ReadPiece> places = placeNamePieces(t, lattice, pieces);
    const QList<ReadPiece> names =
        lexicon_ ? placeLexiconPieces(t, bounds, *lexicon_, pieces, places, lattice.words) : places;
    // A name of the lexicon reads the ヶ in it as the name has it.
    pieces.removeIf([&](const ReadPiece& p) {
        return std::any_of(names.cbegin(), names.cend(),
                           [&](const ReadPiece& n) { return n.begin <= p.begin && p.end <= n.end; });
    });
    pieces += names;
    std::sort(pieces.begin(), pieces.end(),
              [](const ReadPiece& a, const ReadPiece& b) { return a.begin < b.begin; });
    mecab_->f.mecab_lattice_clear(mecab_->lattice);
    // The parts the rules read become their katakana, which MeCab passes
    // through unchanged; MeCab then reads the rest in their company.
    QString ruled;
    qsizetype pos = 0;
    for (const ReadPiece& piece : pieces) {
        ruled += QStringView(t).sliced(pos, piece.begin - pos);
        ruled += piece.reading;
        pos = piece.end;
    }
    ruled += QStringView(t).sliced(pos);
    return readingOf(ruled, unread);
}

namespace {
// The geographic dictionary has 3 MB; a file far over that is no dictionary.
constexpr qint64 kPlaceLexiconLimit = 64 * 1024 * 1024;
} // namespace

QStringList MeCabReader::placeLexiconFiles()
{
    return {QStringLiteral("/usr/share/skk/SKK-JISYO.geo"),
            QStringLiteral("/usr/share/skk/SKK-JISYO.station")};
}

std::shared_ptr<const PlaceLexicon> MeCabReader::installedPlaceLexicon()
{
    static const std::shared_ptr<const PlaceLexicon> lexicon = [] {
        auto read = std::make_shared<PlaceLexicon>();
        for (const QString& path : placeLexiconFiles()) {
            if (fileKind(path) != FileKind::Regular) continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = readAtMost(file, kPlaceLexiconLimit);
            // SKK's dictionaries are in EUC-JP unless their first line says
            // otherwise.
            const QByteArray first = bytes.first(qMax<qsizetype>(0, bytes.indexOf('\n')));
            QStringDecoder decode(first.toLower().contains("coding: utf-8") ? "UTF-8" : "EUC-JP");
            if (!decode.isValid()) continue;
            const QString text = decode(bytes);
            if (!decode.hasError()) read->addSkkText(text);
        }
        return std::shared_ptr<const PlaceLexicon>(std::move(read));
    }();
    return lexicon;
}

void MeCabReader::clear()
{
    mecab_->f.mecab_lattice_clear(mecab_->lattice);
}

} // namespace yorne
