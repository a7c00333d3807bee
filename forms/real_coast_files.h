#pragma once
// Where the real coasts of "Primjeri" are on this machine, and which coast a measurement's
// picture shows.

#include "vectors/real_coasts.h"

#include <QString>

#include <optional>
#include <string>

namespace ravnalo {

// The coasts' folder beside the program as installed (<prefix>/share/ravnalo/obale for
// <prefix>/bin/ravnalo), else the source tree's of the build; empty when neither exists.
QString realCoastsFolder();

// The coast whose file the picture was opened from (its name begins with the file's).
std::optional<RealCoast> realCoastOfPicture(const std::string& pictureName);

// What the window says of a coast's published dimension.
QString publishedText(const PublishedDimension& published);

} // namespace ravnalo
