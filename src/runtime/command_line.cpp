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

// The example ("  $ " and its output, up to the empty line) is run by tools/check_doc_examples.sh.
constexpr std::string_view kHelpText =
    "Uzycie: kat\n"
    "   lub: kat --help | --version\n"
    "\n"
    "Przelicza kat plaski miedzy radianami (rad), gradami (g) i stopniami (st).\n"
    "Pyta kolejno o jednostke pierwotna, o wartosc kata (dla st o pelne stopnie,\n"
    "minuty i sekundy) i o nowa jednostke, wypisuje wynik i czeka na Enter.\n"
    "Zna tylko jednostki rad, g i st; dla kazdej innej wynik jest pusty.\n"
    "Odpowiedzi, po jednej w wierszu, mozna tez podac potokiem:\n"
    "  $ printf 'g\\n100\\nrad\\n\\n' | kat | grep Wartosc\n"
    "  Wartosc kata: 1.57080rad\n"
    "\n"
    "  --help     wypisuje ten opis i konczy dzialanie\n"
    "  --version  wypisuje wersje programu i konczy dzialanie\n"
    "\n"
    "Kod zakonczenia: 0 po calym dialogu (takze gdy wejscie skonczy sie wczesniej),\n"
    "1 po bledzie opisanym na standardowym wyjsciu bledow, 2 przy niezrozumialym\n"
    "argumencie.\n"
    "Wiecej: man kat\n";

// Each line of the text as an item, ended by the platform's line end.
void WriteStatement(std::string_view text) {
  while (!text.empty()) {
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
  if (argc <= 1) return {Request::Dialogue, {}};
  const std::string_view first = argv[1];
  if (argc == 2 && first == kHelpArgument) return {Request::Help, {}};
  if (argc == 2 && first == kVersionArgument) return {Request::Version, {}};
  return {Request::Conversion, std::vector<std::string_view>(argv + 1, argv + argc)};
}

void WriteHelp() { WriteStatement(kHelpText); }

void WriteVersion() { WriteStatement(kVersionText); }

void ReportUsageError(std::string_view message) {
  WriteUnexamined(StandardStream::Error, "kat: ");
  WriteUnexamined(StandardStream::Error, message);
  WriteUnexamined(StandardStream::Error, "; zobacz 'kat --help'");
  WriteUnexamined(StandardStream::Error, kPlatformLineEnd);
}

}  // namespace kat
