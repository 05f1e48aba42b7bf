/*
 * Creates the runtime part that shows a fixed frame, and builds the same view for previews without
 * an entity. Both paths settle the frame number first and then hand the part a callback that
 * repeats it. They differ in its source: the runtime reads it from the entity's init values, the
 * preview from the preview values.
 */
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPartLookups.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPart.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> ModelPreviewPartConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ModelPreviewPart>(context, *this);
}

std::vector<ModelPart> ModelPreviewPartConfig::RenderPreviewParts(const Common::EntityPreviewValues& values,
                                                                  const std::string& image, TurnAngle facing,
                                                                  int32_t facingCount,
                                                                  const std::optional<PaletteReference>&) const {
    const Common::ModelFrameConfig& frame = PreviewModelFrame(values.Descriptor());
    // Rotation is settled once for the requested facing, so a preview at another facing needs a
    // new call.
    const IntRotation rotation = IntRotation::FromYaw(frame.QuantizeFacing(facing, facingCount));
    // Passing this configuration asks for the frame that belongs to this part, not one for the
    // whole preview.
    const uint32_t shown = values.FrameFor(*this);
    // Rotation and frame are captured by value, so the returned part does not refer back to this
    // call's locals. The constant false keeps the model visible whatever the component's condition
    // says.
    return {ModelPart(
        WorldModelCache(values.World()).GetModel(image, Sequence), [] { return Int3Offset::Zero; },
        [rotation] { return rotation; }, [] { return false; }, [shown] { return shown; }, ShowShadow)};
}

const TypeInfo& ModelPreviewPartConfig::StaticType() {
    using C = ModelPreviewPartConfig;
    // There is no field for the frame, because it comes from init or preview values and not from
    // configuration data.
    static const TypeInfo& info = TypeInfo::Describe<C>("ModelPreviewPartConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<ModelPreviewPartSource>()
                                      .Marker(DependsOnConfig::Of<VoxelBodyConfig>())
                                      .Field("Sequence", &C::Sequence)
                                      .Field("ShowShadow", &C::ShowShadow)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
