/*
 * Checks the file names, include paths, aliases and locale names a content package uses, and turns
 * package file names into full content names. The path checks apply one test to the whole text and
 * then walk its '/'-separated segments; a broken rule ends in a ContentError quoting the name.
 * ReadPackageRootMap builds the alias map that ResolvePackagePath looks aliases up in, so the map
 * has to be read before any "alias|path" name is resolved. Nothing is kept between calls: the list
 * of names already seen lives in the collector the caller passes to AddUniquePath.
 */
#include "Veltor.Game/Content/Manifest/ContentPathRules.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/LocaleName.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

// The length is given because the literal holds a NUL: built from the bare pointer, the view would
// end after the backslash and '|' would go unchecked.
constexpr std::string_view PathShapeCharacters = std::string_view("\\\0|", 3);

// False for ill-formed UTF-8 as well: such a name cannot be a file name.
bool HasNoControlCharacters(std::string_view text) {
    std::u32string codePoints;
    if (!TryDecodeCodePoints(text, codePoints)) return false;
    return std::none_of(codePoints.begin(), codePoints.end(), &IsControlCodePoint);
}

// Compares the whole name byte for byte, so a name that merely contains a reserved one is not
// matched.
bool IsReserved(std::string_view name) noexcept {
    return std::find(std::begin(ContentPathRules::ReservedNames), std::end(ContentPathRules::ReservedNames), name) !=
           std::end(ContentPathRules::ReservedNames);
}

// Non-empty, relative, and free of the characters that would make it a
// Windows path, a C string or a package-qualified name.
bool HasPathShape(std::string_view path) noexcept {
    // The empty test has to come first: front() is undefined on an empty view.
    return !path.empty() && path.front() != '/' && path.find_first_of(PathShapeCharacters) == std::string_view::npos;
}

// Calls visit for the segments from left to right until it returns false. Empty segments are
// passed on too, which is how doubled and trailing slashes get noticed: "a//b" gives "a", "", "b",
// and "a/" gives "a", "".
template <class Visit>
void ForEachSegment(std::string_view path, Visit visit) {
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        if (!visit(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
            return;
        if (slash == std::string_view::npos) return;
        start = slash + 1;
    }
}

bool AllSegmentsSafe(std::string_view path) {
    bool safe = true;
    ForEachSegment(path, [&](std::string_view segment) {
        // Plain assignment is enough, since returning false ends the walk and no later segment can
        // overwrite the result.
        safe = !ContentPathRules::IsUnsafeSegment(segment);
        return safe;
    });
    return safe;
}

// Shape and segments: what the "not a relative path" messages cover.
bool IsRelativePathShape(std::string_view path) { return HasPathShape(path) && AllSegmentsSafe(path); }

[[noreturn]] void ThrowNotRelative(std::string_view path) {
    throw ContentError(fmt::format("The file name '{}' is not a relative path inside a package: it must not be empty, "
                                   "start with '/', hold '\\', '|', '*' or ':', or have empty, '.' or '..' parts.",
                                   path));
}

[[noreturn]] void ThrowNotNormalized(std::string_view path) {
    throw ContentError(fmt::format("The file name '{}' is not in Unicode normalisation form C.", path));
}

[[noreturn]] void ThrowNameRepeated(std::string_view name) {
    throw ContentError(fmt::format("The file name '{}' is listed more than once (letter case is ignored).", name));
}

} // namespace

// Returns the path unchanged. Looser than ValidateRelativePath: segments need only be non-empty
// and not reserved, and ':' is refused in the first one alone, so "c:/x.yaml" fails here while
// "a/b:c.yaml" passes.
std::string ContentPathRules::ValidateManifestPath(std::string_view path, const TextLocation& location) {
    // Throws on every call, so the checks below carry on only while the path is still good.
    auto fail = [&](std::string_view why) {
        throw ContentError(fmt::format("{}: the include path '{}' {}", location.ToString(), path, why));
    };
    constexpr std::string_view notRelative =
        "is not a relative path inside the package: it must not be empty, start with '/', hold '\\', '|' or NUL, "
        "or have empty, '.' or '..' parts.";
    if (!HasPathShape(path)) fail(notRelative);
    if (!HasNoControlCharacters(path)) fail("holds a control character.");
    std::size_t segmentIndex = 0;
    ForEachSegment(path, [&](std::string_view segment) {
        if (IsEmptyOrReservedSegment(segment)) fail(notRelative);
        // A drive letter or a URL scheme would leave the package.
        if (segmentIndex++ == 0 && segment.find(':') != std::string_view::npos)
            fail("must not hold ':' in its first part.");
        return true;
    });
    return std::string(path);
}

// The checks run from the whole text down to the segments, and the first one that fails decides
// the message.
void ContentPathRules::ValidateRelativePath(std::string_view path) {
    if (!HasPathShape(path)) ThrowNotRelative(path);
    // The result is an optional that is empty for ill-formed UTF-8; comparing with true refuses
    // that case along with text in another form.
    if (IsNormalizationFormC(path) != true) ThrowNotNormalized(path);
    if (!HasNoControlCharacters(path))
        throw ContentError(fmt::format("The file name '{}' holds a control character.", path));
    if (!AllSegmentsSafe(path)) ThrowNotRelative(path);
}

// A plain name belongs to packageId: "x/y.txt" in package "tesk" becomes PackageRoot followed by
// "tesk/x/y.txt". With "core|x.txt" packageId is ignored and the result is the target of "core"
// followed by "/x.txt".
std::string ContentPathRules::ResolvePackagePath(std::string_view name, std::string_view packageId,
                                                 const PackageRootMap& roots) {
    if (name.empty() || name.front() == '~')
        throw ContentError(fmt::format("'{}' cannot name a file of a package: file names must not be empty or start "
                                       "with '~'.",
                                       name));
    std::size_t bar = name.find('|');
    if (bar == std::string_view::npos) {
        ValidateRelativePath(name);
        return fmt::format("{}{}/{}", PackageRoot, packageId, name);
    }
    // Refuses "|x" and "a|b|c". "a|" gets past this test and fails below, where the path is found
    // to be empty.
    if (bar == 0 || name.find('|', bar + 1) != std::string_view::npos)
        throw ContentError(
            fmt::format("The file name '{}' must be a path, or one package alias, '|' and a path.", name));
    std::string_view alias = name.substr(0, bar);
    std::string_view rest = name.substr(bar + 1);
    // Null means the alias is unknown or not a valid name; an entry without a value means it was
    // declared but points to no package. Both end in the same error.
    const std::optional<std::string>* target = IsSafeEntryName(alias) ? roots.Find(alias) : nullptr;
    if (target == nullptr || !target->has_value())
        throw ContentError(fmt::format("The package alias '{}' is not declared, or points to no package.", alias));
    ValidateRelativePath(rest);
    return fmt::format("{}/{}", **target, rest);
}

bool ContentPathRules::IsEmptyOrReservedSegment(std::string_view segment) noexcept {
    return segment.empty() || IsReserved(segment);
}

std::string ContentPathRules::Trim(std::string_view text) { return std::string(TrimWhiteSpace(text)); }

// Empty parts are kept, so the result has one more element than the text has commas: "a,,b" gives
// "a", "", "b", and an empty text gives one empty string.
std::vector<std::string> ContentPathRules::SplitCommaList(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        parts.push_back(
            Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

bool ContentPathRules::IsSafeEntryName(std::string_view name) {
    if (name.empty() || IsReserved(name)) return false;
    if (name.find_first_of(ForbiddenEntryCharacters) != std::string_view::npos) return false;
    return HasNoControlCharacters(name);
}

// In each child of the roots entry the value is the alias and the key says where it points:
// "$Core: core" maps "core" to PackageRoot followed by "Core". Without a roots entry the map is
// empty.
PackageRootMap ContentPathRules::ReadPackageRootMap(const TextNode& packagesNode) {
    const TextEntry* rootsEntry = nullptr;
    for (const TextEntry& child : packagesNode.Children()) {
        if (child.Key().View() != PackageRootsKey) continue;
        if (rootsEntry != nullptr)
            throw ContentError(fmt::format("{}: the packages section may declare '{}' only once.",
                                           child.Location().ToString(), PackageRootsKey));
        rootsEntry = &child;
    }
    PackageRootMap roots;
    if (rootsEntry == nullptr) return roots;
    // Holds lower-case aliases for the duplicate test only, so "Core" and "core" clash; the map
    // itself gets the alias as written.
    std::set<std::string, std::less<>> folded;
    for (const TextEntry& child : rootsEntry->Node().Children()) {
        std::string_view alias = child.Node().Value().View();
        // Skipped before the duplicate test, so any number of entries may go without an alias.
        if (alias.empty()) continue;
        if (!IsSafeEntryName(alias) || !folded.insert(ToLowerInvariant(alias)).second)
            throw ContentError(fmt::format("The package alias '{}' is not a valid name or is declared twice "
                                           "(letter case is ignored).",
                                           alias));
        std::string_view key = child.Key().View();
        std::optional<std::string> target;
        // A key that fits neither form leaves the target empty. The alias is added all the same:
        // it still counts as declared, and ResolvePackagePath refuses it on use.
        if (key.size() > 1 && key.front() == '$' && IsSafeEntryName(key.substr(1)))
            target = fmt::format("{}{}", PackageRoot, key.substr(1));
        else if (key.starts_with(FolderMarker) && IsSafeEntryName(key.substr(FolderMarker.size())))
            target = fmt::format("{}{}", PackageRoot, key.substr(FolderMarker.size()));
        roots.Add(std::string(alias), std::move(target));
    }
    return roots;
}

// An exact repeat is an error here, unlike in SortedUniqueNames. Validation and the repeat test
// come before the first insertion, so a refused name leaves the collector as it was; paths_ keeps
// the order of the calls.
void ContentPathRules::AddUniquePath(std::string_view name, UniquePathCollector& collector) {
    ValidateRelativePath(name);
    std::string folded = ToLowerInvariant(name);
    if (collector.exact_.contains(name) || collector.folded_.contains(folded)) ThrowNameRepeated(name);
    collector.exact_.emplace(name);
    collector.folded_.insert(std::move(folded));
    collector.paths_.emplace_back(name);
}

// True only when the lookup gives the text back unchanged, so a spelling that it maps to another
// one is refused.
bool ContentPathRules::IsCanonicalLocale(std::string_view text) {
    if (text.empty() || text.find('\0') != std::string_view::npos) return false;
    return LookupLocaleName(text) == text;
}

// Only the sign of the result matters: "Z" against "a" gives 90 - 97 = -7. When one name is the
// start of the other, the shorter comes first.
int32_t ContentPathRules::ManifestOrder(std::string_view a, std::string_view b) noexcept {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and sort before ASCII without
        // this cast.
        auto x = static_cast<uint8_t>(a[i]);
        auto y = static_cast<uint8_t>(b[i]);
        if (x != y) return int32_t{x} - int32_t{y};
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void ContentPathRules::SortInManifestOrder(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return ManifestOrder(a, b) < 0; });
}

// Exact repeats are dropped silently, but names differing only in letter case throw: "a.txt",
// "a.txt", "b.txt" gives two names, while "A.txt", "a.txt" fails.
std::vector<std::string> ContentPathRules::SortedUniqueNames(std::span<const std::string> names) {
    std::set<std::string, std::less<>> exact;
    std::set<std::string, std::less<>> folded;
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        if (!IsRelativePathShape(name)) ThrowNotRelative(name);
        std::optional<bool> normalized = IsNormalizationFormC(name);
        // Has to precede the dereference below, as the optional has no value for ill-formed text.
        if (!normalized) throw ContentError(fmt::format("The file name '{}' is not valid UTF-8 text.", name));
        if (!*normalized) ThrowNotNormalized(name);
        if (!exact.insert(name).second) continue;
        // Only a different spelling can get here: exact repeats were dropped.
        if (!folded.insert(ToLowerInvariant(name)).second) ThrowNameRepeated(name);
        kept.push_back(name);
    }
    SortInManifestOrder(kept);
    return kept;
}

} // namespace Veltor
