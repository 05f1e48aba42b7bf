/*
 * Collects a run's files in the order they are added, refusing one without an entry list.
 */
#include "Veltor.Mods.Common/Migration/MigrationFileSet.h"

#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor::Common {

void MigrationFileSet::Add(MigrationFile file) {
    if (file.EntryList == nullptr) throw NullReferenceError("A migration file has no entry list.");
    files_.push_back(std::move(file));
}

// The copies share their entry lists with the other set, so an edit through one shows in both;
// duplicates are kept.
void MigrationFileSet::Append(const MigrationFileSet& other) {
    files_.insert(files_.end(), other.files_.begin(), other.files_.end());
}

// Packages are matched by address, and null finds files without one.
bool MigrationFileSet::Contains(const ContentPackage* package, std::string_view fileName) const noexcept {
    for (const MigrationFile& file : files_)
        if (static_cast<const ContentPackage*>(file.Package.get()) == package && file.FileName == fileName) return true;
    return false;
}

} // namespace Veltor::Common
