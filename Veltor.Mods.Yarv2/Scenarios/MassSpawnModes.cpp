/*
 * Turns setting texts into order and camera modes through one shared table search, so both
 * settings treat case, white space and unknown names alike.
 */
#include "Veltor.Mods.Yarv2/Scenarios/MassSpawnCameraMode.h"
#include "Veltor.Mods.Yarv2/Scenarios/MassSpawnOrderMode.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <string>
#include <utility>

namespace Veltor::Yarv2 {

namespace {

template <typename Mode, std::size_t N>
std::optional<Mode> ParseMassSpawnMode(std::string_view text, const std::pair<std::string_view, Mode> (&names)[N]) {
    // Only names are compared, so " pairs " gives Pairs while the number "2" matches nothing. The
    // table names are lowered too, which lets them keep their readable spelling.
    const std::string lower = ToLowerInvariant(TrimWhiteSpace(text));
    for (const auto& [name, mode] : names)
        if (lower == ToLowerInvariant(name)) return mode;
    // An unknown text is not an error here; the caller decides what it means.
    return std::nullopt;
}

} // namespace

std::optional<MassSpawnOrderMode> ParseMassSpawnOrderMode(std::string_view text) {
    static constexpr std::pair<std::string_view, MassSpawnOrderMode> names[] = {
        {"None", MassSpawnOrderMode::None},
        {"FarEnd", MassSpawnOrderMode::FarEnd},
        {"Pairs", MassSpawnOrderMode::Pairs},
    };
    return ParseMassSpawnMode(text, names);
}

std::optional<MassSpawnCameraMode> ParseMassSpawnCameraMode(std::string_view text) {
    static constexpr std::pair<std::string_view, MassSpawnCameraMode> names[] = {
        {"Entities", MassSpawnCameraMode::Entities},
        {"MapCorner", MassSpawnCameraMode::MapCorner},
        {"Unchanged", MassSpawnCameraMode::Unchanged},
    };
    return ParseMassSpawnMode(text, names);
}

} // namespace Veltor::Yarv2
