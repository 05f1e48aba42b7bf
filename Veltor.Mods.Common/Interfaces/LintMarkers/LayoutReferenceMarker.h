#pragma once

// A field marker of a widget or logic class whose text field names a
// user-interface value (a key of the UiValueTable) in place of giving the
// value itself; the layout reference check proves that every such value
// is defined or is a literal the value's kind accepts.
//
//     .Field("HoverColour", &T::HoverColour).FieldMarker<LayoutReferenceMarker>()

namespace Veltor::Common {

struct LayoutReferenceMarker {};

} // namespace Veltor::Common
