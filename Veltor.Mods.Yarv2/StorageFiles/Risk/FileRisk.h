#pragma once

// What the library makes of a file or an archive listing before it handles
// it as content.

#include <cstdint>

namespace Veltor::Yarv2 {

enum class FileRisk : int32_t {
    Allowed = 0,
    Unknown = 1,
    Executable = 2,
    Reserved = 3,
};

} // namespace Veltor::Yarv2
