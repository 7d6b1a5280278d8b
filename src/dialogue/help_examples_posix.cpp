/*
 * Holds the usage text's passages for a POSIX shell as constants; the extern declarations in the
 * included header give them external linkage, since a namespace-scope const is otherwise local to
 * its file.
 */
#include "dialogue/help_examples.h"

namespace kat {

// Each example ("  $ " and its output lines) is run by tools/check_doc_examples.py.

const std::string_view kPipedAnswersHelp =
    "Odpowiedzi, po jednej w wierszu, mozna tez podac potokiem:\n"
    "  $ printf 'g\\n100\\nrad\\n\\n' | kat | grep Wartosc\n"
    "  Wartosc kata: 1.57080rad\n";

// 12 30 45 is 12.5125 degrees, and 12.5125 / 0.9 gives 13.9028g.
const std::string_view kArgumentExamples =
    "  $ kat rad 1.5 st\n"
    "  85.9437st= 85stopni 56minut 37sekund \n"
    "  $ kat st 12 30 45 g\n"
    "  13.9028g\n"
    "  $ x=$(kat g 100 rad); echo \"[$x]\"\n"
    "  [1.57080rad]\n"
    "  $ kat -f number -p 2 rad 1.5 st\n"
    "  85.94\n"
    "  $ kat -f colon -p 2 rad 1.5 st\n"
    "  85:56:37.21\n"
    "  $ kat --decimal-comma -f number rad 1,5 st\n"
    "  85,943669\n";

const std::string_view kFilterExamples =
    "  $ printf '12 30 45\\n90\\n' | kat st g\n"
    "  13.9028g\n"
    "  100.0000g\n"
    "  $ printf '1\\nx\\n' | kat rad g\n"
    "  63.6620g\n"
    "  kat: wiersz 2: 'x' nie jest liczba (blad na pozycji 1)\n";

// Quotes keep the comma inside field 2, so the angle stays field 3; in the second command 12
// becomes 13.3333g and 30 is left alone.
const std::string_view kFieldExamples =
    "  $ printf 'id,opis,azymut\\nA7,\"most, brzeg\",1.5\\n' > survey.csv\n"
    "  $ kat -d, --field=3 --header rad st < survey.csv\n"
    "  id,opis,azymut\n"
    "  A7,\"most, brzeg\",85.9437st= 85stopni 56minut 37sekund \n"
    "  $ printf 'A7  12 30\\nB2  x 0\\n' | kat --field=2 --invalid=warn st g\n"
    "  A7  13.3333g 30\n"
    "  B2  x 0\n"
    "  kat: wiersz 2, pole 2: 'x' nie jest liczba (blad na pozycji 1)\n";

const std::string_view kFurtherHelp = "Wiecej: man kat\n";

}  // namespace kat
