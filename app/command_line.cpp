#include "app/command_line.h"

#include "core/record/example_shapes.h"

#include <string_view>
#include <vector>

namespace ravnalo {

namespace {

constexpr std::string_view kUsage =
    "Upotreba: ravnalo [SLIKA]\n"
    "          ravnalo --primjer IME\n"
    "Eksperimentalna aproksimacija fraktalne dimenzije linije metodom ravnala.\n"
    "\n"
    "Bez argumenata otvara prozor bez slike. Zadana SLIKA otvara se u njemu kao da je\n"
    "odabrana gumbom „Učitaj sliku“; sliku možete i povući mišem na prozor.\n"
    "Slike: PNG, JPEG, BMP, GIF, TIFF, WebP, PBM/PGM/PPM i ICO.\n"
    "\n"
    "\n"
    "  --primjer IME  otvara sliku linije poznate dimenzije, nacrtanu u programu, s njezinim\n"
    "                 tragom: krug (kružnica, D = 1), kvadrat (D = 1), koch (Kochova\n"
    "                 krivulja, D = ln 4 / ln 3) ili kvadratni-koch (kvadratna Kochova\n"
    "                 krivulja, D = 1,5)\n"
    "  -h, --help     ispisuje ove upute i izlazi\n"
    "      --version  ispisuje inačicu programa i izlazi\n"
    "  --             ono što slijedi ime je datoteke, i kad počinje crticom\n";

constexpr std::string_view kExampleOption = "--primjer";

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
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is a file name, as it is for most programs.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            files.emplace_back(argument);
        } else if (argument == kExampleOption || argument.starts_with("--primjer=")) {
            std::string_view name;
            if (argument == kExampleOption) {
                if (i + 1 >= argc) {
                    return refusal("opcija „--primjer“ traži ime primjera: krug, kvadrat, koch "
                                   "ili kvadratni-koch");
                }
                name = argv[++i];
            } else {
                name = argument.substr(kExampleOption.size() + 1);
            }
            if (!exampleShape(name)) {
                return refusal("nepoznat primjer „" + std::string(name) +
                               "“: zadajte krug, kvadrat, koch ili kvadratni-koch");
            }
            if (example) {
                return refusal("zadajte najviše jedan primjer");
            }
            example = std::string(name);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            return {CommandLine::Action::PrintHelp, std::nullopt, std::string(kUsage), {}};
        } else if (argument == "--version") {
            return {CommandLine::Action::PrintVersion,
                    std::nullopt,
                    "Ravnalo " RAVNALO_VERSION "\n",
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
    CommandLine open;
    open.example = std::move(example);
    if (!files.empty()) {
        open.picture = std::move(files.front());
    }
    return open;
}

} // namespace ravnalo
