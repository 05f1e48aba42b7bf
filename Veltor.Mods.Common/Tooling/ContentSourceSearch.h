#pragma once

// Where the content installer looks for the legacy game files: on the
// platform's drives, in the install paths the platform's settings store
// keeps, and in the entries of a game library's listing. The filters decide
// which drives and entries are candidates; the caller's source test decides
// which candidate directory holds the files.

#include "Veltor.Mods.Common/Tooling/DriveList.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

// One named entry of a parsed library listing.
struct ListingEntry {
    std::string Name;
    std::string Value;
};

class ContentSourceSearch {
public:
    using SourceTest = std::function<bool(const std::string& directory)>;

    // The one file system of fixed drives that may hold the files (a game
    // copied to a FAT-formatted stick or partition).
    static constexpr std::string_view FixedDriveFileSystem = "vfat";
    // The name of listing entries (and of the settings-store value) that
    // hold an install path.
    static constexpr std::string_view PathEntryKey = "path";

    // An optical drive holding a disc, whatever its file system; a fixed
    // drive with FixedDriveFileSystem (exactly, case included); nothing
    // else. Readiness is asked only of optical drives, the file system only
    // of fixed ones. NullReferenceError for a null drive.
    static bool IsCandidateDrive(const SourceDrive* drive);
    // The full path of the drive's root. NullReferenceError for null.
    static std::string DriveRootPath(const SourceDrive* drive);
    // Whether the entry's name is PathEntryKey (exactly, case included).
    // NullReferenceError for null.
    static bool IsPathEntry(const ListingEntry* entry);

    // The root paths of the candidate drives, in the list's order.
    static std::vector<std::string> DriveCandidates(const DriveList& drives);
    // The first candidate drive's root that the test accepts, or none.
    static std::optional<std::string> FindOnDrives(const DriveList& drives, const SourceTest& isSource);
    // The first install path of the listing's path entries that the test
    // accepts, or none.
    static std::optional<std::string> FindInListing(std::span<const ListingEntry> entries, const SourceTest& isSource);
    // The install paths of the platform's settings store. Linux keeps no
    // such store, so this finds nothing.
    static std::optional<std::string> FindInSettingsStore(const SourceTest& isSource);
};

} // namespace Veltor::Common
