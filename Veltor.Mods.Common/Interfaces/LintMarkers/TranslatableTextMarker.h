#pragma once

// A field marker of a component configuration or widget class whose text
// field is shown to the player: the text extraction commands move such texts
// into message files and leave the message reference in the rules or layout.
//
//     .Field("Name", &T::Name).FieldMarker<TranslatableTextMarker>()

namespace Veltor::Common {

struct TranslatableTextMarker {};

} // namespace Veltor::Common
