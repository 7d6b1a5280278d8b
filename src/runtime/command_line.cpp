/*
 * Sorts the program's arguments into one of four requests and writes the fixed texts that answer
 * two of them, help and version. Both texts pass through one routine that splits them at '\n' and
 * sends the lines to standard output, followed by a single error check. Usage errors take another
 * path, straight to standard error and without that check. Nothing here ends the program or judges
 * a conversion's arguments; that is left to the caller.
 */
#include "runtime/command_line.h"

#include <algorithm>

#include "console/console_writer.h"
#include "console/pending_io_error.h"
#include "system/process.h"
#include "system/streams.h"

namespace kat {

namespace {

constexpr std::string_view kHelpArgument = "--help";
constexpr std::string_view kVersionArgument = "--version";
// The version in the usual three lines: name and version, copyright, licence.
constexpr std::string_view kVersionText =
    "kat " KAT_VERSION
    "\n"
    "Copyright (C) 2026 the kat developers.\n"
    "License MIT: this is free software, provided without warranty.\n";

// Each example ("  $ " and its output lines) is run by tools/check_doc_examples.sh.
constexpr std::string_view kHelpText =
    "Uzycie: kat\n"
    "   lub: kat rad|g LICZBA JEDNOSTKA\n"
    "   lub: kat st STOPNIE [MINUTY [SEKUNDY]] JEDNOSTKA\n"
    "   lub: kat --help | --version\n"
    "\n"
    "Przelicza kat plaski miedzy radianami (rad), gradami (g) i stopniami (st).\n"
    "Bez argumentow pyta kolejno o jednostke pierwotna, o wartosc kata (dla st\n"
    "o pelne stopnie, minuty i sekundy) i o nowa jednostke, wypisuje wynik i czeka\n"
    "na Enter. Zna tylko jednostki rad, g i st; dla kazdej innej wynik jest pusty.\n"
    "Odpowiedzi, po jednej w wierszu, mozna tez podac potokiem:\n"
    "  $ printf 'g\\n100\\nrad\\n\\n' | kat | grep Wartosc\n"
    "  Wartosc kata: 1.57080rad\n"
    "\n"
    "Z argumentami (dla skryptow) przelicza od razu, bez pytan i bez czytania\n"
    "wejscia, i wypisuje sam wynik w jednym wierszu. JEDNOSTKA to rad, g lub st;\n"
    "brakujace minuty i sekundy to 0; liczby jak w dialogu, np. -1.5 lub 1e3:\n"
    "  $ kat rad 1.5 st\n"
    "  85.9437st= 85stopni 56minut 37sekund \n"
    "  $ kat st 12 30 45 g\n"
    "  13.9028g\n"
    "  $ x=$(kat g 100 rad); echo \"[$x]\"\n"
    "  [1.57080rad]\n"
    "\n"
    "  --help     wypisuje ten opis i konczy dzialanie\n"
    "  --version  wypisuje wersje programu i konczy dzialanie\n"
    "\n"
    "Kod zakonczenia: 0 po calym dialogu (takze gdy wejscie skonczy sie wczesniej)\n"
    "lub po wypisaniu wyniku z argumentow, 1 po bledzie opisanym na standardowym\n"
    "wyjsciu bledow, 2 przy bledzie w argumentach (jeden wiersz na standardowym\n"
    "wyjsciu bledow).\n"
    "Wiecej: man kat\n";

// Each line of the text as an item, ended by the platform's line end.
void WriteStatement(std::string_view text) {
  while (!text.empty()) {
    // Without a '\n', find gives npos and min turns it into the text's length, so a last line
    // without a line end is written as it stands and the loop stops before remove_prefix could go
    // past the end.
    const std::size_t line_end = std::min(text.find('\n'), text.size());
    standard_output.WriteText(text.substr(0, line_end));
    if (line_end == text.size()) break;
    standard_output.WriteText(kPlatformLineEnd);
    text.remove_prefix(line_end + 1);
  }
  standard_output.EndWrite();
  CheckPendingIoError();
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  // Must precede the read of argv[1], which is a null pointer when argc is 1.
  if (argc <= 1) return {Request::Dialogue, {}};
  const std::string_view first = argv[1];
  if (argc == 2 && first == kHelpArgument) return {Request::Help, {}};
  if (argc == 2 && first == kVersionArgument) return {Request::Version, {}};
  // "kat --help rad" has argc 3 and so lands here with both words. The views point into argv's
  // strings, which must outlive the result.
  return {Request::Conversion, std::vector<std::string_view>(argv + 1, argv + argc)};
}

void WriteHelp() { WriteStatement(kHelpText); }

void WriteVersion() { WriteStatement(kVersionText); }

// The message needs no full stop or line end: "x" comes out as "kat: x; zobacz 'kat --help'".
void ReportUsageError(std::string_view message) {
  WriteUnexamined(StandardStream::Error, "kat: ");
  WriteUnexamined(StandardStream::Error, message);
  WriteUnexamined(StandardStream::Error, "; zobacz 'kat --help'");
  WriteUnexamined(StandardStream::Error, kPlatformLineEnd);
}

}  // namespace kat
