#pragma once

// One byte of flags that can be set later.

#include <cstdint>

namespace Veltor::Yarv2 {

class ByteFlagHolder {
public:
    uint8_t Get() const noexcept { return value_; }
    void Set(uint8_t value) noexcept { value_ = value; }

private:
    uint8_t value_ = 0;
};

} // namespace Veltor::Yarv2
