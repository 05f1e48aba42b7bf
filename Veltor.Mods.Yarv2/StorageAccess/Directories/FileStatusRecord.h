#pragma once

// What the file layer keeps of a descriptor's status.

#include <cstdint>

namespace Veltor::Yarv2 {

struct FileStatusRecord {
    uint32_t Mode = 0;
    int64_t Size = 0;

    bool IsDirectory() const noexcept;
    bool IsRegularFile() const noexcept;
};

} // namespace Veltor::Yarv2
