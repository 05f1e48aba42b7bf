/*
 * Turns single names into flags and flag sets into text through one table, whose order decides the
 * order of the printed names.
 */
#include "Veltor.Mods.Common/Interfaces/SystemDescriptorKind.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"

#include <array>
#include <utility>

namespace Veltor::Common {

namespace {

constexpr std::array<std::pair<SystemDescriptorKind, std::string_view>, 3> SystemDescriptorKindNames{{
    {SystemDescriptorKind::Player, "Player"},
    {SystemDescriptorKind::World, "World"},
    {SystemDescriptorKind::EditorWorld, "EditorWorld"},
}};

} // namespace

// A joined list such as "Player, World" matches no entry and gives nullopt, as does "None", which
// the table lacks.
std::optional<SystemDescriptorKind> ParseSystemDescriptorKind(std::string_view name) {
    const std::string lowered = AsciiLowerCase(name);
    for (const auto& [kind, kindName] : SystemDescriptorKindNames)
        if (AsciiLowerCase(kindName) == lowered) return kind;
    return std::nullopt;
}

std::string SystemDescriptorKindText(SystemDescriptorKind kinds) {
    std::string text;
    for (const auto& [kind, kindName] : SystemDescriptorKindNames) {
        // Kinds 5 holds 1 and 4, so the text becomes "Player, EditorWorld".
        if (!ContainsKinds(kinds, kind)) continue;
        if (!text.empty()) text += ", ";
        text += kindName;
    }
    return text.empty() ? std::string("None") : text;
}

} // namespace Veltor::Common
