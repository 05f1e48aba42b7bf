#pragma once

// The one hash combiner of the stored records: the type's name, then every
// member in declared order. Records compute their hash when asked and never
// keep it; an absent member adds 0, a list adds its length and its elements.

#include "Veltor.Mods.Yarv2/StorageValues/StatusTriple.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageResult.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Veltor::Yarv2 {

class ContentDigestRecord;
class MapSummary;
class RecordFootprint;

class RecordHash {
public:
    explicit RecordHash(std::string_view typeName) : seed_(std::hash<std::string_view>{}(typeName)) {}

    RecordHash& Add(std::size_t value) noexcept {
        seed_ ^= value + 0x9e3779b97f4a7c15ull + (seed_ << 6) + (seed_ >> 2);
        return *this;
    }
    template <typename T>
    requires std::integral<T> || std::is_enum_v<T> RecordHash& Add(T value) noexcept {
        return Add(static_cast<std::size_t>(static_cast<int64_t>(value)));
    }
    RecordHash& Add(std::string_view text) noexcept { return Add(std::hash<std::string_view>{}(text)); }
    RecordHash& Add(const std::string& text) noexcept { return Add(std::string_view(text)); }
    // Values and records that hash themselves.
    template <typename T>
    requires requires(const T& t) { t.Hash(); }
    RecordHash& Add(const T& value) noexcept { return Add(static_cast<std::size_t>(value.Hash())); }
    // The value layer's records, member by member.
    RecordHash& Add(const ContentDigestRecord& record) noexcept;
    RecordHash& Add(const RecordFootprint& footprint) noexcept;
    // A summary by its names and list lengths: equal summaries have equal
    // bytes, so equal hashes.
    RecordHash& Add(const MapSummary& summary) noexcept;
    template <typename T>
    RecordHash& Add(const std::optional<T>& value) noexcept {
        return value ? Add(*value) : Add(std::size_t{0});
    }
    // Nested records hash their members; the pointer itself adds nothing.
    template <typename T>
    RecordHash& Add(const std::shared_ptr<const T>& record) noexcept {
        return record ? Add(*record) : Add(std::size_t{0});
    }
    template <typename T>
    RecordHash& Add(const std::vector<T>& list) noexcept {
        Add(list.size());
        for (const T& element : list) Add(element);
        return *this;
    }
    template <typename K, typename V>
    RecordHash& Add(const std::map<K, V>& table) noexcept {
        Add(table.size());
        for (const auto& [key, value] : table) Add(key).Add(value);
        return *this;
    }

    std::size_t Value() const noexcept { return seed_; }

private:
    std::size_t seed_;
};

} // namespace Veltor::Yarv2
