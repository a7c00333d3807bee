// Writes fuzz_geometry's seed corpus in its input code: a Koch curve at its own rulers,
// a square, a filled disc and drawn lines (one broken) to trace, and special values.
// Usage: make_geometry_seeds DIRECTORY

#include "fuzz/geometry_input.h"
#include "fuzz/seed_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace ravnalo::fuzz;

namespace {

using Point = std::pair<double, double>;

ByteWriter polyline(const std::vector<Point>& points, std::uint8_t flags) {
    ByteWriter out;
    out.byte(flags).byte(static_cast<unsigned>(points.size()));
    for (const auto& [x, y] : points) {
        out.twoBytes(coordinateCode(x)).twoBytes(coordinateCode(y));
    }
    return out;
}

// A picture of grey levels from a function of the pixel, darkness stored as 255 - grey.
ByteWriter picture(int width, int height, int threshold, Point from, Point to,
                   const std::function<int(int, int)>& grey) {
    ByteWriter out;
    out.byte(kPicture).byte(static_cast<unsigned>(width)).byte(static_cast<unsigned>(height));
    out.byte(static_cast<unsigned>(threshold));
    for (const Point& p : {from, to}) {
        out.twoBytes(coordinateCode(p.first)).twoBytes(coordinateCode(p.second));
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.byte(static_cast<unsigned>(255 - std::clamp(grey(x, y), 0, 255)));
        }
    }
    return out;
}

// A ruler as a fraction of the line's length, or one of the special values.
unsigned ruler(double fraction) {
    return rulerCode(fraction);
}
unsigned special(int index) {
    return kFirstSpecial + static_cast<unsigned>(index);
}

ByteWriter& walking(ByteWriter& out, const std::vector<unsigned>& rulers, double start, int starts,
                    int origins) {
    out.byte(static_cast<unsigned>(rulers.size() - 1));
    for (const unsigned code : rulers) {
        out.twoBytes(code);
    }
    out.twoBytes(static_cast<unsigned>(std::lround((start + 0.1) / 1.2 * 65535.0)));
    return out.byte(static_cast<unsigned>(starts - 1)).byte(static_cast<unsigned>(origins - 1));
}

std::vector<Point> koch(int order) {
    std::vector<Point> points = {{20, 300}, {620, 300}};
    for (int level = 0; level < order; ++level) {
        std::vector<Point> next = {points.front()};
        for (std::size_t i = 1; i < points.size(); ++i) {
            const auto [ax, ay] = points[i - 1];
            const double dx = (points[i].first - ax) / 3;
            const double dy = (points[i].second - ay) / 3;
            const double h = std::sqrt(3.0) / 2;
            next.push_back({ax + dx, ay + dy});
            next.push_back({ax + 1.5 * dx + h * dy, ay + 1.5 * dy - h * dx});
            next.push_back({ax + 2 * dx, ay + 2 * dy});
            next.push_back(points[i]);
        }
        points = std::move(next);
    }
    return points;
}

// Coverage of a line of width w along the segment, as a grey level.
int stroke(int x, int y, Point a, Point b, double width) {
    const double dx = b.first - a.first;
    const double dy = b.second - a.second;
    const double t =
        std::clamp(((x - a.first) * dx + (y - a.second) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double d = std::hypot(a.first + t * dx - x, a.second + t * dy - y);
    return static_cast<int>(255 * std::clamp(d - width / 2 + 0.5, 0.0, 1.0));
}

bool write(const std::string& directory, const char* name, const ByteWriter& seed) {
    return writeSeed(directory, name, seed.bytes());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_geometry_seeds DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];

    // The Koch curve of order 3 is 64/27 of its width long: its rulers, the segment
    // times 1, 3, 9 and 27, as fractions of that.
    ByteWriter kochSeed = polyline(koch(3), kForward);
    walking(kochSeed, {ruler(1.0 / 64), ruler(3.0 / 64), ruler(9.0 / 64), ruler(27.0 / 64)}, 0.0, 4,
            4);

    ByteWriter square = polyline({{100, 100}, {400, 100}, {400, 400}, {100, 400}}, kClosed);
    walking(square, {ruler(0.25), ruler(0.07), ruler(0.5)}, 0.3, 5, 8);

    ByteWriter disc = picture(48, 48, 128, {40, 24}, {24, 24}, [](int x, int y) {
        return static_cast<int>(255 * std::clamp(std::hypot(x - 23.5, y - 23.5) - 15.5, 0.0, 1.0));
    });
    walking(disc, {ruler(0.1), ruler(0.05)}, 0.0, 3, 3);

    ByteWriter line = picture(64, 40, 128, {3, 5}, {60, 34}, [](int x, int y) {
        return std::min(stroke(x, y, {3, 5}, {30, 30}, 2.0), stroke(x, y, {30, 30}, {60, 34}, 2.0));
    });
    walking(line, {ruler(0.2), ruler(0.03)}, 0.5, 2, 2);

    ByteWriter gap = picture(64, 20, 128, {2, 10}, {61, 10}, [](int x, int y) {
        return x >= 30 && x <= 32 ? 255 : stroke(x, y, {2, 10}, {61, 10}, 3.0);
    });
    walking(gap, {ruler(0.1)}, 0.0, 1, 1);

    // A line that touches itself, traced again over tiles of 5 px, two of them held at once.
    ByteWriter touching = picture(64, 48, 128, {4, 40}, {60, 40}, [](int x, int y) {
        const int loop = static_cast<int>(
            255 * std::clamp(std::fabs(std::hypot(x - 32.0, y - 22.0) - 14.0) - 0.5, 0.0, 1.0));
        return std::min(
            {loop, stroke(x, y, {4, 40}, {32, 36}, 1.0), stroke(x, y, {32, 36}, {60, 40}, 1.0)});
    });
    walking(touching, {ruler(0.05), ruler(0.1), ruler(0.2)}, 0.0, 3, 2);
    touching.byte(4).byte(1).byte(0);

    // Points that are no numbers or far out, and rulers of NaN, 0, -1 and the least double.
    ByteWriter specials;
    specials.byte(kClosed | kForward).byte(5);
    specials.twoBytes(coordinateCode(10)).twoBytes(coordinateCode(10));
    specials.twoBytes(special(0)).twoBytes(coordinateCode(5));
    specials.twoBytes(coordinateCode(300)).twoBytes(coordinateCode(40));
    specials.twoBytes(special(8)).twoBytes(coordinateCode(1));
    specials.twoBytes(coordinateCode(50)).twoBytes(coordinateCode(50));
    walking(specials, {special(0), special(3), special(5), special(10)}, 1.05, 16, 16);

    const bool written = write(directory, "koch", kochSeed) && write(directory, "square", square) &&
                         write(directory, "disc", disc) && write(directory, "line", line) &&
                         write(directory, "gap", gap) && write(directory, "touching", touching) &&
                         write(directory, "specials", specials);
    if (!written) {
        std::fprintf(stderr, "make_geometry_seeds: cannot write into %s\n", directory.c_str());
        return 1;
    }
    return 0;
}
