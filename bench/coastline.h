#pragma once
// The coastline of the benchmarks' synthetic map, shared by both picture makers so that
// every format draws the same map.

#include <cmath>
#include <cstddef>
#include <vector>

namespace ravnalo::bench {

// Height of the coastline at each column: a sum of sines whose amplitudes
// fall as their frequencies rise, ragged at every scale like a real coast.
inline std::vector<int> coastline(int width, int height) {
    std::vector<int> rows(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const double t = static_cast<double>(x) / width;
        double offset = 0.0;
        double amplitude = 0.18;
        double frequency = 2.0;
        for (int octave = 0; octave < 12; ++octave) {
            offset += amplitude * std::sin(2.0 * M_PI * frequency * t + octave * 1.7);
            amplitude *= 0.62;
            frequency *= 2.1;
        }
        rows[static_cast<std::size_t>(x)] = static_cast<int>((0.45 + offset) * height);
    }
    return rows;
}

} // namespace ravnalo::bench
