#pragma once

// Counts a summary's distinct texts and their UTF-8 bytes while its texts
// are visited.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace Veltor::Yarv2 {

class FootprintCounter {
public:
    // An absent or already seen text counts nothing; OverflowError when a
    // total would leave its range.
    void Add(const std::optional<std::string>& text);

    int64_t TotalBytes() const noexcept { return total_; }
    int32_t Count() const noexcept { return count_; }

private:
    std::set<std::string, std::less<>> seen_;
    int64_t total_ = 0;
    int32_t count_ = 0;
};

} // namespace Veltor::Yarv2
