/*
 * Supplies the same constants as the POSIX variant with commands for cmd, where input comes from
 * files or through type, and shows results only for the argument examples.
 */
#include "dialogue/help_examples.h"

namespace kat {

// The examples are written for cmd; the manual pages come as text files beside kat.exe.

const std::string_view kPipedAnswersHelp =
    "Odpowiedzi, po jednej w wierszu, mozna tez podac z pliku lub potokiem:\n"
    "  > kat < odpowiedzi.txt\n"
    "  > type odpowiedzi.txt | kat\n";

// --decimal-comma governs both directions: 1,5 is read and 85,943669 is written.
const std::string_view kArgumentExamples =
    "  > kat rad 1.5 st\n"
    "  85.9437st= 85stopni 56minut 37sekund \n"
    "  > kat st 12 30 45 g\n"
    "  13.9028g\n"
    "  > kat -f number -p 2 rad 1.5 st\n"
    "  85.94\n"
    "  > kat -f colon -p 2 rad 1.5 st\n"
    "  85:56:37.21\n"
    "  > kat --decimal-comma -f number rad 1,5 st\n"
    "  85,943669\n";

const std::string_view kFilterExamples =
    "  > kat st g < katy.txt > wyniki.txt\n"
    "  > type katy.txt | kat st g\n";

// With warn, a bad line goes unchanged into wyniki.txt while its message still reaches the
// console, as > redirects standard output only.
const std::string_view kFieldExamples =
    "  > kat -d, --field=3 --header rad st < survey.csv > wyniki.csv\n"
    "  > kat --field=2 --invalid=warn st g < kolumny.txt > wyniki.txt\n";

const std::string_view kFurtherHelp =
    "Wiecej: CZYTAJ.txt (po polsku) i README.txt (po angielsku) obok kat.exe\n";

}  // namespace kat
