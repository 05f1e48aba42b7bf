#pragma once

// The main body of an entity with a Concealment: while concealed it shows
// the borrowed Appearance's image (for the disguise owner's faction) and
// that kind's default sequence; revealed, its own look again. It works
// only when the appearance or the disguise owner changed, then has the
// sprite body pick the player palettes again.

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Yarv2/Drawing/DisguiseBodyConfig.h"

#include <optional>
#include <string>

namespace Veltor {
class EntityDescriptor;
class ParticipantObject;
} // namespace Veltor

namespace Veltor::Yarv2 {

class Concealment;

class DisguiseBody final : public Common::BodyAnimation {
public:
    // The errors of the body animation.
    DisguiseBody(EntityInitContext& init, const DisguiseBodyConfig& config);

    const DisguiseBodyConfig& DisguiseConfig() const noexcept { return *config_; }
    // The image shown for the disguise; none while the entity shows its own.
    const std::optional<std::string>& ShownImage() const noexcept { return image_; }
    // How many times the look was worked out again.
    int32_t Changes() const noexcept { return changes_; }

    // The borrowed kind's body settings while a disguise image is shown.
    const Common::BodyAnimationConfig& EffectiveConfig() const override;

    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const DisguiseBodyConfig* config_;
    const Concealment* concealment_ = nullptr;
    const EntityDescriptor* lastAppearance_ = nullptr;
    const ParticipantObject* lastOwner_ = nullptr;
    const Common::BodyAnimationConfig* shownBody_ = nullptr;
    std::optional<std::string> image_;
    int32_t changes_ = 0;
};

} // namespace Veltor::Yarv2
