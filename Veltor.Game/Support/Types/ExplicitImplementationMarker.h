#pragma once

// Carried by an interface whose members every implementing class must
// implement explicitly: described under the qualified name
// "Interface::Member" (see TypeInfo), never offered as a public member of
// its own under the plain name. The explicit implementation audit of the
// utility commands reports the classes that break this.

namespace Veltor {

struct ExplicitImplementationMarker {};

} // namespace Veltor
