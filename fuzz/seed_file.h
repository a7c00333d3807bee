#pragma once
// One seed file written into a fuzzer's corpus directory.

#include <fstream>
#include <string>

namespace ravnalo::fuzz {

template <class Bytes>
bool writeSeed(const std::string& directory, const char* name, const Bytes& bytes) {
    std::ofstream out(directory + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace ravnalo::fuzz
