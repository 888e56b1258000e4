// Feeds arbitrary bytes to the settings file reader.

#include "settings/IniValues.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const yorne::IniDecoding read = yorne::decodeIni(file);
    check(read.endedInValue >= 0 && read.endedInValue <= yorne::kIniValueCount);
    // A file that held the whole layout is at least the empty layout long.
    if (read.endedInValue == 0) check(file.size() >= yorne::kIniEmptyFileSize);
    if (file.size() < yorne::kIniEmptyFileSize) check(read.endedInValue != 0);

    // Whatever was read is written again, texts without a code page 932 form
    // left empty, and reads back the same.
    const yorne::IniEncoding again = yorne::encodeIni(read.values);
    check(again.bytes.size() >= yorne::kIniEmptyFileSize);
    check(again.droppedValues.size() == size_t(again.droppedTexts.size()));
    for (int number : again.droppedValues)
        check(number >= 1 && number <= yorne::kIniValueCount);
    const yorne::IniDecoding reread = yorne::decodeIni(again.bytes);
    check(reread.endedInValue == 0);
    if (again.ok()) check(reread.values == read.values);
    const yorne::IniEncoding third = yorne::encodeIni(reread.values);
    check(third.ok() && third.bytes == again.bytes);
    return 0;
}
