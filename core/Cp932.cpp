#include "core/Cp932.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>

namespace yorne::cp932 {

namespace {
// ICU's "windows-31j" is Microsoft's code page 932 (～ as U+FF5E, ① 0x8740,
// 髙 0xFBFC); "IBM-943" would be the JIS-style table.
constexpr const char* kCodecName = "windows-31j";

// Characters that look like a code page 932 character but have no code: what
// Unicode tables other than Microsoft's decode the same bytes to.
struct LookAlike {
    char16_t from, to;
};
constexpr LookAlike kLookAlikes[] = {
    {u'\u2212', u'\uFF0D'}, // minus sign → fullwidth hyphen-minus
    {u'\u301C', u'\uFF5E'}, // wave dash → fullwidth tilde
    {u'\u2014', u'\u2015'}, // em dash → horizontal bar
    {u'\u2016', u'\u2225'}, // double vertical line → parallel to
    {u'\u00A2', u'\uFFE0'}, // cent sign → fullwidth cent sign
    {u'\u00A3', u'\uFFE1'}, // pound sign → fullwidth pound sign
    {u'\u00AC', u'\uFFE2'}, // not sign → fullwidth not sign
};

char16_t codePageForm(char16_t c)
{
    for (const LookAlike& l : kLookAlikes)
        if (l.from == c) return l.to;
    return 0;
}
} // namespace

QString withCodePageForms(const QString& text, QStringList* mapped)
{
    // Most texts hold none: those are returned shared, without a copy.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t to = codePageForm(c.unicode());
        if (to == 0) continue;
        if (out.isNull()) out = QString(text.constData(), text.size());
        if (mapped && !mapped->contains(QString(c))) mapped->append(QString(c));
        out[i] = QChar(to);
    }
    return out.isNull() ? text : out;
}

QByteArray encode(const QString& text, bool* ok)
{
    QStringEncoder enc(kCodecName, QStringConverter::Flag::Stateless);
    if (!enc.isValid()) {
        if (ok) *ok = false;
        return {};
    }
    QByteArray whole = enc.encode(text);
    if (!enc.hasError()) {
        if (ok) *ok = true;
        return whole;
    }
    QByteArray out;
    out.reserve(text.size() * 2);
    bool allOk = true;
    // Encode character by character so that one without a code becomes '?'
    // and the rest stays intact. The ICU-backed encoder keeps reporting an
    // error even after resetState(), so a fresh one follows each error; the
    // replacement character, never encodable, is answered without one (a
    // damaged name can be thousands of them).
    auto one = std::make_unique<QStringEncoder>(kCodecName, QStringConverter::Flag::Stateless);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView ch(text.constData() + i, len);
        i += len - 1;
        if (ch.size() == 1 && ch[0] == QChar::ReplacementCharacter) {
            allOk = false;
            out.append('?');
            continue;
        }
        const QByteArray piece = one->encode(ch);
        if (one->hasError() || piece.isEmpty()) {
            allOk = false;
            out.append('?');
            one = std::make_unique<QStringEncoder>(kCodecName, QStringConverter::Flag::Stateless);
        } else {
            out.append(piece);
        }
    }
    if (ok) *ok = allOk;
    return out;
}

QString decode(const QByteArray& bytes, bool* ok)
{
    QStringDecoder dec(kCodecName, QStringConverter::Flag::Stateless);
    if (!dec.isValid()) {
        if (ok) *ok = false;
        return QString::fromLatin1(bytes);
    }
    QString s = dec.decode(bytes);
    if (ok) *ok = !dec.hasError();
    return s;
}

Decoder::Decoder() : dec_(std::make_unique<QStringDecoder>(kCodecName, QStringConverter::Flag::Stateless)) {}

QString Decoder::decode(const QByteArray& bytes, bool* ok)
{
    if (!dec_->isValid()) return cp932::decode(bytes, ok);
    QString s = dec_->decode(bytes);
    const bool good = !dec_->hasError();
    // An error sticks to the converter (resetState does not clear it), so
    // the next text gets a fresh one.
    if (!good) dec_ = std::make_unique<QStringDecoder>(kCodecName, QStringConverter::Flag::Stateless);
    if (ok) *ok = good;
    return s;
}

int byteLength(const QString& text)
{
    return int(encode(text).size());
}

QString firstCharacterWithoutCode(const QString& text)
{
    bool ok = true;
    encode(text, &ok);
    if (ok) return {};
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, width);
        bool charOk = true;
        encode(one, &charOk);
        if (!charOk) return one;
        i += width;
    }
    return text.left(1);
}

QString codePointName(const QString& character)
{
    return QStringLiteral("U+") +
           QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace yorne::cp932
