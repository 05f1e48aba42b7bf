/*
 * Turns a content node into the table of game speeds and answers lookups by speed name. FromNode
 * checks everything while loading, so Get only has to deal with unknown names. StaticType hands
 * FromNode to the type description, which ties the section's type to the way it is built from a
 * node.
 */
#include "Veltor.Game/Simulation/SpeedSection.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

std::unique_ptr<SpeedSection> SpeedSection::FromNode(const TextNode& node) {
    auto section = std::make_unique<SpeedSection>();
    for (const TextEntry& entry : node.Children()) {
        if (entry.Key().View() == "DefaultSpeed") {
            section->DefaultSpeed = std::string(entry.Node().Value().View());
        } else if (entry.Key().View() == "Speeds") {
            for (const TextEntry& speed : entry.Node().Children()) {
                std::string name(speed.Key().View());
                int32_t timestep = 0;
                const TextEntry* step = nullptr;
                // Starts as the speed's own key, so a speed without a Name field is shown under
                // that key.
                std::string displayKey = name;
                for (const TextEntry& field : speed.Node().Children())
                    if (field.Key().View() == "Timestep")
                        step = &field;
                    else if (field.Key().View() == "Name")
                        displayKey = std::string(field.Node().Value().View());
                // The null test must come first, since the parse dereferences step. Text that is
                // no int32 fails the parse, and a Timestep of 0 parses but fails the range test.
                if (step == nullptr || !InvariantText::TryParseInt32(step->Node().Value().View(), timestep) ||
                    timestep < 1)
                    throw ContentError(fmt::format("{}: the speed '{}' needs a Timestep of at least 1 ms.",
                                                   speed.Location().ToString(), name));
                if (section->Speeds.Contains(name))
                    throw ContentError(
                        fmt::format("{}: the speed '{}' is listed twice.", speed.Location().ToString(), name));
                section->Speeds.Add(name, SpeedEntry{name, std::move(displayKey), timestep});
            }
        }
    }
    // Checked only after the loop because DefaultSpeed may stand before Speeds in the node.
    if (!section->Speeds.Contains(section->DefaultSpeed))
        throw ContentError(fmt::format("The default speed '{}' is not among the speeds.", section->DefaultSpeed));
    return section;
}

// The reference points into Speeds, so it must not outlive the section.
const SpeedEntry& SpeedSection::Get(const std::string& name) const {
    const SpeedEntry* entry = Speeds.Find(name);
    if (entry == nullptr) throw KeyNotFoundError(fmt::format("The content has no game speed '{}'.", name));
    return *entry;
}

const TypeInfo& SpeedSection::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpeedSection>("SpeedSection")
                                      .Base<ContentSection>()
                                      .NodeConstructor(&SpeedSection::FromNode);
    return info;
}

} // namespace Veltor
