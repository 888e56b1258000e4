#pragma once
// Windows code page 932 (Shift_JIS with the NEC and IBM extensions), the
// encoding of every text that crosses a file. Nothing else converts by hand.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <memory>

namespace yorne::cp932 {

// Encodes text. A character without a code (such as U+301C) makes ok false;
// the result then holds '?' in its place and must not be written.
QByteArray encode(const QString& text, bool* ok = nullptr);

// The text with each look-alike that has no code of its own made the code
// page 932 character it stands for: the minus sign, wave dash, em dash,
// double vertical line, cent, pound and not signs that input methods on
// other systems and Java tools give (U+2212 → U+FF0D, U+301C → U+FF5E,
// U+2014 → U+2015, U+2016 → U+2225, U+00A2 → U+FFE0, U+00A3 → U+FFE1,
// U+00AC → U+FFE2). Names entering a fare file pass through it; paths and
// other texts are kept as typed (a file name is another file's once changed). mapped, when given, receives
// each distinct character that was replaced, in the order met.
QString withCodePageForms(const QString& text, QStringList* mapped = nullptr);

// Decodes bytes. Invalid sequences make ok false; what they decode to is the
// converter's choice (a replacement character, U+001A, or nothing).
QString decode(const QByteArray& bytes, bool* ok = nullptr);

// Byte length of the text in code page 932 (characters without a code count
// as one byte, the '?' they would be written as).
int byteLength(const QString& text);

// The first character of text that has no code (a surrogate pair counted as
// one character); empty when every character has one.
QString firstCharacterWithoutCode(const QString& text);

// A character's code point as "U+XXXX" (at least four hex digits), for messages.
QString codePointName(const QString& character);

// Decodes many texts with one converter, for readers of many short texts
// (opening a converter costs more than decoding a stop name). Same results as
// decode().
class Decoder {
public:
    Decoder();
    QString decode(const QByteArray& bytes, bool* ok = nullptr);

private:
    // On the heap and never moved: the ICU-backed converter reports errors
    // into the state it was created with, so a moved one reports none.
    std::unique_ptr<QStringDecoder> dec_;
};

} // namespace yorne::cp932
