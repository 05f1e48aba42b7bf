/*
 * Sorts content files into kinds by the ending of their names and works out which packages, rows
 * and filter results a content browser shows. The constructor folds the section's extensions into
 * one set per kind plus a joint set, and the later queries read these sets without changing them.
 * Files gathers names with the packages that hold them, Entries turns that table into rows, KeyOf
 * prepares a row's name, and FilterRows tests the prepared names against a mask and a text. Names
 * and extensions go through the same case folding before they are compared.
 */
#include "Veltor.Mods.Common/UI/Media/MediaFileList.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/UI/Media/MediaBrowserSection.h"

#include <functional>
#include <utility>

namespace Veltor::Common {

namespace MediaFileListDetail {

// Both sides have to be folded already. An empty string in the set would end every name, so the
// constructor leaves empty extensions out.
bool EndsWithFolded(std::string_view foldedName, const std::set<std::string>& extensions) {
    for (const std::string& extension : extensions)
        if (foldedName.ends_with(extension)) return true;
    return false;
}

} // namespace MediaFileListDetail

MediaFileList::MediaFileList(const MediaBrowserSection* section) {
    if (section == nullptr) return;
    // The lists stand in the order of the first four Kinds, so one index means the same kind in
    // lists, extensions_ and Kinds. Reordering one of them alone would give files the wrong flag.
    const std::array<const std::vector<std::string>*, 4> lists = {&section->SpriteExtensions, &section->ModelExtensions,
                                                                  &section->SoundExtensions, &section->VideoExtensions};
    for (std::size_t i = 0; i < lists.size(); ++i)
        for (const std::string& extension : *lists[i]) {
            // Folded, so that "ends with, ignoring case" is a plain suffix test.
            std::string folded = FoldCaseInvariant(extension);
            if (folded.empty()) continue;
            extensions_[i].insert(folded);
            all_.insert(std::move(folded));
        }
}

// The whole extension has to equal a listed one, unlike the suffix test of KindAllowed and KeyOf.
// An extension listed under two kinds gets the first of them in Kinds order.
int32_t MediaFileList::KindOfExtension(std::string_view extension) const {
    const std::string folded = FoldCaseInvariant(extension);
    for (std::size_t i = 0; i < extensions_.size(); ++i)
        if (extensions_[i].contains(folded)) return Kinds[i];
    return 0;
}

// Agrees with testing KeyOf's flags against the mask. With mask 15 a name ending in no listed
// extension is refused; with mask 31 it is allowed.
bool MediaFileList::KindAllowed(std::string_view fileName, int32_t mask) const {
    const std::string folded = FoldCaseInvariant(fileName);
    for (std::size_t i = 0; i < extensions_.size(); ++i)
        if ((mask & Kinds[i]) != 0 && MediaFileListDetail::EndsWithFolded(folded, extensions_[i])) return true;
    return (mask & OtherKind) != 0 && !MediaFileListDetail::EndsWithFolded(folded, all_);
}

MediaFileList::RowKey MediaFileList::KeyOf(std::string_view fileName) const {
    RowKey key;
    key.FoldedName = FoldCaseInvariant(fileName);
    // Flags add up: an extension listed for both sprites and videos gives 1 + 8 = 9, and the row
    // shows under either kind.
    for (std::size_t i = 0; i < extensions_.size(); ++i)
        if (MediaFileListDetail::EndsWithFolded(key.FoldedName, extensions_[i])) key.KindFlags |= Kinds[i];
    // A name that ends with an extension of the four kinds is never of the
    // other kind.
    if (key.KindFlags == 0) key.KindFlags = OtherKind;
    return key;
}

void MediaFileList::FilterRows(const std::vector<RowKey>& keys, int32_t mask, std::string_view filter,
                               std::vector<int8_t>& results) {
    const std::string folded = FoldCaseInvariant(filter);
    results.resize(keys.size());
    // Result i belongs to key i. The kind is tested first, so KindHidden says nothing about
    // whether the name would pass the filter.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if ((keys[i].KindFlags & mask) == 0)
            results[i] = KindHidden;
        else
            results[i] = folded.empty() || keys[i].FoldedName.find(folded) != std::string::npos ? Shown : FilteredOut;
    }
}

// A name without an extension yields an empty string here, which all_ never holds. Without a
// section all_ is empty and no package counts as a source.
bool MediaFileList::IsSource(const ContentPackage& package) const {
    for (const std::string& name : package.Contents())
        if (all_.contains(FoldCaseInvariant(LowerExtension(name)))) return true;
    return false;
}

MediaFileList::PackageList MediaFileList::Sources(const ContentFileSystem& files) const {
    PackageList sources;
    for (const std::shared_ptr<ContentPackage>& package : files.MountedPackages())
        if (IsSource(*package)) sources.push_back(package);
    return sources;
}

MediaFileList::FileTable MediaFileList::Files(const ContentFileSystem& files,
                                              const std::shared_ptr<ContentPackage>& selected) {
    FileTable table;
    if (selected != nullptr) {
        for (std::string& name : selected->Contents()) table.Set(std::move(name), PackageList{selected});
        return table;
    }
    for (const std::shared_ptr<ContentPackage>& package : files.MountedPackages())
        for (std::string& name : package->Contents()) {
            // The first package to hold a name creates its entry and later ones join it, which
            // keeps the holders in mount order. The name is moved from only after this lookup.
            if (PackageList* holders = table.Find(name))
                holders->push_back(package);
            else
                table.Set(std::move(name), PackageList{package});
        }
    return table;
}

std::vector<MediaFileList::Entry> MediaFileList::Entries(const FileTable& table,
                                                         std::string_view engineDirectory) const {
    std::vector<Entry> entries;
    for (const auto& [name, holders] : table) {
        const std::string extension = LowerExtension(name);
        if (extension.empty()) continue;
        // A name held by two packages gives two rows, one for each holder.
        for (const std::shared_ptr<ContentPackage>& package : holders) {
            if (package->Name() == engineDirectory && !all_.contains(FoldCaseInvariant(extension))) continue;
            entries.push_back({name, package});
        }
    }
    return entries;
}

// "maps/v1.2/readme" gives nothing, because the dot lies in a directory part; "name." gives
// nothing either, and "a.tar.GZ" gives ".gz".
std::string MediaFileList::LowerExtension(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == last.size()) return {};
    return ToLowerInvariant(last.substr(dot));
}

bool MediaFileList::MatchesFilter(std::string_view fileName, std::string_view filter) {
    if (filter.empty()) return true;
    return FoldCaseInvariant(fileName).find(FoldCaseInvariant(filter)) != std::string::npos;
}

std::string MediaFileList::SourceDisplayName(const ContentFileSystem& files, const ContentPackage& package) {
    if (std::optional<std::string> mounted = files.MountedName(&package)) return *mounted;
    return ShortenedSourceName(package.Name());
}

std::string MediaFileList::ShortenedSourceName(std::string_view name) {
    struct Directory {
        std::string_view Token;
        std::string (*Path)();
    };
    const std::array<Directory, 3> directories = {{{"^SupportDir", &PlatformPaths::DefaultSupportDirectory},
                                                   {"^EngineDir", &PlatformPaths::EngineDirectory},
                                                   {"^BinDir", &PlatformPaths::BinaryDirectory}}};
    std::string shown(name);
    for (const Directory& d : directories) {
        std::string path = d.Path();
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (path.empty() || !shown.starts_with(path)) continue;
        // The match has to end at a directory boundary: "/opt/game" must not replace the start of
        // "/opt/gamedata".
        if (shown.size() != path.size() && shown[path.size()] != '/') continue;
        shown = std::string(d.Token) + shown.substr(path.size());
        break;
    }
    const std::size_t units = Utf16Length(shown);
    if (units <= MaxSourceNameLength) return shown;
    // A name of 20 units skips 5 and keeps 15; with the three dots it is 18 units long, exactly
    // the limit.
    const std::size_t skip = units - SourceNameTail;
    std::string_view head = TruncateToUtf16Length(shown, skip);
    std::size_t at = head.size();
    // A surrogate pair across the cut goes with the cut part.
    if (Utf16Length(head) < skip && at < shown.size()) {
        // Steps over the lead byte and then the UTF-8 continuation bytes, so the tail starts on a
        // whole character and may be one unit shorter.
        ++at;
        while (at < shown.size() && (static_cast<unsigned char>(shown[at]) & 0xC0) == 0x80) ++at;
    }
    return std::string(ShortenedPrefix) + shown.substr(at);
}

} // namespace Veltor::Common
