/*
 * Saves handed-over passengers as a text of their entity IDs and describes the type once, on first
 * use.
 */
#include "Veltor.Mods.Yarv2/Carrying/CarrierPassengersInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Yarv2 {

TextNode CarrierPassengersInit::Save() const {
    std::vector<uint32_t> ids;
    // Null entries are skipped: three passengers with the second null give two IDs.
    for (const std::shared_ptr<SimEntity>& e : Passengers)
        if (e != nullptr) ids.push_back(e->ID());
    return TextNode(SharedText(TypedObjectSaver::FormatValueAsText(ids)));
}

const TypeInfo& CarrierPassengersInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CarrierPassengersInit>("CarrierPassengersInit").Base<EntityInit>();
    return info;
}

} // namespace Veltor::Yarv2
