/*
 * Describes two creation values to the type system, each once on first use, and gives the marker
 * its empty saved form.
 */
#include "Veltor.Mods.Common/Production/PlacementValues.h"

#include "Veltor.Game/DataTree/TextNode.h"

namespace Veltor::Common {

const TypeInfo& LineDirectionValue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LineDirectionValue>("LineDirectionValue")
                                      .Base<ValueInit<int32_t>>()
                                      .Interface<UnsavedInit>();
    return info;
}

// Presence alone is the message, so there is no value to write.
TextNode PlacedMarkerValue::Save() const { return TextNode(); }

const TypeInfo& PlacedMarkerValue::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PlacedMarkerValue>("PlacedMarkerValue").Base<EntityInit>().Interface<UnsavedInit>();
    return info;
}

} // namespace Veltor::Common
