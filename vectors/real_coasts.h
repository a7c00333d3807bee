#pragma once
// The real coasts of "Primjeri": GSHHG's shorelines (LGPL 3) cut out by
// scripts/extract-coasts, each at several resolutions, with the divider dimension
// published for it where there is one.

#include <optional>
#include <string>
#include <vector>

namespace ravnalo {

struct PublishedDimension {
    double dimension;
    double smallestKm; // the rulers it was measured over, as read from the source's plot
    double largestKm;
    std::string source;
};

struct RealCoast {
    std::string name;                     // as the window names it
    std::string file;                     // the name in the coasts' folder, without the resolution
    std::vector<std::string> resolutions; // "niska", "srednja", "visoka", "puna"
    std::optional<PublishedDimension> published;
};

const std::vector<RealCoast>& realCoasts();

// A coast's name, resolution or source in the language spoken (they are kept in Croatian,
// the resolutions also naming the files).
std::string coastText(const std::string& croatian);

// The file of a coast at a resolution: "<folder>/<file>-<resolution>.geojson".
std::string realCoastPath(const std::string& folder, const RealCoast& coast,
                          const std::string& resolution);

} // namespace ravnalo
