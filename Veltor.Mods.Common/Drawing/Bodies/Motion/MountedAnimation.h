#pragma once

// An animation that sits on one of the entity's rotating mounts and turns
// with it: it faces the mount's yaw in the world and is drawn at the mount's
// position, pushed back along the mount's facing by the summed recoil of the
// weapons fixed to that mount. It loops its sequence (in the variant of the
// entity's damage state) from creation on; a one-shot sequence returns to
// it. The mount turns in the steps the sequence's facings can show. Hidden
// while disabled.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimationConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class ModelFrameView;
class RotatingMountComponent;
class SpriteBody;
class WeaponMount;

class MountedAnimation : public ConditionalComponentOf<MountedAnimationConfig>, public DamageStateListener {
public:
    using Callback = SpriteAnimation::Callback;

    // ArgumentError when the entity has no sprite body or no rotating mount
    // of the name before it; InvalidOperationError when the world shows no
    // sprite sequences.
    MountedAnimation(EntityInitContext& init, const MountedAnimationConfig& config);
    ~MountedAnimation() override;

    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Placed() const noexcept { return *placed_; }
    RotatingMountComponent& Mount() const noexcept { return *mount_; }
    const std::vector<WeaponMount*>& Weapons() const noexcept { return weapons_; }
    // The name of the sequence shown (a damage-state variant as shown).
    const std::string& ShownSequence() const noexcept { return shown_; }

    // From the entity's centre, in the world.
    virtual Int3Offset Offset(const SimEntity& entity) const;
    std::string VariantForDamage(const SimEntity& entity, std::string_view name) const;
    // The current sequence's variant for the entity's state, keeping the
    // frame.
    virtual void OnDamageStateChanged(SimEntity& entity);
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent&) final { OnDamageStateChanged(entity); }
    // The variant once; then the own sequence again, then after (when set).
    void PlayOnceThen(SimEntity& entity, std::string_view name, Callback after);
    void ReturnToDefault(SimEntity& entity);
    // The sequence of that name as it stands (no variant), keeping the frame
    // and what plays it; false, changing nothing, when the image lacks it.
    bool ReplaceSequence(std::string_view name);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SpriteBody* spriteBody_;
    const ModelFrameView* bodyView_;
    RotatingMountComponent* mount_;
    std::vector<WeaponMount*> weapons_;
    SimEntity* entity_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> placed_;
    std::string shown_;
};

} // namespace Veltor::Common
