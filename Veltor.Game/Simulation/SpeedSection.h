#pragma once

// The game speeds of the content, a section of its manifest:
//
//     SpeedSection:
//         DefaultSpeed: normal
//         Speeds:
//             slow:
//                 Name: speed-slow
//                 Timestep: 80
//             normal:
//                 Timestep: 40
//
// A world takes the speed its session chose (the lobby option SpeedOptionId)
// or the default, and ticks one frame per timestep.

#include "Veltor.Game/Content/Manifest/ContentSection.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class TextNode;

struct SpeedEntry {
    std::string Name;
    // The translation key of the name the lobby shows; the name itself when
    // the section gives none.
    std::string DisplayKey;
    // Milliseconds per simulation frame; at least 1.
    int32_t Timestep = 0;
};

class SpeedSection final : public ContentSection {
public:
    // The session's lobby option that names the chosen speed.
    static constexpr std::string_view SpeedOptionId = "gamespeed";

    std::string DefaultSpeed;
    // Speed name -> entry, in the order the section lists them.
    OrderedMap<std::string, SpeedEntry> Speeds;

    // ContentError naming the location for a speed without a whole-number
    // Timestep of at least 1, a speed listed twice, or a default speed the
    // section does not list.
    static std::unique_ptr<SpeedSection> FromNode(const TextNode& node);
    // KeyNotFoundError naming the speed when the section has none of that name.
    const SpeedEntry& Get(const std::string& name) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
