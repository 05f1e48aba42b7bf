#pragma once

// The system descriptors of a rule set, as flags: a descriptor of one of
// these names is made once per participant (Player) or once per world
// (World, EditorWorld) rather than placed. SystemDescriptorMarker names the
// kinds a configuration may be placed on.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

enum class SystemDescriptorKind : uint32_t {
    None = 0,
    Player = 1,
    World = 2,
    EditorWorld = 4,
};

constexpr SystemDescriptorKind operator|(SystemDescriptorKind a, SystemDescriptorKind b) noexcept {
    return static_cast<SystemDescriptorKind>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

// Every bit of `kinds` is set in `allowed` (None is contained in anything).
constexpr bool ContainsKinds(SystemDescriptorKind allowed, SystemDescriptorKind kinds) noexcept {
    return (static_cast<uint32_t>(allowed) & static_cast<uint32_t>(kinds)) == static_cast<uint32_t>(kinds);
}

// The kind of a single name, letter case aside; none for a name that is
// no kind.
std::optional<SystemDescriptorKind> ParseSystemDescriptorKind(std::string_view name);

// The names of the set flags in flag order, joined by ", "; "None" for none.
std::string SystemDescriptorKindText(SystemDescriptorKind kinds);

// A class marker: the configuration may only be placed on the system
// descriptors of these kinds. Derived classes inherit it.
struct SystemDescriptorMarker {
    SystemDescriptorKind AllowedKinds = SystemDescriptorKind::None;
};

} // namespace Veltor::Common
