#pragma once
// The least-squares line through points (ln r, ln N): the Richardson plot of the
// hand walk, the reference walk and box counting all fit their counts with it.

#include <optional>
#include <vector>

namespace ravnalo {

// x = ln r (ruler or box size), y = ln N (count).
struct FitPoint {
    double x;
    double y;
};

struct RichardsonFit {
    int passes;                          // points in the fit
    double dimension;                    // -slope
    double intercept;                    // ln N at ln r = 0, so a plot needs no centre of its own
    std::optional<double> standardError; // none with two points: "nije procjenjiva", never 0
    std::optional<double> confidence95;  // half-width of the 95 % interval, Student t, n-2 df
    double rSquared;
    bool operator==(const RichardsonFit&) const = default;
};

// None with fewer than two points of distinct x; points with a coordinate that is not
// finite are left out.
std::optional<RichardsonFit> fitLogLog(const std::vector<FitPoint>& points);

// The fitted line's ln N at ln r.
inline double fittedLogCount(const RichardsonFit& fit, double logRuler) {
    return fit.intercept - fit.dimension * logRuler;
}

// The dimension between each point and the one before it (minus the slope of the
// chord): none for the first point and where the two share x or one is not finite.
std::vector<std::optional<double>> localDimensions(const std::vector<FitPoint>& points);

// A line's dimension lies in [1, 2); anything else reads as an error.
inline bool dimensionInRange(double dimension) {
    return dimension >= 1.0 && dimension < 2.0;
}

} // namespace ravnalo
