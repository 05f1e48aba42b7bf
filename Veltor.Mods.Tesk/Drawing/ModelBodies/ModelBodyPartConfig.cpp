/*
 * Creates the runtime part that is fixed to the body, and its counterpart for previews. The
 * preview takes its facing from the caller and its steps from the kind's model frame, then wraps
 * the results in constant callbacks. It reads the same Sequence, Offset and ShowShadow as the
 * runtime part, so a field added to one path usually needs handling in the other.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPartConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Formats/VoxelSetupCallbacks.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> ModelBodyPartConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ModelBodyPart>(context, *this);
}

std::vector<ModelPart> ModelBodyPartConfig::RenderPreviewParts(const Common::EntityPreviewValues& values,
                                                               const std::string& image, TurnAngle facing,
                                                               int32_t facingCount,
                                                               const std::optional<PaletteReference>&) const {
    // A kind without a model frame still yields a usable reference here, so no null test is
    // needed.
    const Common::ModelFrameConfig& frame = PreviewModelFrame(values.Descriptor());
    const IntRotation rotation = IntRotation::FromYaw(frame.QuantizeFacing(facing, facingCount));
    // The local copy lets the callback capture the value itself. Using the member inside the
    // lambda would capture this and tie the returned part to the configuration's lifetime.
    const Int3Offset offset = Offset;
    // The palette argument is left unnamed because it has no effect on this part.
    return {ModelPart(
        WorldModelCache(values.World()).GetModel(image, Sequence), [offset] { return offset; },
        FixedRotationProvider{rotation}, [] { return false; }, [] { return 0u; }, ShowShadow)};
}

const TypeInfo& ModelBodyPartConfig::StaticType() {
    using C = ModelBodyPartConfig;
    // The field names given here are the keys for the configuration data, so renaming a string
    // changes what that data must say, even if the C++ member keeps its name.
    static const TypeInfo& info = TypeInfo::Describe<C>("ModelBodyPartConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<ModelPreviewPartSource>()
                                      .Marker(DependsOnConfig::Of<VoxelBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("Offset", &C::Offset)
                                      .Field("ShowShadow", &C::ShowShadow)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
