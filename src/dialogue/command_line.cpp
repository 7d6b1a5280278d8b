/*
 * Decides from the arguments alone whether a run is the dialogue, a page of text or a conversion,
 * and holds the Polish help and version texts. The choice has no side effects: it neither writes
 * nor raises anything. Both pages go through WritePlatformLines, so the literals use plain "\n"
 * and the platform's line end is put in at the write. Each page is then followed by the I/O check,
 * which turns a failed write into a raised failure.
 */
#include "dialogue/command_line.h"

#include <string>

#include "console/pending_io_error.h"
#include "console/platform_lines.h"
#include "dialogue/help_examples.h"

namespace kat {

namespace {

// The arguments are compared with these spellings whole and case by case, so "--help=x" or
// "--HELP" does not match.
constexpr std::string_view kHelpArgument = "--help";
constexpr std::string_view kShortHelpArgument = "-h";
constexpr std::string_view kVersionArgument = "--version";

// The version in the usual three lines: name and version, copyright, licence.
constexpr std::string_view kVersionText =
    "kat " KAT_VERSION
    "\n"
    "Copyright (C) 2026 the kat developers.\n"
    "License MIT: this is free software, provided without warranty.\n";

// The usage text, in the order written; the platform's parts come from help_examples.h.
constexpr std::string_view kUsage =
    "Uzycie: kat\n"
    "   lub: kat [OPCJA]... rad|g LICZBA JEDNOSTKA\n"
    "   lub: kat [OPCJA]... st STOPNIE [MINUTY [SEKUNDY]] JEDNOSTKA\n"
    "   lub: kat [OPCJA]... rad|g|st JEDNOSTKA < WIERSZE\n"
    "   lub: kat --help | -h | --version\n"
    "\n"
    "Przelicza kat plaski miedzy radianami (rad), gradami (g) i stopniami (st).\n"
    "Bez argumentow pyta kolejno o jednostke pierwotna, o wartosc kata (dla st\n"
    "o pelne stopnie, minuty i sekundy) i o nowa jednostke, wypisuje wynik i czeka\n"
    "na Enter. Zna tylko jednostki rad, g i st; dla kazdej innej wynik jest pusty.\n";
// Begins with "\n" because the part before it ends its own last line: the two together give one
// blank line. It ends with a colon since WriteHelp puts kArgumentExamples right behind it.
constexpr std::string_view kArgumentsHelp =
    "\n"
    "Z argumentami (dla skryptow) przelicza od razu, bez pytan i bez czytania\n"
    "wejscia, i wypisuje sam wynik w jednym wierszu. JEDNOSTKA to rad, g lub st;\n"
    "brakujace minuty i sekundy to 0; liczby jak w dialogu, np. -1.5 lub 1e3. Dla st\n"
    "jeden argument moze zawierac caly kat: 12d30m45s, 12:30:45, S12d30m:\n";
// Its closing colon leads into kFilterExamples, so the two must stay neighbours in WriteHelp.
constexpr std::string_view kFilterHelp =
    "\n"
    "Z samymi dwiema jednostkami (jako filtr) przelicza kazdy wiersz standardowego\n"
    "wejscia: LICZBA dla rad i g, STOPNIE [MINUTY [SEKUNDY]] dla st, oddzielone\n"
    "spacjami lub tabulatorami. Dla kazdego wiersza wypisuje to, co wypisaloby\n"
    "przeliczenie z argumentow, a dla pustego wiersza pusty wiersz. Wiersz bez\n"
    "poprawnych liczb konczy dzialanie komunikatem z jego numerem:\n";
constexpr std::string_view kFieldsHelp =
    "\n"
    "W plikach pol (CSV, kolumny) przelicza tylko jedno pole wiersza i wypisuje\n"
    "reszte wiersza bez zmian; wiersze naglowka kopiuje; zly wiersz moze pominac:\n";
// Repeats facts that the code holds elsewhere, such as status 2 for bad arguments
// (kUsageErrorStatus), so a change there needs the same change here. An escaped quote takes two
// columns in the source but one in the output, which matters when aligning the lines.
constexpr std::string_view kOptionsAndStatus =
    "\n"
    "Opcje przed jednostka pierwotna, kazda najwyzej raz (-- konczy opcje):\n"
    "  -f, --format=NAZWA   text: tekst wyniku jak w dialogu (domyslnie); number:\n"
    "                       sama wartosc w nowej jednostce, bez kodu jednostki;\n"
    "                       tylko dla st: dms (stopnie ze znakiem stopnia, minuty\n"
    "                       z ', sekundy z \") i colon (85:56:37), sekundy\n"
    "                       zaokraglone raz, z przeniesieniem na minuty\n"
    "                       i stopnie (dialog i text moga pokazac 60sekund)\n"
    "  -p, --precision=N    cyfry po kropce dla number, od 0 do 20 (domyslnie 6),\n"
    "                       albo sekund dla dms i colon (domyslnie 0)\n"
    "  --decimal-comma      liczby z przecinkiem zamiast kropki, w argumentach,\n"
    "                       w wierszach wejscia i w wyniku (1,5 i 85,9437st)\n"
    "  -h, --help           wypisuje ten opis i konczy dzialanie\n"
    "  --version            wypisuje wersje programu i konczy dzialanie\n"
    "Tylko dla filtra:\n"
    "  --field=N            kat w N-tym polu wiersza (od 1); pola oddzielone\n"
    "                       spacjami lub tabulatorami, bez poczatkowych\n"
    "  -d, --delimiter=C    pola oddzielone bajtem C (z --field), w cudzyslowach\n"
    "                       jak w CSV: \"a,b\", \"\" dla cudzyslowu; wynik z C lub \"\n"
    "                       w cudzyslowach\n"
    "  --header[=N]         pierwsze N wierszy (domyslnie 1) bez zmian\n"
    "  --invalid=TRYB       zly wiersz: abort konczy dzialanie (domyslnie); warn\n"
    "                       wypisuje go bez zmian (bez --field pusty wiersz)\n"
    "                       z komunikatem i konczy kodem 2; ignore to samo bez\n"
    "                       komunikatu, z kodem 0\n"
    "\n"
    "Kod zakonczenia: 0 po calym dialogu (takze gdy wejscie skonczy sie wczesniej),\n"
    "po wypisaniu wyniku z argumentow lub po przeliczeniu calego wejscia, 1 po\n"
    "bledzie opisanym na standardowym wyjsciu bledow, 2 przy bledzie w argumentach\n"
    "lub w wierszu wejscia (jeden wiersz na standardowym wyjsciu bledow).\n";

}  // namespace

// The number of arguments counts as much as their text: `kat --help` gives Help, but `kat --help
// --version` has two arguments and gives Conversion.
Mode ChooseMode(std::span<const std::string_view> arguments) {
  // Tested first, so that front() is never called on an empty span. An argument that is an empty
  // string still counts as one and leads to Conversion.
  if (arguments.empty()) return Mode::Dialogue;
  if (arguments.size() == 1 &&
      (arguments.front() == kHelpArgument || arguments.front() == kShortHelpArgument)) {
    return Mode::Help;
  }
  if (arguments.size() == 1 && arguments.front() == kVersionArgument) return Mode::Version;
  // Nothing is validated here; mistakes in the arguments are found by ReadConversionArguments.
  return Mode::Conversion;
}

// Joins the parts before writing, because each call of WritePlatformLines ends a write statement:
// one call per part would make ten statements instead of one.
void WriteHelp() {
  std::string text;
  // The order is the order on the page, with each block of examples behind the text that
  // introduces it.
  for (const std::string_view part :
       {kUsage, kPipedAnswersHelp, kArgumentsHelp, kArgumentExamples, kFilterHelp, kFilterExamples,
        kFieldsHelp, kFieldExamples, kOptionsAndStatus, kFurtherHelp}) {
    text += part;
  }
  // The final "\n" ends the last line and leaves no text, so no extra blank line follows.
  WritePlatformLines(text);
  // Without this check a failed write would stay pending and the run would go on as if the page
  // had been written.
  CheckPendingIoError();
}

// KAT_VERSION has to be a string literal, since it is joined to the neighbouring literals at
// compile time.
void WriteVersion() {
  WritePlatformLines(kVersionText);
  CheckPendingIoError();
}

}  // namespace kat
