#pragma once

// Makes an idle entity drive over what it can crush. After each search it
// pauses for a random number of idle ticks (from the world's shared
// generator); then it searches on every idle tick until it finds a victim
// within its seek radius, and moves onto the victim's cell (a flyer lands
// on the victim itself).
//
// A victim stands in another cell at ground level, is not hidden from the
// seeker's owner by a cloak, accepts being crushed by the seeker's crush
// classes, and its owner stands to the seeker's owner in one of the
// configured relationships; a disguised victim is judged by its apparent
// owner unless it appears allied anyway or the seeker sees through
// disguises.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Crushing/CrushSeekerConfig.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class AirMover;
class GroundMover;

class CrushSeekerComponent final : public ConditionalComponent, public IdleTickListener {
public:
    explicit CrushSeekerComponent(const CrushSeekerConfig& config);

    const CrushSeekerConfig& SeekerConfig() const noexcept { return *config_; }
    int32_t SeekDelay() const noexcept { return seekDelay_; }
    bool FlyingMover() const noexcept { return airMover_ != nullptr; }
    bool SeesThroughDisguise() const noexcept { return seesThroughDisguise_; }

    // The victim test of the search, for a candidate near the entity.
    bool IsVictim(const SimEntity& entity, const SimEntity& candidate) const;
    // The victim a search would pick now (the nearest the entity can
    // reach), or null.
    SimEntity* FindVictim(SimEntity& entity) const;

    void IdleTick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;

private:
    void DrawSeekDelay(SimEntity& entity);

    const CrushSeekerConfig* config_;
    GroundMover* groundMover_ = nullptr;
    AirMover* airMover_ = nullptr;
    std::optional<ArgbColor> lineColour_;
    int32_t seekDelay_ = 0;
    bool seesThroughDisguise_ = false;
};

} // namespace Veltor::Common
