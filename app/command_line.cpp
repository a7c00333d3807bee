/*
 * Turns the program's arguments into one CommandLine value that main acts on, or into a refusal
 * whose text is ready to print. A single pass collects options and file names and refuses a
 * malformed value on the spot; the combination is checked after it, because an option may stand
 * before or after the one it belongs to. The small readers for numbers, points and rulers report
 * bad input as an empty optional and leave the wording to the parser. argumentsLanguage makes its
 * own pass first, so that main can set the language before the parser translates a text.
 */
#include "app/command_line.h"

#include "core/language/translation.h"
#include "core/record/example_shapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace ravnalo {

namespace {

// A constexpr text is fixed before the language is chosen, so it is just marked with its context
// here and looked up by translated() when --help is met. Nothing ties it to parseCommandLine: a
// changed option or range has to be changed in both places.
constexpr MarkedText kUsage = marked(
    "command_line",
    "Upotreba: ravnalo [SLIKA | VJEŽBA.ravnalo]\n"
    "          ravnalo --primjer IME\n"
    "          ravnalo --izvjestaj VJEŽBA.ravnalo IZVJEŠTAJ.pdf\n"
    "          ravnalo --razred RAZRED.csv VJEŽBA.ravnalo|MAPA ...\n"
    "          ravnalo --referenca DATOTEKA [--sloj IME] [--objekt N] [--ravnala A:B:K]\n"
    "          ravnalo --referenca SLIKA --trag X,Y[,X2,Y2] [--ravnala A:B:K] [--json]\n"
    "          ravnalo --referenca --primjer IME [--trag ...] [--ravnala A:B:K] [--json]\n"
    "          (uz svaki oblik i --jezik JEZIK)\n"
    "Eksperimentalna aproksimacija fraktalne dimenzije linije metodom ravnala.\n"
    "\n"
    "Bez argumenata otvara prozor bez slike. Zadana SLIKA otvara se u njemu kao da je\n"
    "odabrana gumbom „Učitaj sliku“; sliku možete i povući mišem na prozor.\n"
    "Slike: PNG, JPEG, BMP, GIF, TIFF, WebP, PBM/PGM/PPM i ICO. Vektorska datoteka\n"
    "(GeoJSON, Shapefile, KML/KMZ, GPX, GeoPackage) otvara svoju liniju kao trag.\n"
    "Vježba (.ravnalo) otvara se sa slikom i svim mjerenjima, a hod se nastavlja.\n"
    "\n"
    "\n"
    "  --primjer IME  otvara sliku linije poznate dimenzije, nacrtanu u programu, s njezinim\n"
    "                 tragom: krug (kružnica, D = 1), kvadrat (D = 1), koch (Kochova\n"
    "                 krivulja, D = ln 4 / ln 3), kvadratni-koch (kvadratna Kochova\n"
    "                 krivulja, D = 1,5), cesaro-koch[:KUT] (Cesàro–Kochova krivulja pri\n"
    "                 kutu od 1 do 89°, zadano 75°), slucajni-koch[:SJEME] (Kochova krivulja\n"
    "                 s izbočinama nasumce gore ili dolje), gosper (Gosperov otok),\n"
    "                 zmaj (rub Heighwayeva zmaja), minkowski (Minkowskijeva kobasica)\n"
    "                 ili sierpinski (Sierpińskijeva strelica)\n"
    "  --referenca DATOTEKA  ispisuje referentno mjerenje vektorske linije (GeoJSON,\n"
    "                 Shapefile, KML/KMZ, GPX, GeoPackage), bez prozora: za svako ravnalo\n"
    "                 u metrima N i f hoda od početka, duljinu, srednji N + f i raspršenje\n"
    "                 po 20 početaka, zatim D s intervalom od 95 %; linija u stupnjevima\n"
    "                 mjeri se na elipsoidu WGS84\n"
    "  --izvjestaj VJEŽBA IZVJEŠTAJ.pdf  bez prozora zapisuje izvještaj vježbe u PDF:\n"
    "                 stranicu po mjerenju sa slikom, hodom, tablicom, grafom i D\n"
    "  --razred RAZRED.csv VJEŽBA ...  bez prozora skuplja vježbe razreda (datoteke ili\n"
    "                 mape) u tablicu CSV: redak po učeniku i mjerenju, s prosjekom\n"
    "  --sloj IME     sloj datoteke (inače onaj s najduljom linijom)\n"
    "  --objekt N     N-ti objekt sloja, od 1 (inače najdulja linija)\n"
    "  --ravnala A:B:K  K ravnala od A do B metara (na slici i primjeru: piksela) u stalnom\n"
    "                 omjeru (inače od dvostrukog razmaka točaka do desetine duljine u omjeru\n"
    "                 korijena iz 2)\n"
    "  --referenca SLIKA --trag X,Y[,X2,Y2]  bez prozora prati liniju na slici (ili na\n"
    "                 primjeru: --referenca --primjer IME) kao alat „Trag linije“, u pikselima\n"
    "                 slike: jedna točka uz rub tamnog područja ili dva kraja nacrtane linije;\n"
    "                 ispisuje trag (točke, duljinu, udio tamnih piksela linije uz trag),\n"
    "                 referentni hod (ravnalo, N, f, duljina, prosjek i rasipanje po\n"
    "                 početcima), brojanje kutija i D s 95 % intervalom, pojasom ravnala i\n"
    "                 ravnim dijelom grafa; bez --trag primjer se hoda svojom linijom\n"
    "  --json         uz sliku ili primjer: ispis kao jedan JSON objekt\n"
    "  --jezik JEZIK  jezik programa: hr (hrvatski, zadano) ili en (engleski); isto\n"
    "                 --lang JEZIK\n"
    "  -h, --help     ispisuje ove upute i izlazi\n"
    "      --version  ispisuje inačicu programa i izlazi\n"
    "  --             ono što slijedi ime je datoteke, i kad počinje crticom\n");

// Also the stem of the "--primjer=" form: parseCommandLine uses its length to find where the name
// begins.
constexpr std::string_view kExampleOption = "--primjer";

constexpr MarkedText kSeeHelp = marked("command_line", "Za upute upišite: ravnalo --help\n");

// The reason comes in already translated, without prefix or newline; both are added here, followed
// by the hint about --help. The result starts from a fresh CommandLine, so nothing collected
// before the error goes out with it.
CommandLine refusal(std::string_view reason) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.text = "ravnalo: ";
    refused.text += reason;
    refused.text += '\n';
    refused.text += translated(kSeeHelp);
    return refused;
}

// A number as the user types it: "," or "." before the fraction.
std::optional<double> readNumber(std::string_view text) {
    // The view cannot be written to, so the comma is replaced in a copy: "1,5" becomes "1.5".
    // from_chars expects the point whatever the locale, so the result does not depend on the
    // desktop's settings.
    std::string own(text);
    for (char& c : own) {
        c = c == ',' ? '.' : c;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(own.data(), own.data() + own.size(), value);
    // The number must fill the whole text: "12px" stops at the "p", and "1.000,5" has become
    // "1.000.5" and stops at the second point. The finite test is needed because from_chars also
    // reads "inf" and "nan".
    if (error != std::errc() || end != own.data() + own.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Numbers separated by commas, each a finite number with "." before its fraction.
std::optional<std::vector<double>> readPoints(std::string_view text) {
    std::vector<double> numbers;
    while (true) {
        // For "12.5,40" the first turn takes "12.5" and drops it with its comma; the second finds
        // no comma, so end becomes the text's size and the list is returned.
        const std::size_t end = std::min(text.find(','), text.size());
        const std::string_view part = text.substr(0, end);
        double value = 0.0;
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // An empty part fails, so "10,,20" and a trailing comma as in "10,20," are refused. How
        // many numbers make sense is left to the caller.
        if (part.empty() || error != std::errc() || stop != part.data() + part.size() ||
            !std::isfinite(value)) {
            return std::nullopt;
        }
        numbers.push_back(value);
        if (end == text.size()) {
            return numbers;
        }
        text.remove_prefix(end + 1);
    }
}

// Splits at the first two colons: in "2:50:10" they stand at 1 and 4, which gives 2, 50 and 10. A
// third colon stays in the last part and makes readNumber fail there. The parts may have a decimal
// comma, as in "0,5:8:5".
std::optional<CommandLine::Rulers> readRulers(std::string_view text) {
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> smallest = readNumber(text.substr(0, first));
    const std::optional<double> largest = readNumber(text.substr(first + 1, second - first - 1));
    const std::optional<double> count = readNumber(text.substr(second + 1));
    // The optionals are tested first because the rest dereferences them. One ruler and equal ends
    // must go together: "5:5:1" passes, while "5:5:3" and "5:10:1" are refused. After this the
    // count is a whole number from 1 to 200, so the cast to int loses nothing.
    if (!smallest || !largest || !count || !(*smallest > 0.0) || !(*largest >= *smallest) ||
        *count < 1.0 || *count > 200.0 || *count != std::floor(*count) ||
        (*count == 1.0) != (*largest == *smallest)) {
        return std::nullopt;
    }
    return CommandLine::Rulers{*smallest, *largest, static_cast<int>(*count)};
}

// Matches the bare spelling, without "=". parseCommandLine asks it after languageValue has found
// no value, to tell a language option that lacks its value from an unknown option.
bool isLanguageOption(std::string_view argument) {
    return argument == "--jezik" || argument == "--lang";
}

// The value of --jezik or --lang at argument i (the next argument, which i then passes, or
// after "="); none for another argument or an option without its value.
std::optional<std::string_view> languageValue(int argc, const char* const* argv, int& i) {
    const std::string_view argument = argv[i];
    for (const std::string_view option :
         {std::string_view("--jezik"), std::string_view("--lang")}) {
        // The next argument is taken whatever it looks like: in "--lang --json" the value is
        // "--json".
        if (argument == option && i + 1 < argc) {
            return std::string_view(argv[++i]);
        }
        // The "=" must follow the name directly: "--language" begins with "--lang" but has a "u"
        // in that place, so it is not taken for the option.
        if (argument.size() > option.size() && argument.starts_with(option) &&
            argument[option.size()] == '=') {
            return argument.substr(option.size() + 1);
        }
    }
    return std::nullopt;
}

} // namespace

Language argumentsLanguage(int argc, const char* const* argv) {
    Language language = Language::Croatian;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") {
            break;
        }
        if (const std::optional<std::string_view> named = languageValue(argc, argv, i)) {
            // An unknown name keeps the language found so far: with "--jezik en --lang xx" it
            // stays English, and parseCommandLine then refuses "xx" in English.
            language = languageNamed(*named).value_or(language);
        }
    }
    return language;
}

// The files, the example, the reference, the report and the class table wait in locals until the
// whole line is read, since only then is it known which of them stand together. The options'
// values go straight into open, which is returned once the combination has passed; help, version
// and refusals are separate values.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> files;
    std::optional<std::string> example;
    std::optional<std::string> reference;
    std::optional<std::pair<std::string, std::string>> report;
    std::optional<std::string> classTable;
    bool referenceOfExample = false;
    CommandLine open;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The options of --referenca, each with its value as the next argument.
        const auto value = [&](std::string_view option) -> std::optional<std::string_view> {
            // Moves the loop's own i, so the value is not read again as an argument. It may begin
            // with a dash: "--objekt -5" hands "-5" to the range check, which refuses it.
            if (argument != option || i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        // A lone "-" is a file name, as it is for most programs.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            files.emplace_back(argument);
        } else if (argument == "--referenca" && i + 1 < argc &&
                   std::string_view(argv[i + 1]).starts_with(kExampleOption)) {
            // --referenca --primjer NAME: the example in the file's place.
            referenceOfExample = true;
        } else if (argument == "--json") {
            open.json = true;
        } else if (argument == "--trag") {
            // value() is asked for the argument itself, so it is empty just when --trag stands
            // last. That case and an unreadable list share one refusal.
            const std::optional<std::string_view> given = value(argument);
            const std::optional<std::vector<double>> points =
                given ? readPoints(*given) : std::nullopt;
            // Two numbers are one point and four are two points. Three are refused, which catches
            // a decimal comma in one coordinate: "12,5,40" reads as 12, 5 and 40.
            if (!points || (points->size() != 2 && points->size() != 4)) {
                return refusal(translated("command_line",
                                          "„--trag“ traži X,Y (rub područja) ili X,Y,X2,Y2 "
                                          "(krajeve nacrtane linije) u pikselima slike, s "
                                          "točkom ispred decimala"));
            }
            // A repeated --trag replaces the earlier one, and so do --sloj, --objekt and
            // --ravnala; a second file for --referenca, a second example, --izvjestaj or --razred
            // is refused.
            open.trace = *points;
        } else if (argument == "--referenca" || argument == "--sloj" || argument == "--objekt" ||
                   argument == "--ravnala") {
            // The branch for "--referenca --primjer" has to stay above this one, which would take
            // "--primjer" for the file's name.
            const std::optional<std::string_view> given = value(argument);
            if (!given) {
                return refusal(
                    filled(translated("command_line", "opcija „%1“ traži vrijednost"), {argument}));
            }
            if (argument == "--referenca") {
                if (reference) {
                    return refusal(translated("command_line",
                                              "zadajte najviše jednu datoteku za „--referenca“"));
                }
                reference = std::string(*given);
            } else if (argument == "--sloj") {
                open.layer = std::string(*given);
            } else if (argument == "--objekt") {
                const std::optional<double> number = readNumber(*given);
                // readNumber gives a double, so "2,5" gets this far and is stopped by the
                // comparison with floor(). The bound of 1e9 keeps the cast below within a 32-bit
                // int.
                if (!number || *number < 1.0 || *number > 1e9 || *number != std::floor(*number)) {
                    return refusal(translated("command_line",
                                              "„--objekt“ traži redni broj objekta od 1 naviše"));
                }
                open.feature = static_cast<int>(*number);
            } else {
                open.rulers = readRulers(*given);
                if (!open.rulers) {
                    return refusal(translated("command_line",
                                              "„--ravnala“ traži A:B:K, K ravnala od A do B "
                                              "metara (0 < A ≤ B, K cijeli broj od 1 do 200)"));
                }
            }
        } else if (const std::optional<std::string_view> named = languageValue(argc, argv, i)) {
            // argumentsLanguage passes over an unknown name silently; here the same name is an
            // error.
            const std::optional<Language> language = languageNamed(*named);
            if (!language) {
                return refusal(
                    filled(translated("command_line", "nepoznat jezik „%1“: zadajte hr ili en"),
                           {*named}));
            }
            open.language = *language;
        } else if (isLanguageOption(argument)) {
            // Reached when the option is the last argument: with another argument after it, or
            // with "=", languageValue would have returned a value.
            return refusal(
                filled(translated("command_line", "opcija „%1“ traži vrijednost"), {argument}));
        } else if (argument == "--izvjestaj") {
            // Two arguments must follow: for "ravnalo --izvjestaj a b" argc is 4 and i is 1, so i
            // + 2 is 3, the last argument's index.
            if (i + 2 >= argc) {
                return refusal(
                    translated("command_line", "„--izvjestaj“ traži vježbu i ime PDF datoteke"));
            }
            if (report) {
                return refusal(translated("command_line", "zadajte najviše jedan „--izvjestaj“"));
            }
            report = std::make_pair(std::string(argv[i + 1]), std::string(argv[i + 2]));
            // Passes both names, so that neither lands in files, which has to be empty for a
            // report.
            i += 2;
        } else if (argument == "--razred") {
            if (i + 1 >= argc) {
                return refusal(
                    translated("command_line", "„--razred“ traži ime CSV datoteke i vježbe"));
            }
            if (classTable) {
                return refusal(translated("command_line", "zadajte najviše jedan „--razred“"));
            }
            // Takes the CSV's name alone. The labs are collected as ordinary file names, so they
            // may stand on either side of this option.
            classTable = std::string(argv[++i]);
        } else if (argument == kExampleOption || argument.starts_with("--primjer=")) {
            std::string_view name;
            if (argument == kExampleOption) {
                if (i + 1 >= argc) {
                    return refusal(filled(
                        translated("command_line", "opcija „--primjer“ traži ime primjera: %1"),
                        {exampleNames()}));
                }
                name = argv[++i];
            } else {
                // Skips the nine characters of "--primjer" and the "=": "--primjer=koch" leaves
                // "koch".
                name = argument.substr(kExampleOption.size() + 1);
            }
            // An unknown name is refused here together with the list of known ones, so a name
            // stored in example is one that exampleShape knows.
            if (!exampleShape(name)) {
                return refusal(
                    filled(translated("command_line", "nepoznat primjer „%1“: zadajte %2"),
                           {name, exampleNames()}));
            }
            if (example) {
                return refusal(translated("command_line", "zadajte najviše jedan primjer"));
            }
            example = std::string(name);
        } else if (argument == "--") {
            // Later arguments, a second "--" among them, go to the loop's first branch.
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            // A refusal earlier on the line wins over --help, while whatever follows it is not
            // looked at.
            CommandLine help;
            help.action = CommandLine::Action::PrintHelp;
            help.text = translated(kUsage);
            return help;
        } else if (argument == "--version") {
            CommandLine version;
            version.action = CommandLine::Action::PrintVersion;
            // Adjacent literals are joined at compile time, so RAVNALO_VERSION has to be defined
            // as a quoted string.
            version.text = "Ravnalo " RAVNALO_VERSION "\n";
            return version;
        } else {
            return refusal(filled(translated("command_line", "nepoznata opcija „%1“"), {argument}));
        }
    }
    if (report || classTable) {
        // The language is left out of this list because --jezik goes with each form. The last term
        // refuses the two options together, so below this check exactly one of them is set.
        if (reference || referenceOfExample || example || open.layer || open.feature ||
            open.rulers || !open.trace.empty() || open.json || (report && classTable)) {
            return refusal(translated("command_line",
                                      "„--izvjestaj“ i „--razred“ idu samo sa svojim datotekama"));
        }
        if (report) {
            if (!files.empty()) {
                return refusal(translated("command_line",
                                          "uz „--izvjestaj“ zadajte samo vježbu i PDF datoteku"));
            }
            open.action = CommandLine::Action::Report;
            // runReport reads picture and output without testing them, so this form has to set
            // both.
            open.picture = report->first;
            open.output = report->second;
            return open;
        }
        // Counts names, not labs: whether the names lead to a lab is found out later, in
        // runClassTable.
        if (files.empty()) {
            return refusal(translated("command_line",
                                      "uz „--razred“ zadajte barem jednu vježbu ili mapu vježbi"));
        }
        open.action = CommandLine::Action::ClassTable;
        open.output = classTable;
        open.labs = std::move(files);
        return open;
    }
    if (referenceOfExample) {
        // The --primjer after --referenca is handled by its own branch in the loop's next turn,
        // which fills example.
        if (reference || !files.empty() || !example) {
            return refusal(
                translated("command_line", "uz „--referenca --primjer“ zadajte samo ime primjera"));
        }
        open.action = CommandLine::Action::Reference;
        open.example = std::move(example);
        return open;
    }
    if (reference) {
        if (!files.empty() || example) {
            return refusal(
                translated("command_line", "uz „--referenca“ zadajte samo njezinu datoteku"));
        }
        open.action = CommandLine::Action::Reference;
        // The name may be that of a vector file or of a picture. main tells them apart with
        // looksLikeVectorFile and asks for --trag when it is a picture.
        open.picture = std::move(reference);
        return open;
    }
    // The forms left here open the window, so an option of the reference walk that is set has come
    // without its --referenca.
    if (open.layer || open.feature || open.rulers || !open.trace.empty() || open.json) {
        return refusal(translated("command_line", "„--sloj“, „--objekt“, „--ravnala“, „--trag“ "
                                                  "i „--json“ idu uz „--referenca“"));
    }
    if (files.size() > 1) {
        return refusal(translated("command_line", "zadajte najviše jednu sliku"));
    }
    if (example && !files.empty()) {
        return refusal(translated("command_line", "zadajte ili sliku ili primjer, ne oboje"));
    }
    // The action keeps its default, OpenWindow. At most one of example and picture is set from
    // here on; with neither, the window opens empty.
    open.example = std::move(example);
    if (!files.empty()) {
        open.picture = std::move(files.front());
    }
    return open;
}

} // namespace ravnalo
