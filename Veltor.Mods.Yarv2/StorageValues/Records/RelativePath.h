#pragma once

// A path below a store's folder, checked once when it is made: segments
// joined by '/', none empty, "." or "..", no '\' and no NUL. The default
// value holds no path, which the records that need one refuse.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class RelativePath {
public:
    RelativePath() = default;
    // CheckRelativePath: ArgumentError naming "path".
    explicit RelativePath(std::string_view path);

    bool HasValue() const noexcept { return path_.has_value(); }
    // The empty text for the default value.
    std::string_view Text() const noexcept { return path_ ? std::string_view(*path_) : std::string_view(); }
    const std::optional<std::string>& Value() const noexcept { return path_; }

    // Ordinal: the same bytes. An absent path equals only an absent path.
    bool operator==(const RelativePath&) const = default;
    // An absent path hashes like the empty text.
    std::size_t Hash() const noexcept;

private:
    std::optional<std::string> path_;
};

} // namespace Veltor::Yarv2

template <>
struct std::hash<Veltor::Yarv2::RelativePath> {
    std::size_t operator()(const Veltor::Yarv2::RelativePath& path) const noexcept { return path.Hash(); }
};
