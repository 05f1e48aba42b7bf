/*
 * Ties the carrier's settings to the type system: StaticType binds each setting name to its
 * member, and Create builds the component that reads them. The list of flag names is derived from
 * LinkedTypeFlags on first request and kept from then on.
 */
#include "Veltor.Mods.Common/Transport/Links/LinkToEntityConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Mods.Common/Transport/Links/LinkToEntity.h"

namespace Veltor::Common {

// The marker, not an empty list, tells whether the work is done, so a map without entries is also
// walked just once. Later changes to the map do not show. Two kinds that share a flag put it in
// the list twice.
const std::vector<std::string>& LinkToEntityConfig::LinkedTypeFlagNames() const {
    if (!flagNamesMade_) {
        for (const auto& [kind, flag] : LinkedTypeFlags) flagNames_.push_back(flag);
        flagNamesMade_ = true;
    }
    return flagNames_;
}

// The component keeps a reference to this object, which must therefore outlive it.
std::unique_ptr<Object> LinkToEntityConfig::Create(EntityInitContext&) const {
    return std::make_unique<LinkToEntity>(*this);
}

const TypeInfo& LinkToEntityConfig::StaticType() {
    // A setting left out of this list would keep its default from the header. Each
    // StateFlagNameField marker stands right behind a field that holds flag names and should move
    // with it.
    static const TypeInfo& info = TypeInfo::Describe<LinkToEntityConfig>("LinkToEntityConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("InitialLinkedType", &LinkToEntityConfig::InitialLinkedType)
                                      .Field("DropHereCursor", &LinkToEntityConfig::DropHereCursor)
                                      .Field("DropHereBlockedCursor", &LinkToEntityConfig::DropHereBlockedCursor)
                                      .Field("DeliverCursor", &LinkToEntityConfig::DeliverCursor)
                                      .Field("DeliverBlockedCursor", &LinkToEntityConfig::DeliverBlockedCursor)
                                      .Field("PickUpCursor", &LinkToEntityConfig::PickUpCursor)
                                      .Field("LinkedFlag", &LinkToEntityConfig::LinkedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("LinkedTypeFlags", &LinkToEntityConfig::LinkedTypeFlags)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("Voice", &LinkToEntityConfig::Voice)
                                      .Field("PickUpDelay", &LinkToEntityConfig::PickUpDelay)
                                      .Field("CarryOffset", &LinkToEntityConfig::CarryOffset)
                                      .Field("DeliverRange", &LinkToEntityConfig::DeliverRange)
                                      .Field("AllowForcedDeliver", &LinkToEntityConfig::AllowForcedDeliver)
                                      .Field("TargetLineColor", &LinkToEntityConfig::TargetLineColor)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
