/*
 * Checks an entry's name, digest and identifier in that order, so the first bad argument decides
 * the error, and builds the entry only when all three pass. The constructor is private and checks
 * nothing, which makes Create the way to a new entry from raw values.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ManifestEntry.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const ManifestEntry> ManifestEntry::Create(std::string_view name, std::string_view digest,
                                                           const StorageId& id) {
    RequireMarkedName(name, "name");
    if (!IsHex64(digest)) throw ArgumentError("An entry's digest is 64 lower-case hexadecimal digits.", "digest");
    if (id.IsZero()) throw ArgumentError("An entry's identifier cannot be the zero identifier.", "id");
    return std::shared_ptr<const ManifestEntry>(new ManifestEntry(std::string(name), std::string(digest), id));
}

} // namespace Veltor::Yarv2
