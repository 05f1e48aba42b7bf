/*
 * Writes the carried entities as a list of their IDs and describes the init's type to the type
 * system.
 */
#include "Veltor.Mods.Common/Transport/Cargo/CargoCarryOverInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

TextNode CargoCarryOverInit::Save() const {
    std::vector<uint32_t> ids;
    // Null entries are skipped, so the list can be shorter than Cargo; an empty cargo formats an
    // empty list.
    for (const std::shared_ptr<SimEntity>& e : Cargo)
        if (e != nullptr) ids.push_back(e->ID());
    return TextNode(SharedText(TypedObjectSaver::FormatValueAsText(ids)));
}

const TypeInfo& CargoCarryOverInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CargoCarryOverInit>("CargoCarryOverInit").Base<EntityInit>();
    return info;
}

} // namespace Veltor::Common
