/*
 * Holds the settings behind command feedback, checks them when the rules are loaded and creates
 * the component that reads them. Validate rejects values the flashes cannot use, while
 * MarkerSequenceFor and TintValues are what the component calls at the time of a command or at the
 * end of its frame.
 */
#include "Veltor.Mods.Common/World/CommandTargetFlashConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/CommandTargetFlash.h"

#include <fmt/format.h>

namespace Veltor::Common {

// An empty result sends ShowFor on to the ordinary flash or ground animation. A command listed
// with an empty sequence is therefore treated just like one that is not listed.
std::optional<std::string> CommandTargetFlashConfig::MarkerSequenceFor(std::string_view command, uint8_t kind) const {
    if (kind < 1 || kind > 3) return std::nullopt;
    if (MarkerImage.empty() || MarkerPalette.empty()) return std::nullopt;
    const std::string* sequence = MarkerSequences.Find(std::string(command));
    if (sequence == nullptr || sequence->empty()) return std::nullopt;
    return *sequence;
}

// The default of three 1.4 values comes back unchanged; a list of two throws with "not 2" in the
// message. The size test has to precede the indexing, which is unchecked.
std::array<float, 3> CommandTargetFlashConfig::TintValues() const {
    if (FlashTint.size() != 3)
        throw ContentError(fmt::format("FlashTint needs three values (red, green, blue), not {}.", FlashTint.size()));
    return {FlashTint[0], FlashTint[1], FlashTint[2]};
}

// TintValues is called only for its exception, so a wrong tint count is rejected even when
// FlashMode selects the overlay and the tint would go unused. An interval of 1 passes, 0 throws.
void CommandTargetFlashConfig::Validate() const {
    (void)TintValues();
    if (FlashInterval < 1) throw ContentError(fmt::format("FlashInterval must be 1 or more, not {}.", FlashInterval));
}

void CommandTargetFlashConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) { Validate(); }

// The component keeps a pointer to this object, not a copy.
std::unique_ptr<Object> CommandTargetFlashConfig::Create(EntityInitContext&) const {
    return std::make_unique<CommandTargetFlash>(*this);
}

const TypeInfo& CommandTargetFlashConfig::StaticType() {
    using C = CommandTargetFlashConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CommandTargetFlashConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("MarkerImage", &C::MarkerImage)
                                      .Field("MarkerSequences", &C::MarkerSequences)
                                      .Field("MarkerPalette", &C::MarkerPalette)
                                      .Field("GroundImage", &C::GroundImage)
                                      .Field("GroundSequence", &C::GroundSequence)
                                      .Field("GroundPalette", &C::GroundPalette)
                                      .Field("FlashMode", &C::FlashMode)
                                      .Field("FlashColour", &C::FlashColour)
                                      .Field("FlashAlpha", &C::FlashAlpha)
                                      .Field("FlashTint", &C::FlashTint)
                                      .Field("FlashCount", &C::FlashCount)
                                      .Field("FlashInterval", &C::FlashInterval)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
