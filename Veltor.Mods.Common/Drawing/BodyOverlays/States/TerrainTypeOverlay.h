#pragma once

// Plays the start sequence once, then loops the sequence that the terrain
// type under the entity calls for: looked at at the end of the frame in
// which the entity entered the world, and again when it lands. The image
// is the sprite body's, or in December one of the configured ones, picked
// with the process's cosmetic generator (never the world's).

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/TerrainTypeOverlayConfig.h"
#include "Veltor.Mods.Common/Movement/FallListener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class TerrainTypeOverlay : public Object, public AddedToWorldListener, public FallListener {
public:
    // The local calendar month, 1 to 12. Tests replace it and put the
    // default back.
    using MonthSource = std::function<int32_t()>;
    static MonthSource& CalendarMonth();
    static int32_t LocalCalendarMonth();

    // ArgumentError without a sprite body before it; InvalidOperationError
    // when the world shows no sprite sequences.
    TerrainTypeOverlay(EntityInitContext& init, const TerrainTypeOverlayConfig& config);
    ~TerrainTypeOverlay() override;

    SimEntity& Entity() const noexcept { return *entity_; }
    const TerrainTypeOverlayConfig& Config() const noexcept { return *config_; }
    SpriteAnimation& Animation() const noexcept { return *animation_; }

    // The name of the terrain type of the map cell under the entity; empty
    // off the map or without a tile set.
    std::string TerrainUnder(const SimEntity& entity) const;
    void Refresh(SimEntity& entity);
    void AddedToWorld(SimEntity& entity) override;
    void FallStarted(SimEntity&) override {}
    void Landed(SimEntity& entity) override { Refresh(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimEntity* entity_;
    std::unique_ptr<SpriteAnimation> animation_;
    const TerrainTypeOverlayConfig* config_;
    std::unique_ptr<OffsetAnimation> placed_;
};

} // namespace Veltor::Common
