/*
 * Describes the settings of the falling bomb, checks them after loading and creates the bombs,
 * which keep a pointer to this object and read its Shadow setting whenever they are drawn.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/DroppedBombProjectileConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/DroppedBombProjectile.h"

namespace Veltor::Common {

// The names given here are the ones the settings are known by; a new member needs a Field line of
// its own.
const TypeInfo& DroppedBombProjectileConfig::StaticType() {
    using C = DroppedBombProjectileConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DroppedBombProjectile")
                                      .Base<ProjectileDefinition>()
                                      .Field("Image", &C::Image)
                                      .Field("Sequences", &C::Sequences)
                                      .Field("OpeningSequence", &C::OpeningSequence)
                                      .Field("Palette", &C::Palette)
                                      .Field("PaletteIsPlayerPalette", &C::PaletteIsPlayerPalette)
                                      .Field("Shadow", &C::Shadow)
                                      .Field("ShadowColour", &C::ShadowColour)
                                      .Field("Velocity", &C::Velocity)
                                      .Field("Acceleration", &C::Acceleration)
                                      .Creatable();
    return info;
}

std::unique_ptr<WorldEffect> DroppedBombProjectileConfig::Create(const ProjectileArgs& args) const {
    return std::make_unique<DroppedBombProjectile>(args, *this);
}

// The bomb's constructor draws a looping sequence whenever an image is set, even if an opening
// sequence plays first, so OpeningSequence alone is not enough.
void DroppedBombProjectileConfig::RulesLoaded() {
    if (!Image.empty() && Sequences.empty())
        throw ContentError("DroppedBomb: Sequences needs at least one sequence for the image.");
}

} // namespace Veltor::Common
