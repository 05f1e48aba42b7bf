#pragma once

// A parent that owns one child per listed child type (see ChildSpawner).

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildFate.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class ChildSpawnerConfig : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultArmament = "primary";

    // One child per entry: the entity types to build.
    std::vector<std::string> ChildTypes;
    // The parent's armaments (weapon mount groups) whose attacks concern the
    // spawner.
    std::set<std::string> Armaments{std::string(DefaultArmament)};
    // How many children a spawner that builds at creation builds then; -1:
    // one per child type.
    int32_t InitialCount = -1;
    int32_t KilledFate = ChildFate::Kill;
    int32_t OwnerChangeFate = ChildFate::ChangeOwner;
    // Replenishing builds every missing child at once, not one at random.
    bool ReplenishAll = false;
    // Ticks between two replenishing steps of the spawners that pace them.
    int32_t ReplenishDelay = 150;

    // ContentError naming the entity type when InitialCount is outside -1
    // up to the number of child types.
    virtual void Validate(std::string_view entityType) const;
    // Validate, then each child type must name an entity type with a child
    // link.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
