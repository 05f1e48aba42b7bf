#pragma once

// Leaves a one-off sprite of the entity's body image in the world where the
// entity was killed: UntypedDeathSequence for a blow without damage kinds,
// else DeathSequence followed by a suffix of the blow's first listed kind
// (drawn from the world's shared generator; no listed kind, no sprite). When
// the entity is replaced (it turns into another) the alternate sprite is
// shown instead, enabled or not, and no later kill shows anything. The
// sprite is a world effect added at the end of the frame, at the place the
// entity had when it was told.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DeathAnimationSpawnerConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class SpriteBody;

class DeathAnimationSpawner final : public ConditionalComponentOf<DeathAnimationSpawnerConfig>,
                                    public DeathListener,
                                    public ReplacementListener {
public:
    static constexpr std::string_view QueuedTraceName = "DeathAnimation.Queued: ";
    static constexpr std::string_view SpawnTraceName = "DeathAnimation.Spawn: ";

    explicit DeathAnimationSpawner(const DeathAnimationSpawnerConfig& config) : ConditionalComponentOf(&config) {}

    bool Done() const noexcept { return done_; }

    void OnKilled(SimEntity& entity, const DamageEvent& event) override;
    // The alternate event.
    void BeforeReplaced(SimEntity& entity) override;
    void Replaced(SimEntity&, SimEntity&) override {}

    // Queues the sprite for the end of the frame in the entity's world.
    static void SpawnEffect(SimEntity& entity, Int3Position position, std::string image, std::string sequence,
                            std::string palette, int32_t zOffset);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Finds the sprite body; the entity must have one.
    void OnCreated(SimEntity& entity) override;

private:
    std::string PaletteFor(const SimEntity& entity, const std::string& palette, bool playerPalette) const;

    SpriteBody* entityBody_ = nullptr;
    bool done_ = false;
};

} // namespace Veltor::Common
