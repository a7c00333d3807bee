/*
 * Holds a fixed table of coasts and turns its entries into shown text and file paths. The table
 * keeps its strings in Croatian: coastText translates one for display, while realCoastPath joins
 * the file name and resolution exactly as stored. Resolutions therefore go to realCoastPath
 * untranslated.
 */
#include "vectors/real_coasts.h"

#include "core/language/translation.h"

namespace ravnalo {

const std::vector<RealCoast>& realCoasts() {
    // Richardson (1961) as Mandelbrot (1967) gives it; the rulers as far as his plot shows.
    // The names are Croatian here and translated where they are shown (coastText).
    static const std::string richardson =
        marked("real_coasts", "Richardson 1961, prema Mandelbrotu 1967").croatian;
    // Built once, on the first call, and alive until the program ends, so references into it stay
    // valid. A coast without a published dimension holds std::nullopt, so test `published` before
    // reading it.
    static const std::vector<RealCoast> coasts{
        {marked("real_coasts", "Zapadna obala Velike Britanije").croatian,
         "britanija-zapad",
         {marked("real_coasts", "srednja").croatian, marked("real_coasts", "visoka").croatian,
          marked("real_coasts", "puna").croatian},
         PublishedDimension{1.25, 10.0, 1000.0, richardson}},
        {marked("real_coasts", "Obala Australije").croatian,
         "australija",
         {marked("real_coasts", "niska").croatian, marked("real_coasts", "srednja").croatian,
          marked("real_coasts", "visoka").croatian},
         PublishedDimension{1.13, 100.0, 3000.0, richardson}},
        {marked("real_coasts", "Obala Južnoafričke Republike").croatian,
         "juzna-afrika",
         {marked("real_coasts", "niska").croatian, marked("real_coasts", "srednja").croatian,
          marked("real_coasts", "visoka").croatian},
         PublishedDimension{1.02, 30.0, 1000.0, richardson}},
        {marked("real_coasts", "Hrvatska obala s otocima").croatian,
         "hrvatska",
         {marked("real_coasts", "srednja").croatian, marked("real_coasts", "visoka").croatian,
          marked("real_coasts", "puna").croatian},
         std::nullopt},
    };
    return coasts;
}

std::string coastText(const std::string& croatian) {
    return translated("real_coasts", croatian.c_str());
}

std::string realCoastPath(const std::string& folder, const RealCoast& coast,
                          const std::string& resolution) {
    // With folder "obale", file "hrvatska" and resolution "visoka" this gives
    // "obale/hrvatska-visoka.geojson".
    return folder + "/" + coast.file + "-" + resolution + ".geojson";
}

} // namespace ravnalo
