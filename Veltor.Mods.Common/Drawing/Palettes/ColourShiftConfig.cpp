/*
 * Creates the runtime shift from its settings and describes those settings to the type system, so
 * that an instance can be made and its fields reached by name.
 */
#include "Veltor.Mods.Common/Drawing/Palettes/ColourShiftConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ColourShift.h"

namespace Veltor::Common {

std::unique_ptr<ColourShift> ColourShiftConfig::Create() const { return std::make_unique<ColourShift>(*this); }

const TypeInfo& ColourShiftConfig::StaticType() {
    using C = ColourShiftConfig;
    // The static is initialised on the first call, and later calls return the same description. A
    // new setting needs its own Field entry here, as members are not found by themselves.
    static const TypeInfo& info = TypeInfo::Describe<C>("ColourShiftConfig")
                                      .Field("Key", &C::Key)
                                      .Field("TargetName", &C::TargetName)
                                      .Field("Colour", &C::Colour)
                                      .Field("MinHue", &C::MinHue)
                                      .Field("MaxHue", &C::MaxHue)
                                      .Field("ReferenceHue", &C::ReferenceHue)
                                      .Field("ReferenceSaturation", &C::ReferenceSaturation)
                                      .Field("ReferenceValue", &C::ReferenceValue)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
