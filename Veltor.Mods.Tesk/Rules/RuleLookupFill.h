#pragma once

// Fills a configuration's cached link to another kind's settings once the
// rules are known: the name its holder gives is looked up among the rule
// set's kinds, and the found kind's part of the wanted type is kept in the
// target's first (A) or second (B) cached field. A name the rules do not
// know, or a kind without such a part, leaves the field as it was.
//
// The target has `const Part* FirstCached` and `const Part* SecondCached`
// (of the part types used with it); the holder has a `Name` string.

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"

#include <string>

namespace Veltor::Tesk {

// The kind's part of that type, or null when the rules have no kind of the
// name or the kind has no such part.
template <class Part>
const Part* FindRulePart(const ReadOnlyLookup& kinds, const std::string& name) {
    const EntityDescriptor* kind = kinds.TryGetValue(name);
    return kind != nullptr ? kind->GetConfigOrDefault<Part>() : nullptr;
}

template <class Part, class Target, class Holder>
struct RuleLookupFillA {
    Target* Object;
    const Holder* NameHolder;
    const ReadOnlyLookup* Kinds;

    void operator()() const {
        if (const Part* part = FindRulePart<Part>(*Kinds, NameHolder->Name)) Object->FirstCached = part;
    }
};

template <class Part, class Target, class Holder>
struct RuleLookupFillB {
    Target* Object;
    const Holder* NameHolder;
    const ReadOnlyLookup* Kinds;

    void operator()() const {
        if (const Part* part = FindRulePart<Part>(*Kinds, NameHolder->Name)) Object->SecondCached = part;
    }
};

} // namespace Veltor::Tesk
