#pragma once

// One entry found in a store's folder: where it is (a numbered relative
// path), its file name (the path's last segment), what it is, its size when
// known, and whether it was rejected.

#include "Veltor.Mods.Yarv2/StorageValues/Records/EntryKind.h"
#include "Veltor.Mods.Yarv2/StorageValues/Records/KeyedValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class EntryFileRecord {
public:
    // In this order: ArgumentError naming "location" for a key without a
    // path; ArgumentOutOfRangeError for an undefined type; ValidateSafeName
    // on the name, which must be present; ArgumentError naming "name" when
    // it is not the path's last segment; ArgumentOutOfRangeError for a
    // negative size.
    static std::shared_ptr<const EntryFileRecord> Create(const KeyedValue& location,
                                                         const std::optional<std::string>& name, EntryKind type,
                                                         std::optional<int64_t> size, bool flag);

    const KeyedValue& Location() const noexcept { return location_; }
    const std::string& Name() const noexcept { return name_; }
    EntryKind Type() const noexcept { return type_; }
    const std::optional<int64_t>& Size() const noexcept { return size_; }
    bool Flag() const noexcept { return flag_; }

    bool operator==(const EntryFileRecord&) const = default;
    std::size_t Hash() const noexcept;
    std::string ToString() const;

private:
    EntryFileRecord(KeyedValue location, std::string name, EntryKind type, std::optional<int64_t> size, bool flag)
        : location_(std::move(location)), name_(std::move(name)), type_(type), size_(size), flag_(flag) {}

    KeyedValue location_;
    std::string name_;
    EntryKind type_;
    std::optional<int64_t> size_;
    bool flag_;
};

} // namespace Veltor::Yarv2
