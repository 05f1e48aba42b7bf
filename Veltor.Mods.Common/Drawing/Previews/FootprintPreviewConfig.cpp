/*
 * Makes placement previews from their configuration and describes the types involved. The
 * configuration serves two separate paths: CreatePreview builds the object that draws during
 * placement, while Create gives entities an empty component.
 */
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreviewConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreview.h"

namespace Veltor::Common {

// The preview keeps a pointer to this configuration, which must therefore outlive it. Derived
// configurations override this to return their own preview class.
std::unique_ptr<FootprintPreview> FootprintPreviewConfig::CreatePreview(const EntityPreviewValues& values) const {
    return std::make_unique<FootprintPreview>(values, *this);
}

std::unique_ptr<Object> FootprintPreviewConfig::Create(EntityInitContext&) const {
    return std::make_unique<FootprintPreviewMarker>();
}

const TypeInfo& FootprintPreviewConfig::StaticType() {
    // The static local makes the description run once, on the first call; later calls return the
    // same object.
    static const TypeInfo& info = TypeInfo::Describe<FootprintPreviewConfig>("FootprintPreviewConfig")
                                      .Base<ComponentConfig>()
                                      .Field("PreviewPalette", &FootprintPreviewConfig::PreviewPalette)
                                      .Field("CellAlphas", &FootprintPreviewConfig::CellAlphas)
                                      .Field("MarkerImage", &FootprintPreviewConfig::MarkerImage)
                                      .Field("FirstMarkerSequence", &FootprintPreviewConfig::FirstMarkerSequence)
                                      .Field("SecondMarkerSequence", &FootprintPreviewConfig::SecondMarkerSequence)
                                      .Creatable();
    return info;
}

const TypeInfo& FootprintPreviewMarker::StaticType() {
    // Not marked Creatable, unlike the configuration, whose Create makes the instances directly.
    static const TypeInfo& info = TypeInfo::Describe<FootprintPreviewMarker>("FootprintPreviewMarker");
    return info;
}

} // namespace Veltor::Common
