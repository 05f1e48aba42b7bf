#pragma once

// Short sprite effects left behind an entity (tracks, dust, wakes); see
// TrailEmitter. The rules check asks for the map's sprite sequences (a
// MapSpriteSequencesConfig) on the entity's kind or on the world's: without
// them no effect could be shown.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class TrailEmitterConfig final : public ConditionalComponentConfig {
public:
    static constexpr int32_t AtOffsetPlacement = 1;
    static constexpr const char* DefaultSequence = "idle";
    static constexpr const char* DefaultPalette = "effect";

    std::optional<std::string> Image;
    std::vector<std::string> Sequences{DefaultSequence};
    std::string Palette = DefaultPalette;
    // Effects only on cells of these terrain types; empty: on any.
    std::set<std::string> TerrainTypes;
    // In the entity's own frame, used one after the other.
    std::vector<Int3Offset> Offsets{Int3Offset::Zero};
    // AtOffsetPlacement: at the turned offset from the entity; anything
    // else: at the centre of its cell.
    int32_t PlaceMode = 0;
    // The effects show through the fog.
    bool EffectFlag = false;
    bool SpawnWhileIdle = false;
    int32_t IdleInterval = 0;
    bool SpawnWhileMoving = true;
    int32_t MovingInterval = 0;
    // The interval used first and after every change between moving and
    // standing; negative keeps the current one.
    int32_t StartDelay = 0;
    // At the position and facing of the tick before.
    bool UsePreviousPosition = false;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
