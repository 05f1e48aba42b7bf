/*
 * Answers a damage event with the one configured sound, provided the component is enabled and the
 * blow's damage kinds pass the filter.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageSound.h"

#include "Veltor.Mods.Common/Drawing/Cosmetics/EntitySound.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

namespace Veltor::Common {

void DamageSound::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    if (IsDisabled()) return;
    const DamageKindSet& types = Config().DamageTypes;
    // One shared kind is enough. A blow without kinds overlaps nothing, so it sounds only when the
    // filter is empty.
    if (!types.IsEmpty() && !event.Damage.Kinds().Overlaps(types)) return;
    PlayEntitySound(entity, Config().Sound, Config().Volume);
}

const TypeInfo& DamageSound::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DamageSound>("DamageSound").Base<ConditionalComponent>().Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
