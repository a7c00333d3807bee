#include "vectors/real_coasts.h"

namespace ravnalo {

const std::vector<RealCoast>& realCoasts() {
    // Richardson (1961) as Mandelbrot (1967) gives it; the rulers as far as his plot shows.
    static const std::string richardson = "Richardson 1961, prema Mandelbrotu 1967";
    static const std::vector<RealCoast> coasts{
        {"Zapadna obala Velike Britanije",
         "britanija-zapad",
         {"srednja", "visoka", "puna"},
         PublishedDimension{1.25, 10.0, 1000.0, richardson}},
        {"Obala Australije",
         "australija",
         {"niska", "srednja", "visoka"},
         PublishedDimension{1.13, 100.0, 3000.0, richardson}},
        {"Obala Južnoafričke Republike",
         "juzna-afrika",
         {"niska", "srednja", "visoka"},
         PublishedDimension{1.02, 30.0, 1000.0, richardson}},
        {"Hrvatska obala s otocima", "hrvatska", {"srednja", "visoka", "puna"}, std::nullopt},
    };
    return coasts;
}

std::string realCoastPath(const std::string& folder, const RealCoast& coast,
                          const std::string& resolution) {
    return folder + "/" + coast.file + "-" + resolution + ".geojson";
}

} // namespace ravnalo
