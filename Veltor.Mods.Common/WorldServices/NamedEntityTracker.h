#pragma once

// The live sets of entities by descriptor name that AI modules and other
// participant-level rules keep for a whole match, under the names those
// rules use. The sets themselves are the shared helpers' live filtered
// sets: filled from the world's entities at construction, then following
// the world's added and removed notices until disposed.

#include "Veltor.Mods.Common/Helpers/LiveFilteredSet.h"

namespace Veltor::Common {

// A participant's entities of the named kinds.
using NamedEntityTracker = OwnedKindSet;
// Everybody's entities of the named kinds whose descriptor has a C.
template <class C>
using TypedNamedEntityTracker = KindSetWithConfig<C>;
// A participant's entities of the named kinds whose descriptor has a C.
template <class C>
using OwnedTypedNamedEntityTracker = OwnedKindSetWithConfig<C>;

} // namespace Veltor::Common
