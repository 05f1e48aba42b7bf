#pragma once

// A relative path below a storage folder, parsed into its segments. A path
// that parses is its own canonical form: nothing is folded or collapsed,
// so two paths name the same place exactly when their texts are equal.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class PathSegments {
public:
    // Longest path and segment, in UTF-8 bytes.
    static constexpr std::size_t MaxPathBytes = 4096;
    static constexpr std::size_t MaxSegmentBytes = 255;

    // The segments, or false (and none) for an absent or empty text, a
    // leading or trailing '/', a '\', NUL or ':', text not in form C or not
    // UTF-8, a control character or line break, an empty, "." or ".."
    // segment, more than 4096 bytes or a segment of more than 255. Never
    // raises for bad text.
    static bool TryParse(std::string_view text, std::optional<std::vector<std::string>>& segments);
    // An absent text parses to nothing. (Only an optional itself binds
    // here, so that a plain text never has two overloads to choose from.)
    template <typename Text>
    requires std::same_as<Text, std::optional<std::string>>
    static bool TryParse(const Text& text, std::optional<std::vector<std::string>>& segments) {
        if (text) return TryParse(std::string_view(*text), segments);
        segments.reset();
        return false;
    }
};

} // namespace Veltor::Yarv2
