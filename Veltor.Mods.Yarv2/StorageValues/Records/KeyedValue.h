#pragma once

// A relative path under a number (the folder or scan it belongs to),
// ordered by the number and then by the path's bytes.

#include "Veltor.Mods.Yarv2/StorageValues/Records/RelativePath.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class KeyedValue {
public:
    // Number 0 and no path; the records that hold a key refuse it.
    KeyedValue() = default;
    // ArgumentOutOfRangeError for a negative number, then the path's
    // ArgumentError.
    KeyedValue(int32_t number, std::string_view path);

    int32_t Number() const noexcept { return number_; }
    const RelativePath& Path() const noexcept { return path_; }

    bool operator==(const KeyedValue&) const = default;
    // -1, 0 or 1: by Number, then by the path's UTF-8 bytes, so that lists
    // sorted by key are in the byte order the store writes and reads back;
    // an absent path sorts like the empty one.
    int CompareTo(const KeyedValue& other) const noexcept;
    std::strong_ordering operator<=>(const KeyedValue& other) const noexcept { return CompareTo(other) <=> 0; }
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    int32_t number_ = 0;
    RelativePath path_;
};

} // namespace Veltor::Yarv2

template <>
struct std::hash<Veltor::Yarv2::KeyedValue> {
    std::size_t operator()(const Veltor::Yarv2::KeyedValue& key) const noexcept { return key.Hash(); }
};
