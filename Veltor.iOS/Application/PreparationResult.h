#pragma once

#include <cstdint>
#include <string>

namespace Veltor::iOS {

// What the content preparation did: converted items, or why not.
class PreparationResult {
public:
    PreparationResult(bool success, int32_t count, std::string message)
        : Success(success), Count(count), Message(std::move(message)) {}

    const bool Success;
    const int32_t Count;
    const std::string Message;
};

} // namespace Veltor::iOS
