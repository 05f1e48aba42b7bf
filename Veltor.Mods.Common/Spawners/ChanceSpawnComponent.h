#pragma once

// Creates an entity of SpawnName where its entity stands, by chance (a roll
// of 0..99 from the world's shared generator below ChancePercent), when the
// entity triggers it: an entity off the ground spawns into a free slot of
// its cell and plays the spawn sounds there, one at ground level spawns in
// its cell. Each switch allows one of the two cases; the spawn itself runs
// at the end of the frame, after asking the new kind's positioning whether
// it may stand on the cell unless the rules skip that test. The kind is
// lower-cased when the rules are loaded, and a kind the rules lack is
// refused then.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class ChanceSpawnComponentConfig final : public ConditionalComponentConfig {
public:
    static constexpr const char* DefaultSpawnName = "spawn";

    std::string SpawnName = DefaultSpawnName;
    std::vector<std::string> SpawnSounds;
    int32_t ChancePercent = 50;
    bool SpawnWhenOffGround = false;
    bool SpawnWhenGrounded = false;
    bool SkipPlacementTest = false;

    // ContentError naming the kind when the rules have no such descriptor.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ChanceSpawnComponent final : public ConditionalComponent {
public:
    // The owner outcome (lost) under which nothing spawns any more.
    static constexpr int32_t LostOutcome = 2;

    struct SpawnRequest {
        std::shared_ptr<SimEntity> Entity;
        Int3Position Position;
        bool OffGround = false;
    };

    explicit ChanceSpawnComponent(const ChanceSpawnComponentConfig& config)
        : ConditionalComponent(&config), config_(&config) {}

    static bool RollSpawns(int32_t roll, int32_t chancePercent) noexcept { return roll < chancePercent; }

    void OnTrigger(SimEntity& entity);
    // The deferred spawn; returns the new entity, or null.
    std::shared_ptr<SimEntity> Spawn(const SpawnRequest& request) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ChanceSpawnComponentConfig* config_;
};

} // namespace Veltor::Common
