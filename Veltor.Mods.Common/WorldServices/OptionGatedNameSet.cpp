/*
 * Decides whether a configured set of names is active, from a lobby option or, failing that, a
 * default. Setup makes the decision and stores the outcome, which the ActiveNames property then
 * exposes; until Setup has run, the option has no effect on it.
 */
#include "Veltor.Mods.Common/WorldServices/OptionGatedNameSet.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Text/BooleanText.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <optional>

namespace Veltor::Common {

std::unique_ptr<Object> OptionGatedNameSetConfig::Create(EntityInitContext&) const {
    return std::make_unique<OptionGatedNameSet>(this);
}

const TypeInfo& OptionGatedNameSetConfig::StaticType() {
    using C = OptionGatedNameSetConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("OptionGatedNameSetConfig")
                                      .Base<ComponentConfig>()
                                      .Field("OptionKey", &C::OptionKey)
                                      .Field("Names", &C::Names)
                                      .Field("DefaultOn", &C::DefaultOn)
                                      .Field("OptionFlag", &C::OptionFlag)
                                      .Creatable();
    return info;
}

OptionGatedNameSet::OptionGatedNameSet(const OptionGatedNameSetConfig* config) : config_(config) {
    // Setup reads the key, names and default through this pointer without checking it again.
    if (config == nullptr) throw NullReferenceError("An option-gated name set needs its configuration.");
}

void OptionGatedNameSet::Setup(SimEntity& entity) {
    // Kept apart from false: it stays empty when the world has no command manager or the lobby has
    // no such option, and only then does DefaultOn count.
    std::optional<bool> on;
    if (const WorldCommandManager* manager = entity.World().CommandManager())
        if (std::optional<std::string> text = manager->LobbyOption(config_->OptionKey)) on = ParseBooleanText(*text);
    // An explicit choice beats the default: with DefaultOn true and an option text that parses to
    // false, value_or gives false and the names are cleared. Both branches write the set, so
    // running Setup again leaves nothing over from the earlier result.
    if (on.value_or(config_->DefaultOn))
        activeNames_ = config_->Names;
    else
        activeNames_.clear();
}

const TypeInfo& OptionGatedNameSet::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OptionGatedNameSet>("OptionGatedNameSet")
                                      .Interface<CreatedListener>()
                                      .Property("ActiveNames", &OptionGatedNameSet::ActiveNames);
    return info;
}

} // namespace Veltor::Common
