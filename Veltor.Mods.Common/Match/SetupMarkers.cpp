/*
 * Registers the two set-up markers with the type system, each as an entity init that also carries
 * the single-instance and unsaved interfaces. Those entries mirror the base classes in the header,
 * so a change to one belongs in the other too.
 */
#include "Veltor.Mods.Common/Match/SetupMarkers.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& PlacedAtSetupMarker::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlacedAtSetupMarker>("PlacedAtSetupMarker")
                                      .Base<EntityInit>()
                                      .Interface<SingleInstanceInit>()
                                      .Interface<UnsavedInit>();
    return info;
}

const TypeInfo& WorldSetupMarker::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WorldSetupMarker>("WorldSetupMarker")
                                      .Base<EntityInit>()
                                      .Interface<SingleInstanceInit>()
                                      .Interface<UnsavedInit>();
    return info;
}

} // namespace Veltor::Common
