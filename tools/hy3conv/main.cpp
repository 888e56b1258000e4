// hy3conv: converts a route's fare data between the binary ".hy3" file the
// board reads and CSV text that can be edited.

#include "faredata/FareCsv.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

const char kUsage[] = "Usage:\n"
                      "  hy3conv to-csv IN.hy3 OUT.csv   fare data file to CSV\n"
                      "  hy3conv to-hy3 IN.csv OUT.hy3   CSV to fare data file\n"
                      "  hy3conv --help\n"
                      "\n"
                      "CSV form: UTF-8, one stop a line, at most 301 stops:\n"
                      "  stop name,ticket number,column 1,...,column 150\n"
                      "Column k of a stop is what the holder of ticket k owes there (columns 1-12 are\n"
                      "shown on the board). Numbers are 16-bit: -32768...32767. Trailing columns may\n"
                      "be left out and an empty number reads as 0. A stop name holding a comma, a\n"
                      "double quote or a line break is written in double quotes with its quotes\n"
                      "doubled; the name must be representable in code page 932.\n"
                      "\n"
                      "Written CSV is canonical: LF line ends, numbers in plain decimal, and trailing\n"
                      "zero columns left out, so a CSV in this form converts to .hy3 and back\n"
                      "unchanged.\n"
                      "\n"
                      "A CSV without stops is refused: the board cannot start a route without any.\n"
                      "Input and output must be regular files (or links to them); a folder, a named\n"
                      "pipe or a device is refused.\n"
                      "\n"
                      "The output is replaced only when the whole conversion is on disk; on an error\n"
                      "(a full disk too) the previous output stays as it was, and the exit code is 1\n"
                      "(2 for wrong usage).\n";

void printLine(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);

    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const bool toCsv = args.size() == 3 && args[0] == QLatin1String("to-csv");
    const bool toHy3 = args.size() == 3 && args[0] == QLatin1String("to-hy3");
    if (!toCsv && !toHy3) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const yorne::FareConversion result =
        toCsv ? yorne::convertHy3ToCsv(args[1], args[2]) : yorne::convertCsvToHy3(args[1], args[2]);
    for (const QString& warning : result.warnings)
        printLine(stderr, QStringLiteral("hy3conv: warning: ") + warning);
    if (!result.ok) {
        printLine(stderr, QStringLiteral("hy3conv: ") + result.error);
        return 1;
    }
    return 0;
}
