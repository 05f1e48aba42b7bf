#pragma once

// Why an import was refused before anything was written: the kind (2 a file
// of an unsupported kind, 3 an executable, 4 not enough space or a size that
// cannot be worked out, 6 two selected files of one name, 7 a selected file
// that is missing) and a message naming the file.

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

struct ImportCheckFailure {
    int32_t Kind = 0;
    std::string Message;
};

} // namespace Veltor::Yarv2
