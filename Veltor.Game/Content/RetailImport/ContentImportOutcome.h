#pragma once

// The result of importing retail content. Codes: 0 imported, 1 cancelled,
// 2 the selection is unusable, 3 a file could not be copied, 7 an error
// (its message in Message); other codes are the installer's own.
// Detail and Extra are passed through to whoever shows the outcome.

#include <any>
#include <cstdint>
#include <string>

namespace Veltor {

class ContentImportOutcome {
public:
    static constexpr int32_t Imported = 0;
    static constexpr int32_t Cancelled = 1;
    static constexpr int32_t UnusableSelection = 2;
    static constexpr int32_t CopyFailed = 3;
    static constexpr int32_t Failed = 7;

    ContentImportOutcome(bool success, int32_t code, std::string message, std::any detail = {}, std::any extra = {})
        : Success(success), Code(code), Message(std::move(message)), Detail(std::move(detail)),
          Extra(std::move(extra)) {}

    bool Success;
    int32_t Code;
    std::string Message;
    std::any Detail;
    std::any Extra;
};

} // namespace Veltor
