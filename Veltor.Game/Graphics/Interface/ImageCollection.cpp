/*
 * Describes the image collection class to the type system by listing its fields by name.
 */
#include "Veltor.Game/Graphics/Interface/ImageCollection.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& ImageCollection::StaticType() {
    // Built on the first call and shared by later ones. A member added to the class stays out of
    // this description until it gets a Field line here.
    static const TypeInfo& info = TypeInfo::Describe<ImageCollection>("ImageCollection")
                                      .Field("Image", &ImageCollection::Image)
                                      .Field("Image2x", &ImageCollection::Image2x)
                                      .Field("Image3x", &ImageCollection::Image3x)
                                      .Field("PanelRegion", &ImageCollection::PanelRegion)
                                      .Field("Regions", &ImageCollection::Regions)
                                      .Field("PanelSides", &ImageCollection::PanelSides);
    return info;
}

} // namespace Veltor
