/*
 * Keeps the registered packages in a vector, in the order of their first registration, and finds
 * them by exact id. Both ways of registering go through Register(), which checks its input before
 * it changes anything. Adding an entry may move the others, so a pointer from Find() holds only
 * until the next new package.
 */
#include "Veltor.Game/Application/Launch/PackageRegistrations.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

void PackageRegistrations::Register(std::string_view packageId, std::string path, Kind kind, bool isExplicit) {
    if (packageId.empty()) throw ArgumentError("A registered package needs an id.", "packageId");
    if (path.empty())
        throw ArgumentError(fmt::format("The package '{}' was registered without a path.", packageId), "path");
    Entry* entry = FindMutable(packageId);
    if (entry == nullptr) {
        entries_.push_back(Entry{std::string(packageId), {}, kind, false, false});
        entry = &entries_.back();
    }
    // Launched is left alone, so registering the run's own package again does not lose its mark.
    entry->Path = std::move(path);
    entry->RegistrationKind = kind;
    entry->Explicit = isExplicit;
}

void PackageRegistrations::MarkLaunched(std::string_view packageId, const std::string& installedPath, bool launched) {
    // An existing entry keeps its path and kind; installedPath counts only for a new one, and must
    // not be empty then.
    if (FindMutable(packageId) == nullptr) Register(packageId, installedPath, Kind::Installed, false);
    FindMutable(packageId)->Launched = launched;
}

const PackageRegistrations::Entry* PackageRegistrations::Find(std::string_view packageId) const noexcept {
    for (const Entry& entry : entries_)
        if (entry.PackageId == packageId) return &entry;
    return nullptr;
}

PackageRegistrations::Entry* PackageRegistrations::FindMutable(std::string_view packageId) noexcept {
    // Casting const away is allowed here, as this method is not const and the entries are its own.
    return const_cast<Entry*>(Find(packageId));
}

std::string PackageRegistrations::Describe(const Entry& entry) {
    return fmt::format("{} {} ({}{}{})", entry.PackageId, entry.Path,
                       entry.RegistrationKind == Kind::External ? "external" : "installed",
                       entry.Explicit ? ", explicit" : "", entry.Launched ? ", launched" : "");
}

} // namespace Veltor
