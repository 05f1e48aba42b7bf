#pragma once

// The storage library's name sets and its default policy, built once on
// first use and never changed after, so any thread may read them.

#include "Veltor.Mods.Yarv2/StorageFiles/Probing/StoragePolicy.h"

#include <set>
#include <string>

namespace Veltor::Yarv2 {

struct StoragePolicyDefaults {
    using NameSet = std::set<std::string, std::less<>>;

    // The entry names a complete legacy content set holds (the importer's
    // name table opens with the same ones).
    static const NameSet& RequiredNames();
    // The two names a twin pair of archive entries has.
    static const NameSet& PairNames();
    // The further names a fuller content set may hold.
    static const NameSet& ExtendedNames();
    // The extensions of category 4, the ones an archive member may have.
    static const NameSet& AcceptedExtensions();

    // The same instance on every call.
    static const StoragePolicy& DefaultPolicy();
};

} // namespace Veltor::Yarv2
