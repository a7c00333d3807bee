#pragma once
// GDAL set up once for reading vector files safely: only the drivers of the formats we
// read, nothing written beside the file, no network, and its messages kept from stderr.

#include <string>
#include <vector>

namespace ravnalo {

// Registers the drivers and sets GDAL's options; safe to call from any thread, any
// number of times.
void startGdal();

// The drivers a file may be opened with, as GDALOpenEx takes them (null-terminated).
const std::vector<const char*>& allowedVectorDrivers();

// While one lives, GDAL's errors on this thread are kept instead of printed; the last
// one is here.
class GdalErrors {
public:
    GdalErrors();
    ~GdalErrors();
    GdalErrors(const GdalErrors&) = delete;
    GdalErrors& operator=(const GdalErrors&) = delete;
    std::string last() const;
};

} // namespace ravnalo
