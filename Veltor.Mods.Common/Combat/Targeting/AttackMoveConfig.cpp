/*
 * Builds the attack-move component from its rules and describes those rules to the type system by
 * field name, with the two state flags marked as flag names.
 */
#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveComponent.h"

namespace Veltor::Common {

// The component keeps a pointer to this configuration, not a copy, so the configuration has to
// outlive the components made from it.
std::unique_ptr<Object> AttackMoveConfig::Create(EntityInitContext&) const {
    return std::make_unique<AttackMoveComponent>(*this);
}

const TypeInfo& AttackMoveConfig::StaticType() {
    // Described on the first call and shared by later ones. Each FieldMarker belongs to the Field
    // line just before it, so the pairs have to stay together when fields are added or moved.
    static const TypeInfo& info = TypeInfo::Describe<AttackMoveConfig>("AttackMoveConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Cursor", &AttackMoveConfig::Cursor)
                                      .Field("BlockedCursor", &AttackMoveConfig::BlockedCursor)
                                      .Field("AssaultCursor", &AttackMoveConfig::AssaultCursor)
                                      .Field("AssaultBlockedCursor", &AttackMoveConfig::AssaultBlockedCursor)
                                      .Field("MoveIntoUnexplored", &AttackMoveConfig::MoveIntoUnexplored)
                                      .Field("TargetLineColour", &AttackMoveConfig::TargetLineColour)
                                      .Field("EngageFlag", &AttackMoveConfig::EngageFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("StormFlag", &AttackMoveConfig::StormFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
