#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

namespace Veltor::Yarv2 {

namespace {

// Division of the layer's derived values, which the rules check keeps from
// zero; a layer made without that check still fails cleanly.
int32_t LayerDivide(int32_t dividend, int32_t divisor) {
    if (divisor == 0) throw DivideByZeroError("A contamination layer divides by zero: check HalfLife and MaxLevel.");
    if (dividend == std::numeric_limits<int32_t>::min() && divisor == -1)
        throw OverflowError("A contamination layer's derived value overflows.");
    return dividend / divisor;
}

} // namespace

int32_t CellContaminationLayerConfig::DecayFactor() const {
    switch (DecayMode) {
    case 1: return LayerDivide(UpdateInterval * 693, HalfLife);
    case 0: return LayerDivide(UpdateInterval * 500, HalfLife);
    default: return 0;
    }
}

int32_t CellContaminationLayerConfig::AlphaScale() const {
    return LayerDivide((MaxAlpha - MinAlpha) * 255, MaxLevel - 1);
}

void CellContaminationLayerConfig::Validate(std::string_view entityType) const {
    if ((DecayMode == 0 || DecayMode == 1) && HalfLife < 1)
        throw ContentError(
            fmt::format("The contamination layer '{}' of '{}' has a HalfLife of {}; it needs at least 1.", Name,
                        entityType, HalfLife));
    if (MaxLevel < 2)
        throw ContentError(
            fmt::format("The contamination layer '{}' of '{}' has a MaxLevel of {}; it needs at least 2.", Name,
                        entityType, MaxLevel));
}

void CellContaminationLayerConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner& owner) {
    Validate(owner.Name);
}

std::unique_ptr<Object> CellContaminationLayerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CellContaminationLayer>(context.World(), *this);
}

const TypeInfo& CellContaminationLayerConfig::StaticType() {
    using C = CellContaminationLayerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CellContaminationLayerConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("Name", &C::Name)
                                      .Field("Colour", &C::Colour)
                                      .Field("MaxLevel", &C::MaxLevel)
                                      .Field("UpdateInterval", &C::UpdateInterval)
                                      .Field("MinAlpha", &C::MinAlpha)
                                      .Field("MaxAlpha", &C::MaxAlpha)
                                      .Field("HalfLife", &C::HalfLife)
                                      .Field("DepthOffset", &C::DepthOffset)
                                      .Field("DecayMode", &C::DecayMode)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
