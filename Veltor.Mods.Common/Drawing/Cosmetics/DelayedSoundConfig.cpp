/*
 * Checks the start setting when the rules load, creates the component and describes the fields.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/DelayedSoundConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DelayedSound.h"

#include <fmt/format.h>

namespace Veltor::Common {

void DelayedSoundConfig::Validate() const {
    // A third value would match neither StartFirst nor StartSecond, and the component would stay
    // silent without an error.
    if (StartOn != StartOnEntry && StartOn != StartOnCreation)
        throw ContentError(fmt::format("StartOn is {} or {}, not {}.", StartOnEntry, StartOnCreation, StartOn));
}

void DelayedSoundConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The base class handles the hook first; a bad StartOn then leaves it as a ContentError.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    Validate();
}

std::unique_ptr<Object> DelayedSoundConfig::Create(EntityInitContext&) const {
    return std::make_unique<DelayedSound>(this);
}

const TypeInfo& DelayedSoundConfig::StaticType() {
    using C = DelayedSoundConfig;
    // Just the fields are described; the two StartOn constants are not, so content gives the
    // number 0 or 1.
    static const TypeInfo& info = TypeInfo::Describe<C>("DelayedSoundConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("SoundNames", &C::SoundNames)
                                      .Field("Delay", &C::Delay)
                                      .Field("StartOn", &C::StartOn)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
