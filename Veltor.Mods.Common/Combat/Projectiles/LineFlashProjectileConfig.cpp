/*
 * Connects the settings of a flash to the projectile that shows it. StaticType lists each setting
 * under its text name, RulesLoaded refuses values the flash cannot work with, and Create makes one
 * LineFlashProjectile per launch. The projectile receives this config itself and not a copy of
 * single settings, so the flashes of one config share its values.
 */
#include "Veltor.Mods.Common/Combat/Projectiles/LineFlashProjectileConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Projectiles/LineFlashProjectile.h"
#include "Veltor.Mods.Common/Combat/Projectiles/ProjectileShot.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

#include <fmt/format.h>

namespace Veltor::Common {

const TypeInfo& LineFlashProjectileConfig::StaticType() {
    using C = LineFlashProjectileConfig;
    // The description is built on the first call only. The marker names two settings by text, so
    // renaming either of them means changing the marker along with the Field line.
    static const TypeInfo& info =
        TypeInfo::Describe<C>("LineFlashProjectile")
            .Base<ProjectileDefinition>()
            .Field("HitImage", &C::HitImage)
            .Field("HitSequence", &C::HitSequence)
            .Field("HitPalette", &C::HitPalette)
            .Field("LaunchEffectImage", &C::LaunchEffectImage)
            .Field("LaunchEffectSequence", &C::LaunchEffectSequence)
            .Marker(SequenceReferenceMarker{"LaunchEffectSequence", "LaunchEffectImage", false, true})
            .Field("LaunchEffectPalette", &C::LaunchEffectPalette)
            .Field("Width", &C::Width)
            .Field("DrawMode", &C::DrawMode)
            .Field("DepthOffset", &C::DepthOffset)
            .Field("Duration", &C::Duration)
            .Field("DamageDuration", &C::DamageDuration)
            .Field("DamageInterval", &C::DamageInterval)
            .Field("UsesOwnerColour", &C::UsesOwnerColour)
            .Field("Colour", &C::Colour)
            .Field("TrackTarget", &C::TrackTarget)
            .Field("Inaccuracy", &C::Inaccuracy)
            .Field("InaccuracyKind", &C::InaccuracyKind)
            .Field("Blockable", &C::Blockable)
            .Field("SecondaryLine", &C::SecondaryLine)
            .Field("SecondaryWidth", &C::SecondaryWidth)
            .Field("SecondaryDrawMode", &C::SecondaryDrawMode)
            .Field("SecondaryDepthOffset", &C::SecondaryDepthOffset)
            .Field("SecondaryUsesOwnerColour", &C::SecondaryUsesOwnerColour)
            .Field("SecondaryColour", &C::SecondaryColour)
            .Creatable();
    return info;
}

std::unique_ptr<WorldEffect> LineFlashProjectileConfig::Create(const ProjectileArgs& args) const {
    // Only the main colour is settled here, and the firer is asked for its colour only when
    // UsesOwnerColour is set. The secondary line's settings reach the projectile through the
    // config.
    return std::make_unique<LineFlashProjectile>(args, *this, UsesOwnerColour ? FirerColour(args) : Colour);
}

void LineFlashProjectileConfig::RulesLoaded() {
    // The line's fade divides by the duration.
    if (Duration < 1) throw ContentError(fmt::format("LineFlash: Duration is {}; it must be 1 or more.", Duration));
    // The kind is a plain integer that AimWithInaccuracy casts to its enum without a check, so the
    // range is enforced here at load.
    CheckInaccuracyKind("InaccuracyKind", InaccuracyKind);
}

} // namespace Veltor::Common
