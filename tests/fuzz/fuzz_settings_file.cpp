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

    // Whatever was read and can be written again reads back the same.
    const yorne::IniEncoding again = yorne::encodeIni(read.values);
    if (again.ok()) {
        const yorne::IniDecoding reread = yorne::decodeIni(again.bytes);
        check(reread.endedInValue == 0);
        check(reread.values == read.values);
        check(yorne::encodeIni(reread.values).bytes == again.bytes);
    } else {
        check(again.bytes.isEmpty() && again.badValue >= 1 && again.badValue <= yorne::kIniValueCount);
    }
    return 0;
}
