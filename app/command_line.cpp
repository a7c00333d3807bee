#include "app/command_line.h"

#include "core/record/example_shapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace ravnalo {

namespace {

constexpr std::string_view kUsage =
    "Upotreba: ravnalo [SLIKA]\n"
    "          ravnalo --primjer IME\n"
    "          ravnalo --referenca SLIKA --trag X,Y[,X2,Y2] [--ravnala A:B:K] [--json]\n"
    "          ravnalo --referenca --primjer IME [--trag ...] [--ravnala A:B:K] [--json]\n"
    "Eksperimentalna aproksimacija fraktalne dimenzije linije metodom ravnala.\n"
    "\n"
    "Bez argumenata otvara prozor bez slike. Zadana SLIKA otvara se u njemu kao da je\n"
    "odabrana gumbom „Učitaj sliku“; sliku možete i povući mišem na prozor.\n"
    "Slike: PNG, JPEG, BMP, GIF, TIFF, WebP, PBM/PGM/PPM i ICO.\n"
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
    "  --referenca    bez prozora: prati liniju na SLICI (ili primjeru) i ispisuje trag,\n"
    "                 referentni hod (ravnalo, N, f, duljina, prosjek i rasipanje preko\n"
    "                 početaka), brojanje kutija i D s 95 % intervalom, pojasom ravnala i\n"
    "                 ravnim dijelom grafa; izlazni status 1 kad se linija ne može pratiti\n"
    "  --trag X,Y[,X2,Y2]  u pikselima slike: jedna točka uz rub tamnog područja ili\n"
    "                 dva kraja nacrtane linije\n"
    "  --ravnala A:B:K  K ravnala od A do B piksela u stalnom omjeru (zadano: od dvostrukog\n"
    "                 razmaka točaka traga do desetine njegove duljine u omjeru √2)\n"
    "  --json         ispis kao jedan JSON objekt\n"
    "  -h, --help     ispisuje ove upute i izlazi\n"
    "      --version  ispisuje inačicu programa i izlazi\n"
    "  --             ono što slijedi ime je datoteke, i kad počinje crticom\n";

constexpr std::string_view kExampleOption = "--primjer";
constexpr std::string_view kTraceOption = "--trag";
constexpr std::string_view kRulersOption = "--ravnala";

// Numbers separated by `separator`, each a finite number with "." before its fraction;
// none for anything else.
std::optional<std::vector<double>> numbersIn(std::string_view text, char separator) {
    std::vector<double> numbers;
    while (true) {
        const std::size_t end = std::min(text.find(separator), text.size());
        double value = 0.0;
        const std::string_view part = text.substr(0, end);
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value);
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

// An option's value: after "=" in the same argument, or the next argument.
std::optional<std::string_view> valueOf(int argc, const char* const* argv, int& i,
                                        std::string_view option) {
    const std::string_view argument = argv[i];
    if (argument.size() > option.size() && argument[option.size()] == '=') {
        return argument.substr(option.size() + 1);
    }
    if (i + 1 >= argc) {
        return std::nullopt;
    }
    return std::string_view(argv[++i]);
}

bool isOption(std::string_view argument, std::string_view option) {
    return argument == option || (argument.starts_with(option) && argument.size() > option.size() &&
                                  argument[option.size()] == '=');
}

constexpr std::string_view kSeeHelp = "Za upute upišite: ravnalo --help\n";

CommandLine refusal(std::string_view reason) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.text = "ravnalo: ";
    refused.text += reason;
    refused.text += '\n';
    refused.text += kSeeHelp;
    return refused;
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> files;
    std::optional<std::string> example;
    bool optionsEnded = false;
    bool reference = false;
    ReferenceRequest request;
    std::vector<std::string_view> withReference; // options that go with --referenca only
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is a file name, as it is for most programs.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            files.emplace_back(argument);
        } else if (argument == "--referenca") {
            reference = true;
        } else if (argument == "--json") {
            request.json = true;
            withReference.push_back("--json");
        } else if (isOption(argument, kTraceOption)) {
            const std::optional<std::string_view> value = valueOf(argc, argv, i, kTraceOption);
            const std::optional<std::vector<double>> numbers =
                value ? numbersIn(*value, ',') : std::nullopt;
            if (!numbers || (numbers->size() != 2 && numbers->size() != 4)) {
                return refusal("opcija „--trag“ traži X,Y (rub područja) ili X,Y,X2,Y2 (krajeve "
                               "nacrtane linije) u pikselima slike, s točkom ispred decimala");
            }
            request.trace = *numbers;
            withReference.push_back(kTraceOption);
        } else if (isOption(argument, kRulersOption)) {
            const std::optional<std::string_view> value = valueOf(argc, argv, i, kRulersOption);
            const std::optional<std::vector<double>> numbers =
                value ? numbersIn(*value, ':') : std::nullopt;
            if (!numbers || numbers->size() != 3 || !((*numbers)[0] > 0.0) ||
                !((*numbers)[1] > (*numbers)[0]) || (*numbers)[2] != std::floor((*numbers)[2]) ||
                (*numbers)[2] < 2 || (*numbers)[2] > 64) {
                return refusal("opcija „--ravnala“ traži A:B:K, od A do B piksela (0 < A < B) "
                               "K ravnala (od 2 do 64)");
            }
            request.rulers = ReferenceRequest::Rulers{(*numbers)[0], (*numbers)[1],
                                                      static_cast<int>((*numbers)[2])};
            withReference.push_back(kRulersOption);
        } else if (argument == kExampleOption || argument.starts_with("--primjer=")) {
            std::string_view name;
            if (argument == kExampleOption) {
                if (i + 1 >= argc) {
                    return refusal("opcija „--primjer“ traži ime primjera: " + exampleNames());
                }
                name = argv[++i];
            } else {
                name = argument.substr(kExampleOption.size() + 1);
            }
            if (!exampleShape(name)) {
                return refusal("nepoznat primjer „" + std::string(name) + "“: zadajte " +
                               exampleNames());
            }
            if (example) {
                return refusal("zadajte najviše jedan primjer");
            }
            example = std::string(name);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            return {CommandLine::Action::PrintHelp, std::nullopt, std::string(kUsage), {}, {}};
        } else if (argument == "--version") {
            return {CommandLine::Action::PrintVersion,
                    std::nullopt,
                    "Ravnalo " RAVNALO_VERSION "\n",
                    {},
                    {}};
        } else {
            return refusal("nepoznata opcija „" + std::string(argument) + "“");
        }
    }
    if (files.size() > 1) {
        return refusal("zadajte najviše jednu sliku");
    }
    if (example && !files.empty()) {
        return refusal("zadajte ili sliku ili primjer, ne oboje");
    }
    if (!reference && !withReference.empty()) {
        return refusal("opcija „" + std::string(withReference.front()) +
                       "“ ide samo uz „--referenca“");
    }
    if (reference) {
        if (files.empty() && !example) {
            return refusal("opcija „--referenca“ traži sliku ili primjer (--primjer IME)");
        }
        if (!example && request.trace.empty()) {
            return refusal("za referentni hod po slici zadajte trag: --trag X,Y ili "
                           "--trag X,Y,X2,Y2");
        }
        CommandLine walk;
        walk.action = CommandLine::Action::Reference;
        walk.example = std::move(example);
        if (!files.empty()) {
            walk.picture = std::move(files.front());
        }
        walk.reference = std::move(request);
        return walk;
    }
    CommandLine open;
    open.example = std::move(example);
    if (!files.empty()) {
        open.picture = std::move(files.front());
    }
    return open;
}

} // namespace ravnalo
