/*
 * Turns a package's manifest file into lists, maps and nodes. The constructor checks the names,
 * reads the file with its includes put in place, merges the entries into topLevel_ and fills the
 * fields section by section, throwing at the first problem. The flat list of entries serves to
 * find duplicates, the merged dictionary serves the other reads. Declaring locales turns on a
 * duplicate check for files and the list of owned files. Custom sections come later through
 * LoadCustomSections, which needs an object creator, and Dispose ends them.
 */
#include "Veltor.Game/Content/Manifest/ContentManifest.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Manifest/ContentPathRules.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Packages/PackageIdentity.h"
#include "Veltor.Game/Content/Manifest/RegionalVariant.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/StringPool.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace Veltor {

namespace {

constexpr std::string_view ManifestLogChannel = "content";

// Positions in ContentManifest::SectionKeys, so each number must match the place of its key there.
// The static_assert further down ties only MetadataSection to its text. Sections such as 4 to 8
// have no name here and are reached through ListSections.
enum Section : std::size_t {
    IncludeSection = 0,
    MetadataSection = 1,
    PackagesSection = 2,
    PropertiesSection = 3,
    CodeModulesSection = 9,
    LocalisedFilesSection = 15,
    ContextObjectSection = 21,
    DefaultInputModeSection = 22,
    CoveredPackagesSection = 23,
    TypeList24Section = 24,
    TypeList25Section = 25,
    TypeList26Section = 26,
    TypeList28Section = 28,
    Flag29Section = 29,
    Number30Section = 30,
    Number31Section = 31,
    LocalesSection = 32,
};

// The sections read as lists, in reading order; the first 15 are the file
// lists.
constexpr std::array<std::size_t, 16> ListSections = {4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// Also the index in lists_ of the one list not treated as a file list: lists_[0] to lists_[14]
// come from sections 4 to 19 without 9, and lists_[15] comes from section 20.
constexpr std::size_t FileListCount = 15;

std::string_view Key(std::size_t section) { return ContentManifest::SectionKeys[section]; }

// Section 20 is read as a list too but gives false here, which keeps its entries out of the
// duplicate check.
bool IsFileListKey(std::string_view key) {
    for (std::size_t i = 0; i < FileListCount; ++i)
        if (Key(ListSections[i]) == key) return true;
    return false;
}

// An ordinal set and one that ignores letter case, filled together.
class NameSet {
public:
    // False when the name (or a spelling of it in other letter case) is in.
    bool Insert(std::string_view name) {
        std::string folded = ToLowerInvariant(name);
        // Both sets are tested before either changes, so a refused name leaves no trace. After
        // "Icon.png", the name "icon.png" is refused through its folded form.
        if (exact_.contains(name) || folded_.contains(folded)) return false;
        exact_.emplace(name);
        folded_.insert(std::move(folded));
        return true;
    }

private:
    std::set<std::string, std::less<>> exact_;
    std::set<std::string, std::less<>> folded_;
};

// Keeps a missing value (nullopt) apart from an empty one for the field parser. The result is only
// a view, so use it while the node lives.
std::optional<std::string_view> ValueView(const TextNode& node) {
    if (!node.Value()) return std::nullopt;
    return node.Value().View();
}

} // namespace

ContentManifest::ContentManifest(std::string id, std::shared_ptr<ContentPackage> package, std::string manifestFile)
    : kindText_(RegionalVariant::GeneralVariant) {
    // The two names are validated before the package is tested, so a bad id is reported even when
    // the package is null as well.
    id_ = ValidatePackageId(std::move(id));
    manifestFile_ = ValidatePackageName(std::move(manifestFile));
    if (package == nullptr) throw ArgumentNullError("package");
    package_ = std::move(package);
    std::vector<TextEntry> merged = ReadWithIncludes();
    // The flat list is still needed after this merge: ReadSections searches it for repeated
    // entries, which the dictionary with its unique keys can no longer show.
    std::vector<TextEntry> resolved = MergeTextNodeLists({&merged});
    topLevel_ = TextNode(SharedText(), std::move(resolved)).ToDictionary();
    ReadSections(merged);
}

// An exception that left the destructor would end the program, so a section's error is logged
// instead. A caller who wants to receive the error calls Dispose first; the call here then does
// nothing.
ContentManifest::~ContentManifest() {
    try {
        Dispose();
    } catch (const std::exception& error) {
        WriteLogError(ManifestLogChannel, error);
    }
}

// Returns the manifest's entries in file order, with each include replaced by the entries of the
// file it names: a, include x, b becomes a, the entries of x, b. Includes go one level deep, so
// they cannot form a cycle; a manifest that includes itself fails by the same rule, as it contains
// an include entry.
std::vector<TextEntry> ContentManifest::ReadWithIncludes() {
    // One pool for the manifest and its includes: their keys repeat.
    StringPool pool;
    std::string packageName = package_->Name();
    // Takes the stream over, so it is destroyed as soon as its file is parsed. The pool is shared
    // by reference, which ties this lambda to the current call.
    auto parse = [&](std::string_view file, std::unique_ptr<Stream> stream) {
        return ParseTextStream(*stream, fmt::format("{}{}{}", packageName, NameSeparator, file), true, &pool);
    };
    std::unique_ptr<Stream> stream = package_->GetStream(manifestFile_);
    if (stream == nullptr)
        throw ContentError(
            fmt::format("{}{}{}: the manifest file is missing.", packageName, NameSeparator, manifestFile_));
    std::vector<TextEntry> top = parse(manifestFile_, std::move(stream));

    std::vector<TextEntry> merged;
    NameSet includes;
    for (const TextEntry& entry : top) {
        if (entry.Key().View() != Key(IncludeSection)) {
            merged.push_back(entry);
            continue;
        }
        std::string where = entry.Location().ToString();
        if (!entry.Node().Children().empty())
            throw ContentError(fmt::format("{}: an include names one file and has no entries below it.", where));
        std::string path = ContentPathRules::ValidateManifestPath(entry.Node().Value().View(), entry.Location());
        if (!includes.Insert(path))
            throw ContentError(
                fmt::format("{}: the file '{}' is included twice (letter case is ignored).", where, path));
        std::unique_ptr<Stream> included = package_->GetStream(path);
        if (included == nullptr)
            throw ContentError(fmt::format("{}: the included file '{}' is not in the package.", where, path));
        std::vector<TextEntry> entries = parse(path, std::move(included));
        for (const TextEntry& inner : entries)
            if (inner.Key().View() == Key(IncludeSection))
                throw ContentError(fmt::format("{}{}{}: an included file cannot include further files.", packageName,
                                               NameSeparator, path));
        // This moves the path away, so it has to come after the last message that uses it.
        // CollectOwnedFiles later needs the recorded paths.
        includedFiles_.push_back(std::move(path));
        merged.insert(merged.end(), entries.begin(), entries.end());
    }
    return merged;
}

// The order of the steps matters. CollectOwnedFiles reads packagesNode_, the file lists and
// locales_, and ReadPackageIds looks at locales_ too, so all of these must be filled before.
void ContentManifest::ReadSections(const std::vector<TextEntry>& merged) {
    for (const TextEntry& entry : merged)
        if (IsForbiddenKey(entry))
            throw ContentError(fmt::format("{}: the manifest {}{}{} may not have a '{}' entry.",
                                           entry.Location().ToString(), package_->Name(), NameSeparator, manifestFile_,
                                           ForbiddenKey));
    // Searches the unmerged entries so that a second name section is noticed. The section is
    // optional; without it metadata_ keeps its initial state.
    if (const TextEntry* names = ReadNameSection(merged))
        TypedObjectLoader::LoadFieldsFromTextNode(metadata_, names->Node());
    properties_ = ReadManifestMap(topLevel_, Key(PropertiesSection));
    const TextNode* packages = topLevel_.Find(Key(PackagesSection));
    if (packages == nullptr)
        throw InvalidDataError(fmt::format("The manifest has no '{}' section.", Key(PackagesSection)));
    // The section must exist but may be empty: only a missing node throws above.
    packagesNode_ = *packages;
    for (std::size_t i = 0; i < FileListCount; ++i) lists_[i] = ReadManifestList(topLevel_, Key(ListSections[i]));
    ReadLocales();
    // A manifest without locales skips both steps, so a file may then be listed twice and
    // ownedFiles_ is not filled.
    if (!locales_.empty()) {
        CheckFileListsDisjoint(merged);
        CollectOwnedFiles();
    }
    // Index 15, the list of section 20, takes no part in the duplicate check or the owned files.
    lists_[FileListCount] = ReadManifestList(topLevel_, Key(ListSections[FileListCount]));
    const TextNode* contextObject = topLevel_.Find(Key(ContextObjectSection));
    if (contextObject == nullptr)
        throw InvalidDataError(fmt::format("The manifest has no '{}' section.", Key(ContextObjectSection)));
    contextObjectNode_ = *contextObject;
    ReadPackageIds();
    // A section that is present but has no value is treated like an absent one and leaves the
    // field as it was.
    if (const TextNode* node = topLevel_.Find(Key(DefaultInputModeSection)); node != nullptr && node->Value())
        defaultInputMode_ = std::string(node->Value().View());
    ReadInlineSections();
}

// Fills locales_ from the child keys of the section. An absent or empty section leaves the list
// empty, which ReadSections and ReadPackageIds take as the sign that the locale rules do not
// apply.
void ContentManifest::ReadLocales() {
    const TextNode* node = topLevel_.Find(Key(LocalesSection));
    if (node == nullptr) return;
    NameSet seen;
    for (const TextEntry& child : node->Children()) {
        std::string_view locale = child.Key().View();
        bool canonical = false;
        try {
            canonical = ContentPathRules::IsCanonicalLocale(locale);
        } catch (const ArgumentError&) {
            // Not a locale name at all: reported below like any other bad name.
        }
        // A name that is not canonical is refused before it reaches the set, so the set holds
        // accepted locales only.
        if (!canonical || !seen.Insert(locale))
            throw ContentError(fmt::format("{}: '{}' is not a locale name as the locale lookup spells it, or is "
                                           "declared twice.",
                                           child.Location().ToString(), locale));
        locales_.emplace_back(locale);
    }
    // Sorted after the loop, so errors are still reported in the order in which the manifest
    // declares the locales.
    ContentPathRules::SortInManifestOrder(locales_);
}

void ContentManifest::CheckFileListsDisjoint(const std::vector<TextEntry>& merged) const {
    // The unmerged entries: a file listed in the manifest and again in an
    // include counts twice as well.
    NameSet seen;
    // One set spans all file lists: a name in section 4 and again in section 10 is refused, even
    // if only the letter case differs. Names are compared as written here, whereas
    // CollectOwnedFiles works on resolved paths.
    for (const TextEntry& entry : merged) {
        if (!IsFileListKey(entry.Key().View())) continue;
        for (const TextEntry& child : entry.Node().Children())
            if (!seen.Insert(child.Key().View()))
                throw ContentError(fmt::format("{}: the file '{}' is listed more than once in the file lists.",
                                               child.Location().ToString(), child.Key().View()));
    }
}

// Gathers the paths that belong to this manifest: the manifest file, its includes, each listed
// file and, for localised files, one more path for each locale. All of them go through the same
// collector, so a clash between, say, an include and a listed file meets the same uniqueness rule.
void ContentManifest::CollectOwnedFiles() {
    PackageRootMap roots = ContentPathRules::ReadPackageRootMap(packagesNode_);
    UniquePathCollector collector;
    std::string ownPrefix = fmt::format("{}{}/", ContentPathRules::PackageRoot, id_);
    ContentPathRules::AddUniquePath(ownPrefix + manifestFile_, collector);
    for (const std::string& include : includedFiles_) ContentPathRules::AddUniquePath(ownPrefix + include, collector);
    for (std::size_t i = 0; i < FileListCount; ++i) {
        // Only section 15 gets copies for the locales; files of the other lists are added once.
        bool localised = ListSections[i] == LocalisedFilesSection;
        for (const std::string& name : lists_[i]) {
            std::string resolved = ContentPathRules::ResolvePackagePath(name, id_, roots);
            ContentPathRules::AddUniquePath(resolved, collector);
            if (!localised) continue;
            std::size_t slash = resolved.rfind('/');
            for (const std::string& locale : locales_) {
                std::string copy = resolved;
                // Puts the locale in as the last folder: with the locale "de", "root/ui/text.txt"
                // becomes "root/ui/de/text.txt". If the path had no slash, npos + 1 would wrap to
                // 0 and the locale would go in front.
                copy.insert(slash + 1, locale + "/");
                ContentPathRules::AddUniquePath(copy, collector);
            }
        }
    }
    ownedFiles_ = collector.TakePaths();
    ContentPathRules::SortInManifestOrder(ownedFiles_);
}

void ContentManifest::ReadPackageIds() {
    // The manifest's own id always comes first, and the removal of repeats below keeps this first
    // occurrence.
    packageIds_.push_back(id_);
    if (const TextNode* node = topLevel_.Find(Key(CoveredPackagesSection))) {
        // An empty part ("q,,r", a trailing comma, no value at all) names no
        // package; kept, it would match content without a package id.
        for (std::string& id : ContentPathRules::SplitCommaList(node->Value().View()))
            if (!id.empty()) packageIds_.push_back(std::move(id));
    }
    // Repeats are dropped only when no locales are declared. The own id "a" with the value "b,a,b"
    // first gives a, b, a, b and then a, b; the comparison is exact, so "A" would stay beside "a".
    // With locales the repeats remain.
    if (locales_.empty()) {
        std::set<std::string, std::less<>> seen;
        std::erase_if(packageIds_, [&](const std::string& packageId) { return !seen.insert(packageId).second; });
    }
}

// Reads the sections whose content is the value text itself, not the child entries. An absent
// section leaves its field at the initial value; one that is present without a value hands nullopt
// to the parser.
void ContentManifest::ReadInlineSections() {
    auto list = [&](std::size_t section, std::vector<std::string>& target) {
        if (const TextNode* node = topLevel_.Find(Key(section)))
            target = TypedObjectLoader::ParseFieldValueAs<std::vector<std::string>>(Key(section), ValueView(*node));
    };
    list(CodeModulesSection, codeModules_);
    list(TypeList28Section, typeList28_);
    list(TypeList24Section, typeList24_);
    list(TypeList25Section, typeList25_);
    list(TypeList26Section, typeList26_);
    if (const TextNode* node = topLevel_.Find(Key(Flag29Section)))
        flag29_ = TypedObjectLoader::ParseFieldValueAs<bool>(Key(Flag29Section), ValueView(*node));
    if (const TextNode* node = topLevel_.Find(Key(Number30Section)))
        number30_ = TypedObjectLoader::ParseFieldValueAs<int32_t>(Key(Number30Section), ValueView(*node));
    if (const TextNode* node = topLevel_.Find(Key(Number31Section)))
        number31_ = TypedObjectLoader::ParseFieldValueAs<int32_t>(Key(Number31Section), ValueView(*node));
}

// Collects the keys of a section's children in their order and ignores their values. An absent
// section gives the same empty list as an empty one, and children without a key are skipped.
std::vector<std::string> ContentManifest::ReadManifestList(const OrderedMap<std::string, TextNode>& topLevel,
                                                           std::string_view key) {
    std::vector<std::string> result;
    if (const TextNode* node = topLevel.Find(key)) {
        result.reserve(node->Children().size());
        for (const TextEntry& child : node->Children())
            if (child.Key()) result.push_back(KeyOf(child));
    }
    return result;
}

// Unlike ReadManifestList this keeps the values too; a key without a value maps to nullopt, not to
// an empty string.
OrderedMap<std::string, std::optional<std::string>>
ContentManifest::ReadManifestMap(const OrderedMap<std::string, TextNode>& topLevel, std::string_view key) {
    const TextNode* node = topLevel.Find(key);
    if (node == nullptr) return {};
    return node->ToDictionary([](const TextNode& child) { return ValueOf(child); });
}

// An entry may have no key, so that is tested before the text is compared.
bool ContentManifest::IsForbiddenKey(const TextEntry& entry) noexcept {
    return entry.Key() && entry.Key().View() == ForbiddenKey;
}

// ReadNameSection matches NameSectionKey, while LoadCustomSections skips the keys in SectionKeys.
// If the two spellings differed, the name section would be taken for a custom section.
static_assert(ContentManifest::NameSectionKey == ContentManifest::SectionKeys[MetadataSection]);

bool ContentManifest::IsNameSectionKey(const TextEntry& entry) noexcept {
    return entry.Key() && entry.Key().View() == NameSectionKey;
}

// A missing key and an empty key both become an empty string; callers that need the difference
// test the key first, as ReadManifestList does.
std::string ContentManifest::KeyOf(const TextEntry& entry) {
    return entry.Key() ? std::string(entry.Key().View()) : std::string();
}

// Copies the text, so the result does not depend on the node, and keeps a missing value apart from
// an empty one.
std::optional<std::string> ContentManifest::ValueOf(const TextNode& node) {
    if (!node.Value()) return std::nullopt;
    return std::string(node.Value().View());
}

// Returns a pointer into the given vector, or null when there is no such section, so it is valid
// only while that vector lives unchanged. The loop goes on after a match in order to find a second
// one.
const TextEntry* ContentManifest::ReadNameSection(const std::vector<TextEntry>& entries) {
    const TextEntry* found = nullptr;
    for (const TextEntry& entry : entries) {
        if (!IsNameSectionKey(entry)) continue;
        if (found != nullptr)
            throw ContentError(fmt::format("{}: the manifest has a second '{}' section.", entry.Location().ToString(),
                                           NameSectionKey));
        found = &entry;
    }
    return found;
}

// Makes one object for each top-level section whose key is not in SectionKeys, taking the key as
// the class name. A key without a matching class throws, so a misspelt standard section is
// reported here too.
void ContentManifest::LoadCustomSections(ObjectCreator& creator) {
    for (const auto& [key, node] : topLevel_) {
        if (std::find(SectionKeys.begin(), SectionKeys.end(), key) != SectionKeys.end()) continue;
        const TypeInfo* type = creator.FindType(key);
        if (type == nullptr || !type->Is(ContentSection::StaticType()))
            throw InvalidDataError(fmt::format("{}: the manifest section '{}' names no content section class of "
                                               "the code modules.",
                                               manifestFile_.empty() ? std::string("manifest") : manifestFile_, key));
        customSections_.Add(CreateSection(*type, &node, &creator));
    }
    // Set after the last section, so a throw in the loop leaves the flag untouched.
    customSectionsLoaded_ = true;
}

// Chooses one of three ways: without a node the class's default object, with a node constructor an
// object made from the node, otherwise an object made by name whose fields are then loaded from
// the node. The creator is used only in the third case and may be null in the other two.
std::shared_ptr<ContentSection> ContentManifest::CreateSection(const TypeInfo& type, const TextNode* node,
                                                               ObjectCreator* creator) {
    std::unique_ptr<Object> made;
    if (node == nullptr) {
        made = ObjectCreator::CreateDefault(type);
    } else if (type.HasNodeConstructor()) {
        made = ObjectCreator::CreateFromNode(type, *node);
    } else {
        made = creator->CreateObject<ContentSection>(type.Name());
        if (made == nullptr) // the missing-type handler took the name
            throw InvalidDataError(
                fmt::format("The manifest section '{}' names no class of the code modules.", type.Name()));
        TypedObjectLoader::LoadFieldsFromTextNode(*made, *node);
    }
    // The cast comes while made still owns the object, so the throw below destroys it.
    ContentSection* section = TypeCast<ContentSection>(made.get());
    if (section == nullptr)
        throw InvalidCastError(fmt::format("'{}' is not a content section class.", made->Type().Name()));
    // Ownership is given up only now that the cast has succeeded. The shared_ptr takes the object
    // at once and deletes it itself if its own allocation fails.
    made.release();
    return std::shared_ptr<ContentSection>(section);
}

// Does not return: it reports both the actual class of the section and the one asked for.
void ContentManifest::ThrowNotA(const ContentSection& section, const TypeInfo& wanted) {
    throw InvalidCastError(
        fmt::format("The section object of class '{}' is not a '{}'.", section.Type().Name(), wanted.Name()));
}

void ContentManifest::Dispose() {
    // The exchange lets only the first call through; later calls return at once, even if the first
    // one ended with an exception.
    if (disposed_.exchange(1) != 0) return;
    std::exception_ptr first;
    for (const std::shared_ptr<Object>& item : customSections_.Items()) {
        try {
            if (auto* section = TypeCast<ContentSection>(item.get())) section->Dispose();
        } catch (...) {
            // One failing section must not keep the rest from being disposed. If the second and
            // third of three sections throw, all three are still tried and the second's error is
            // the one kept.
            if (!first) first = std::current_exception();
        }
    }
    // Rethrown after the loop, when every section has had its turn; the destructor catches and
    // logs it.
    if (first) std::rethrow_exception(first);
}

} // namespace Veltor
