/*
 * Turns the starting passenger names into one text node for saving and describes the type once, on
 * first use; only Names goes into the text.
 */
#include "Veltor.Mods.Yarv2/Carrying/CarrierPassengerNamesInit.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"

namespace Veltor::Yarv2 {

TextNode CarrierPassengerNamesInit::Save() const {
    return TextNode(SharedText(TypedObjectSaver::FormatValueAsText(Names)));
}

const TypeInfo& CarrierPassengerNamesInit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CarrierPassengerNamesInit>("CarrierPassengerNamesInit").Base<EntityInit>();
    return info;
}

} // namespace Veltor::Yarv2
