#pragma once

// The name rules of the legacy archives and sample banks: a file name is
// printable ASCII without path separators, not one of the layer's two
// reserved names, and already in its normal form; names compare without
// ASCII case. An index whose name does not hash to the stored id is
// malformed.

#include "Veltor.Mods.Common/LegacyFormats/LegacyFormatError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

struct ArchiveNames {
    // The names the layer keeps for itself: an archive's name list and its
    // key block.
    static constexpr std::string_view NameListName = "@names";
    static constexpr std::string_view KeyBlockName = "@key";

    // The normal form of a name: ASCII lower case.
    static std::string Normalise(std::string_view name);
    // The comparer of names everywhere in the layer.
    static bool NamesEqual(std::string_view a, std::string_view b) noexcept;
    struct NameHash {
        std::size_t operator()(std::string_view name) const noexcept;
    };
    struct NameEqual {
        bool operator()(std::string_view a, std::string_view b) const noexcept { return NamesEqual(a, b); }
    };

    // The name when it is valid; a malformed-data error otherwise.
    static std::string ValidateName(const std::optional<std::string>& name);
    // The valid name when it hashes to the id under the hash type; a
    // malformed-data error otherwise (the hash's own error for an unknown
    // type).
    static std::string CheckNameHash(const std::optional<std::string>& name, int32_t expectedId, int32_t hashType);

    // Made, not raised.
    static Common::LegacyFormatError FormatError(const std::string& message);
    static Common::LegacyFormatError LimitError(const std::string& message);
};

} // namespace Veltor::Tesk
