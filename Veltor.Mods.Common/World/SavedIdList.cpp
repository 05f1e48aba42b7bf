#include "Veltor.Mods.Common/World/SavedIdList.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

const TextEntry* SavedIdList::FindEntry(const TextNode& node, std::string_view key) {
    const TextEntry* found = nullptr;
    for (const TextEntry& entry : node.Children()) {
        if (entry.Key() != key) continue;
        if (found != nullptr)
            throw FormatError(
                fmt::format("The saved data holds '{}' twice (again at {}).", key, entry.Location().ToString()));
        found = &entry;
    }
    return found;
}

std::string SavedIdList::Format(const std::vector<SimEntity*>& entities) {
    std::vector<uint32_t> ids;
    ids.reserve(entities.size());
    for (const SimEntity* entity : entities) ids.push_back(entity->ID());
    return TypedObjectSaver::FormatValueAsText(ids);
}

std::vector<uint32_t> SavedIdList::Parse(std::string_view key, std::string_view text) {
    const auto broken = [key](const std::exception& e) {
        return FormatError(fmt::format("The saved entity list '{}' is no list of IDs: {}", key, e.what()));
    };
    try {
        return TypedObjectLoader::ParseFieldValueAs<std::vector<uint32_t>>(key, text);
    } catch (const ContentError& e) {
        throw broken(e);
    } catch (const OverflowError& e) {
        // An ID past the 32 bits of any entity's is as broken as a word.
        throw broken(e);
    }
}

std::vector<SimEntity*> SavedIdList::Resolve(const SimulationWorld& world, const std::vector<uint32_t>& ids) {
    std::vector<SimEntity*> found;
    // A saved list names units. The world's own entity is never one of them:
    // its components hold these lists, so holding it there would keep the
    // whole world alive past its end.
    for (uint32_t id : ids)
        if (SimEntity* entity = world.GetEntityById(id); entity != nullptr && entity != world.WorldEntity())
            found.push_back(entity);
    return found;
}

} // namespace Veltor::Common
