#pragma once

// The name by which an entity is described to a viewing participant. Viewers
// whose relation (ParticipantRelation: 1 enemy, 2 neutral, 4 allied) lies in
// KindNameRelations see the kind name instead, after the prefix of their
// relation when UsePrefixes is set and that prefix is given:
//
//     ViewerNameComponent:
//         Name: unit-scout
//         KindName: unit-kind-vehicle
//         KindNameRelations: 1
//
// An enemy then reads "Enemy vehicle", everyone else "Scout". Texts are
// message keys; an empty key is no text.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class ViewerNameComponentConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultAlliedPrefix = "viewer-name-allied-prefix";
    static constexpr std::string_view DefaultEnemyPrefix = "viewer-name-enemy-prefix";
    // Shown for the kind name when none is given.
    static constexpr std::string_view DefaultKindText = "Unknown";
    static constexpr std::string_view PrefixSeparator = " ";

    std::string Name;
    std::string KindName;
    std::string AlliedPrefix{DefaultAlliedPrefix};
    std::string NeutralPrefix;
    std::string EnemyPrefix{DefaultEnemyPrefix};
    bool UsePrefixes = true;
    int32_t KindNameRelations = 0;
    // For the display, which decides what it means.
    bool ShowName = true;

    // The text for a viewer of the relation (0: no relation, the own name).
    std::string TextFor(int32_t relation) const;
    bool DisplayFlag() const noexcept { return ShowName; }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ViewerNameComponent final : public ConditionalComponentOf<ViewerNameComponentConfig> {
public:
    ViewerNameComponent(SimEntity& entity, const ViewerNameComponentConfig& config)
        : ConditionalComponentOf(&config), entity_(&entity) {}

    SimEntity& Entity() const noexcept { return *entity_; }
    const ViewerNameComponentConfig& Info() const noexcept { return Config(); }
    // The apparent owner while an owner override is active, else the owner.
    ParticipantObject* Owner() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimEntity* entity_;
};

} // namespace Veltor::Common
