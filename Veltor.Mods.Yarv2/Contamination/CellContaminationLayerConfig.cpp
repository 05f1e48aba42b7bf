#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"

#include <fmt/format.h>

#include <cstdint>

namespace Veltor::Yarv2 {

namespace {

// Division of the layer's derived values, which the rules check keeps from
// zero; a layer made without that check still fails cleanly. The products
// of rules values are taken in 64 bits, and the quotient held at the int32
// limits, so that large values cannot wrap; where the product fits 32 bits
// the result is the same.
int32_t LayerDivide(int64_t dividend, int64_t divisor) {
    if (divisor == 0) throw DivideByZeroError("A contamination layer divides by zero: check HalfLife and MaxLevel.");
    return SaturatingCast<int32_t>(dividend / divisor);
}

} // namespace

int32_t CellContaminationLayerConfig::DecayFactor() const {
    switch (DecayMode) {
    case 1: return LayerDivide(int64_t{UpdateInterval} * 693, HalfLife);
    case 0: return LayerDivide(int64_t{UpdateInterval} * 500, HalfLife);
    default: return 0;
    }
}

int32_t CellContaminationLayerConfig::AlphaScale() const {
    return LayerDivide((int64_t{MaxAlpha} - MinAlpha) * 255, int64_t{MaxLevel} - 1);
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
