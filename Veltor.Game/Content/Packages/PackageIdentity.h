#pragma once

// The identity of a content package: a short machine id and a display name,
// both checked at construction so that either can serve as a package key and
// as part of a file path. The default value has neither part.
//
// Ids are 1 to 32 characters of a-z, 0-9 and '-'. Names are any non-empty
// text except "." and "..", without control characters, without the
// characters / \ : | * and not starting with '~' (which marks an optional
// mount). Lengths count UTF-16 code units.

#include "Veltor.Game/Support/Values/MemberHash.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class PackageIdentity {
public:
    // The name FromId gives.
    static constexpr std::string_view DefaultName = "Unnamed package";

    // Neither part.
    PackageIdentity() = default;
    // ArgumentError (parameter "id" or "name") from the first failing check.
    PackageIdentity(std::string id, std::string name);
    // The id with DefaultName; the id is checked first.
    static PackageIdentity FromId(std::string id);

    // Empty for the default value.
    std::string_view Id() const noexcept { return id_ ? std::string_view(*id_) : std::string_view(); }
    std::string_view Name() const noexcept { return name_ ? std::string_view(*name_) : std::string_view(); }
    bool IsSet() const noexcept { return id_.has_value() && name_.has_value(); }

    bool operator==(const PackageIdentity& other) const noexcept = default;
    // (hash of id) * 397 XOR (hash of name); an absent part counts 0.
    int32_t Hash() const noexcept;

private:
    std::optional<std::string> id_;
    std::optional<std::string> name_;
};

// Return their argument when it is valid; ArgumentError otherwise (with a
// message for the length or the characters of an id, a general one and one
// for control characters for names).
std::string ValidatePackageId(std::string id);
std::string ValidatePackageName(std::string name);

} // namespace Veltor

template <>
struct std::hash<Veltor::PackageIdentity> : Veltor::MemberHash<Veltor::PackageIdentity> {};
