#pragma once

// A row of a reference track file that cannot be used: the message names the
// row (the header is row 1), and the column where one field is at fault.

#include "Veltor.Game/Support/Errors.h"

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

class TrackRowError : public InvalidDataError {
public:
    TrackRowError(const std::string& message, int32_t row) : InvalidDataError(message), row_(row) {}
    int32_t Row() const noexcept { return row_; }

private:
    int32_t row_;
};

} // namespace Veltor::Yarv2
