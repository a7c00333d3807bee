#pragma once
// A picture written under another name first and renamed into place once complete, so
// that an interrupted run leaves no truncated picture behind for the next one to keep.

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ravnalo::bench {

// write(partial) writes the whole file at partial and says whether it succeeded.
template <typename Write> bool writeThroughPartial(const std::filesystem::path& path, Write write) {
    std::filesystem::path partial = path;
    partial += ".part";
    std::error_code error;
    if (write(partial)) {
        std::filesystem::rename(partial, path, error);
        if (!error) {
            return true;
        }
        std::fprintf(stderr, "cannot rename %s to %s: %s\n", partial.c_str(), path.c_str(),
                     error.message().c_str());
    }
    std::filesystem::remove(partial, error);
    return false;
}

} // namespace ravnalo::bench
