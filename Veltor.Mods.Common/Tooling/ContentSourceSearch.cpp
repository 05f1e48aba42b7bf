/*
 * Narrows drives and listing entries to candidate directories, then returns the first one the
 * caller's test accepts. Drive searches collect the candidate roots before testing, while listing
 * searches filter and test entry by entry. No state is kept between calls, and finding nothing
 * gives an empty optional.
 */
#include "Veltor.Mods.Common/Tooling/ContentSourceSearch.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

namespace {

// The returned reference borrows the caller's object; with "drive" as what, the error reads "The
// source search was given no drive."
template <class T>
const T& NotNull(const T* value, const char* what) {
    if (value == nullptr) throw NullReferenceError(std::string("The source search was given no ") + what + ".");
    return *value;
}

} // namespace

bool ContentSourceSearch::IsCandidateDrive(const SourceDrive* drive) {
    const SourceDrive& d = NotNull(drive, "drive");
    const int32_t kind = d.Kind();
    // An optical drive that is not ready falls through both tests to false, without its file
    // system being read.
    if (kind == SourceDrive::OpticalKind && d.IsReady()) return true;
    if (kind == SourceDrive::FixedKind) return d.FileSystemName() == FixedDriveFileSystem;
    return false;
}

std::string ContentSourceSearch::DriveRootPath(const SourceDrive* drive) { return NotNull(drive, "drive").RootPath(); }

bool ContentSourceSearch::IsPathEntry(const ListingEntry* entry) {
    return NotNull(entry, "listing entry").Name == PathEntryKey;
}

std::vector<std::string> ContentSourceSearch::DriveCandidates(const DriveList& drives) {
    std::vector<std::string> paths;
    for (const std::shared_ptr<const SourceDrive>& drive : drives.Drives())
        if (IsCandidateDrive(drive.get())) paths.push_back(DriveRootPath(drive.get()));
    return paths;
}

std::optional<std::string> ContentSourceSearch::FindOnDrives(const DriveList& drives, const SourceTest& isSource) {
    // All drives are queried before the first test runs; moving the string out is fine because the
    // list is a local temporary.
    for (std::string& path : DriveCandidates(drives))
        if (isSource(path)) return std::move(path);
    return std::nullopt;
}

std::optional<std::string> ContentSourceSearch::FindInListing(std::span<const ListingEntry> entries,
                                                              const SourceTest& isSource) {
    // The name is checked first, so the test never sees values of other entries.
    for (const ListingEntry& entry : entries)
        if (IsPathEntry(&entry) && isSource(entry.Value)) return entry.Value;
    return std::nullopt;
}

std::optional<std::string> ContentSourceSearch::FindInSettingsStore(const SourceTest&) { return std::nullopt; }

} // namespace Veltor::Common
