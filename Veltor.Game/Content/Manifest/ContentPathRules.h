#pragma once

// Which file names a content manifest may use, how a manifest's name
// becomes a full content name, and the one order of manifest name lists.
//
// A full content name is PackageRoot, the package id, '/' and the path
// inside the package ("^Packages/tesk/rules/units.yaml"). A manifest names
// files of its own package by their path, and files of other packages
// through an alias ("art|units/tank.png"): the aliases are declared under
// the PackageRootsKey entry of the manifest's Packages section, one child
// per alias, the child's key telling what the alias points to and its value
// being the alias:
//
//     Packages: ...
//         PackageRoots:
//             $common: shared     # "shared|x" is ^Packages/common/x
//             ./art: art          # "art|x" is ^Packages/art/x
//             elsewhere: other    # points nowhere: "other|x" is refused
//
// Every check raises ContentError naming the offending name (and, for
// include paths, the manifest location).

#include "Veltor.Game/DataTree/TextLocation.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TextNode;

// Alias -> the full-name prefix it stands for, or nullopt when it points
// nowhere. Keys compare ordinally.
using PackageRootMap = OrderedMap<std::string, std::optional<std::string>>;

// Names gathered once each, where "once" also ignores letter case.
class UniquePathCollector {
public:
    const std::vector<std::string>& Paths() const noexcept { return paths_; }
    std::vector<std::string> TakePaths() { return std::move(paths_); }

private:
    friend class ContentPathRules;
    std::set<std::string, std::less<>> exact_;
    std::set<std::string, std::less<>> folded_;
    std::vector<std::string> paths_;
};

class ContentPathRules {
public:
    // The start of every full content name.
    static constexpr std::string_view PackageRoot = "^Packages/";
    // The key, in the Packages section, of the alias declarations.
    static constexpr std::string_view PackageRootsKey = "PackageRoots";
    // An alias key starting with this names a folder: "./art" is PackageRoot
    // + "art".
    static constexpr std::string_view FolderMarker = "./";
    // Two segment and entry names that would leave or repeat a folder.
    static constexpr std::string_view ReservedNames[2] = {".", ".."};
    // Characters no entry name may hold.
    static constexpr std::string_view ForbiddenEntryCharacters = "/\\:|*";

    // An include path: not empty, not starting with '/', without '\', NUL,
    // '|', control characters, empty or reserved segments, and without ':'
    // in its first segment. Returns the path unchanged.
    static std::string ValidateManifestPath(std::string_view path, const TextLocation& location);
    // A relative path of the owned-file list: the shape rules of include
    // paths, Unicode normalisation form C, no control characters and only
    // safe segments.
    static void ValidateRelativePath(std::string_view path);
    // "path" -> PackageRoot + id + "/path"; "alias|path" -> the alias's
    // prefix + "/path". Names that are empty, start with '~', have more than
    // one '|' or start with '|', or use an alias that points nowhere are
    // refused.
    static std::string ResolvePackagePath(std::string_view name, std::string_view packageId,
                                          const PackageRootMap& roots);
    // Not empty, not reserved, no forbidden and no control characters.
    static bool IsSafeEntryName(std::string_view name);
    // A path segment an include path may not have: empty (from "a//b" or a
    // trailing '/') or one of ReservedNames.
    static bool IsEmptyOrReservedSegment(std::string_view segment) noexcept;
    // A segment of a relative path that IsSafeEntryName refuses.
    static bool IsUnsafeSegment(std::string_view segment) { return !IsSafeEntryName(segment); }
    // The text without leading and trailing white space.
    static std::string Trim(std::string_view text);
    // The comma-separated parts of the text, each trimmed; an empty part
    // stays an empty text ("a, ,b" gives "a", "", "b").
    static std::vector<std::string> SplitCommaList(std::string_view text);
    // The aliases of the PackageRootsKey entry of a Packages section node.
    static PackageRootMap ReadPackageRootMap(const TextNode& packagesNode);
    // Adds a valid name that the collector does not hold yet, even in other
    // letter case; a repeat is refused and the collector stays as it was.
    static void AddUniquePath(std::string_view name, UniquePathCollector& collector);
    // Whether the text is a locale name as the locale lookup spells it.
    static bool IsCanonicalLocale(std::string_view text);
    // Byte order of the UTF-8 texts, a prefix first: negative, 0 or positive.
    static int32_t ManifestOrder(std::string_view a, std::string_view b) noexcept;
    // The names checked, exact repeats dropped, sorted in ManifestOrder. Two
    // names that differ only in letter case are refused.
    static std::vector<std::string> SortedUniqueNames(std::span<const std::string> names);

    // The names sorted in ManifestOrder.
    static void SortInManifestOrder(std::vector<std::string>& names);
};

} // namespace Veltor
