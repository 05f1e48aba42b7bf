/*
 * Describes the relayed value to the type system on first use and gives its text form.
 */
#include "Veltor.Mods.Yarv2/Lifecycle/RelayedInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Yarv2 {

// Made is left out, so two values that differ only in it save as the same text.
TextNode RelayedInit::Save() const { return TextNode(SharedText(ChildType)); }

const TypeInfo& RelayedInit::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RelayedInit>("RelayedInit")
                                      .Base<EntityInit>()
                                      .Interface<UnsavedInit>()
                                      .Field("ChildType", &RelayedInit::ChildType)
                                      .Field("Made", &RelayedInit::Made);
    return info;
}

} // namespace Veltor::Yarv2
