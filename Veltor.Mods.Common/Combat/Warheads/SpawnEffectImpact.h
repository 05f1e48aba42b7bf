#pragma once

// The visible and audible part of an impact: an explosion sprite at the
// impact point and an impact sound. First it checks what was hit: with
// TestEntities, an entity whose hit shape covers the point (one the warhead
// is not valid against stops everything; a valid one goes straight to the
// effects), otherwise the terrain of the cell, or, above AirThreshold, the
// air. The sequence, the sound and the sound's chance come from the local
// generator; the Inaccuracy scatter of the sprite from the shared one. The
// sprite is made at the end of the frame. While the impact recorder is on,
// both are recorded. Rules name it "SpawnEffect".

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class ImpactRecorder;

class SpawnEffectImpact : public WarheadDefinition {
public:
    static constexpr const char* DefaultImage = "explosion";
    static constexpr const char* DefaultPalette = "effect";
    static constexpr const char* AirTargetType = "Air";
    // How far from the point an entity's centre may lie for its hit shape
    // to be tested: the world's largest entity radius, or four cells (wider
    // than any body the rules give) in a world that keeps no radii.
    static constexpr int32_t EntityReach = 4096;

    std::vector<std::string> Sequences;
    std::string Image = DefaultImage;
    std::string Palette = DefaultPalette;
    std::vector<std::string> Sounds;
    bool UsesOwnerPalette = false;
    bool AtGroundLevel = false;
    int32_t SoundChance = 100;
    bool TestEntities = true;
    WorldLength Inaccuracy{};

    void DoImpact(const CommandTarget& target, const ImpactArgs& args) override;
    // The relation and target-type tests only: the firer is not spared.
    bool IsValidAgainst(const SimEntity& victim, const SimEntity& source) const override;

    // 0: no entity's hit shape covers the position; 1: only entities the
    // warhead is not valid against; 2: a valid one.
    int32_t TestEntitiesAt(SimulationWorld& world, Int3Position position, const SimEntity& source) const;
    // Inside the playable area and, by its terrain's target types (the air
    // type above AirThreshold), a valid target.
    bool IsValidAgainstTerrain(const SimulationWorld& world, Int3Position position) const;

    // Records to this recorder instead of the process's (tests); null puts
    // the process's back. The recorder must outlive the warhead's effects.
    void UseRecorder(ImpactRecorder* recorder) noexcept { recorder_ = recorder; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ImpactRecorder& Recorder() const;
    ImpactRecorder* recorder_ = nullptr;
};

} // namespace Veltor::Common
