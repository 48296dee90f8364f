// The program's version: four numbers stamped into the executable at build
// time from the one version the top-level CMakeLists.txt declares.
#pragma once

#include <QString>
#include <cstdint>

namespace quorvel {

struct FileVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t release = 0;
    std::uint16_t build = 0;
};

// The version this executable was built with.
FileVersion ReadFileVersion();

// "major.minor.release" (the build number is not shown): "1.1.6".
QString VersionNumberText(const FileVersion& version);

// The about box's version text: the number text and one trailing space,
// "1.1.6 ".
QString FileVersionText(const FileVersion& version);
QString FileVersionText();

}  // namespace quorvel
