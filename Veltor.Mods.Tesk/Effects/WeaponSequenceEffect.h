#pragma once

// What the support abilities' effects share: one sequence of an image played
// once at a fixed point, the weapon's report heard there when it starts, and
// the weapon's impact at the target when the sequence ends; then the effect
// removes itself. Without a sequence to show (no image or sequence, the
// image lacks it, or the world shows no sprites) the impact comes on the
// first tick.
//
// The impact is fired by the given entity, or else by the owner's own
// entity; with neither, or without a weapon, nothing is hit.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Effects/IndexedEffect.h"

#include <memory>
#include <string>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class WeaponDefinition;
} // namespace Veltor

namespace Veltor::Tesk {

class WeaponSequenceEffect : public Common::IndexedEffect {
public:
    void Tick(SimulationWorld& world) override;
    // The current frame at the point once started, unless fog hides it.
    RenderableList Renderables(const WorldDrawView& view) const override;

    ParticipantObject* Owner() const noexcept { return owner_; }
    const WeaponDefinition* Weapon() const noexcept { return weapon_; }
    Int3Position Position() const noexcept { return position_; }
    const CommandTarget& Target() const noexcept { return target_; }
    const std::string& Image() const noexcept { return image_; }
    const std::string& Sequence() const noexcept { return sequence_; }
    const std::string& Palette() const noexcept { return palette_; }
    bool Started() const noexcept { return started_; }
    bool ImpactDone() const noexcept { return impactDone_; }
    // Null while the world shows no sprites or there is no image.
    const SpriteAnimation* Animation() const noexcept { return animation_.get(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // The weapon and the owner must outlive the effect; either may be null.
    // NullReferenceError for a world without a map.
    WeaponSequenceEffect(ParticipantObject* owner, const WeaponDefinition* weapon, SimulationWorld& world,
                         Int3Position position, CommandTarget target, std::string image, std::string sequence,
                         std::string palette, std::shared_ptr<SimEntity> firer = nullptr);

private:
    void Impact();

    ParticipantObject* owner_;
    const WeaponDefinition* weapon_;
    std::shared_ptr<SimEntity> firer_;
    Int3Position position_;
    CommandTarget target_;
    std::string image_;
    std::string sequence_;
    std::string palette_;
    std::unique_ptr<SpriteAnimation> animation_;
    bool started_ = false;
    bool ended_ = false;
    bool impactDone_ = false;
};

} // namespace Veltor::Tesk
