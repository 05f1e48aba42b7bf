/*
 * Loads and checks the fall rate of a kind, then builds the component that reads it back. The type
 * description routes the field through LoadFallRate, so content values pass its checks before
 * Create hands the settings on.
 */
#include "Veltor.Mods.Common/Movement/FallRateSettings.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/FallingComponent.h"

#include <fmt/format.h>

namespace Veltor::Common {

int32_t FallRateSettings::LoadFallRate(const TextNode& node) {
    const TextEntry* entry = node.EntryWithKey(FallRateKey);
    // A default-constructed object supplies the fallback, so the default of 15 is kept only in the
    // member's initialiser.
    if (entry == nullptr) return FallRateSettings().FallRate;
    const std::string_view text = entry->Node().Value().View();
    int32_t rate = 0;
    if (!InvariantText::TryParseInt32(text, rate))
        throw ContentError(fmt::format("The {} is not a number: '{}'.", FallRateKey, text));
    // Zero parses as a number but is refused here, as is -3.
    if (rate < 1) throw ContentError(fmt::format("The {} must be at least 1: {}.", FallRateKey, rate));
    return rate;
}

// The component keeps a reference to these settings, not a copy, so they must outlive it.
std::unique_ptr<Object> FallRateSettings::Create(EntityInitContext&) const {
    return std::make_unique<FallingComponent>(*this);
}

const TypeInfo& FallRateSettings::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FallRateSettings>("FallRateSettings")
            .Base<ComponentConfig>()
            .Field(std::string(FallRateKey), &FallRateSettings::FallRate,
                   FieldOptions::CustomLoaderOfKeys("LoadFallRate", {std::string(FallRateKey)}))
            .Loader("LoadFallRate", &FallRateSettings::LoadFallRate)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
