#include "vectors/gdal_session.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace ravnalo {

void startGdal() {
    static std::once_flag once;
    std::call_once(once, [] {
        // No side files (.aux.xml) written beside what is read, no directory listed
        // to look for them, no network reached from inside a file, no threads of its
        // own; one GeoJSON object is bounded by the text bound before GDAL reads.
        CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
        CPLSetConfigOption("GDAL_DISABLE_READDIR_ON_OPEN", "EMPTY_DIR");
        CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
        CPLSetConfigOption("CPL_VSIL_CURL_ALLOWED_EXTENSIONS", ".none");
        CPLSetConfigOption("GDAL_NUM_THREADS", "1");
        CPLSetConfigOption("OGR_GEOJSON_MAX_OBJ_SIZE", "0");
        CPLSetConfigOption("OGR_SQLITE_CACHE", "64");
        CPLSetConfigOption("SHAPE_RESTORE_SHX", "NO");
        CPLSetConfigOption("CPL_DEBUG", "OFF");
        GDALAllRegister();
    });
}

const std::vector<const char*>& allowedVectorDrivers() {
    // GDAL's own KML reader rather than libkml's, which leaks what it read of a damaged
    // KMZ; a KMZ's document is handed to it from inside the archive.
    static const std::vector<const char*> drivers{"GeoJSON", "GeoJSONSeq", "ESRI Shapefile", "KML",
                                                  "GPX",     "GPKG",       nullptr};
    return drivers;
}

namespace {

thread_local std::string lastError;

void keepError(CPLErr kind, CPLErrorNum, const char* message) {
    if (kind >= CE_Failure && message != nullptr) {
        lastError = message;
    }
}

} // namespace

GdalErrors::GdalErrors() {
    lastError.clear();
    CPLPushErrorHandler(keepError);
}

GdalErrors::~GdalErrors() {
    CPLPopErrorHandler();
}

std::string GdalErrors::last() const {
    return lastError;
}

} // namespace ravnalo
