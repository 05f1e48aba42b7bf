#pragma once

// The error of the legacy archive, sample bank and audio readers: malformed
// data, or data past a configured limit (an entry count, a size).

#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

enum class LegacyFormatErrorKind : int32_t {
    Malformed = 0,
    LimitExceeded = 1,
};

class LegacyFormatError : public Error {
public:
    LegacyFormatError(LegacyFormatErrorKind kind, const std::string& message) : Error(message), kind_(kind) {}
    LegacyFormatErrorKind Kind() const noexcept { return kind_; }

private:
    LegacyFormatErrorKind kind_;
};

} // namespace Veltor::Common
