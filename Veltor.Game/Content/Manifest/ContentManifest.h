#pragma once

// The manifest of one content package: a data-tree file that lists what the
// package holds and how it is loaded. It is read once, when it is made: its
// Include entries pull in further files of the package (which may not
// include others), everything is merged into one set of top-level sections,
// and the 33 sections the engine knows (SectionKeys) are read into the
// typed members below. Every other top-level section is a custom section:
// LoadCustomSections turns it into an object of the ContentSection class of
// the same name through the object creator.
//
//     Packages: Default              # required; aliases for other packages
//     ContextObject: TeskRules        # required
//     Metadata:
//         Title: tesk-title
//     Include: more-sections.yaml
//     FileList04:
//         rules/units.yaml
//     CodeModules: Veltor.Mods.Tesk.so
//     Locales:
//         de
//         en
//
// File names in the file lists are paths inside the package or
// "alias|path" (see ContentPathRules). When the manifest declares locales,
// no file may be listed twice across the file lists, and OwnedFiles lists
// every file the manifest names as a full content name, the localised
// files once per locale (x/y.txt -> x/<locale>/y.txt).

#include "Veltor.Game/Content/Manifest/ContentSection.h"
#include "Veltor.Game/Content/Manifest/KeyedTextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentPackage;
class ObjectCreator;

class ContentManifest {
public:
    // The manifest file every installed package has at its root.
    static constexpr std::string_view StandardFileName = "manifest.yaml";
    // Joins the package name and a file name in parse names and messages.
    static constexpr std::string_view NameSeparator = "|";

    // The section keys, in section order.
    static constexpr std::array<std::string_view, 33> SectionKeys = {
        "Include",       "Metadata",         "Packages",        "Properties",  "FileList04", "FileList05", "FileList06",
        "FileList07",    "FileList08",       "CodeModules",     "LayoutFiles", "FileList11", "FileList12", "FileList13",
        "FileList14",    "LocalisedFiles",   "FileList16",      "FileList17",  "FileList18", "FileList19", "NameList20",
        "ContextObject", "DefaultInputMode", "CoveredPackages", "TypeList24",  "TypeList25", "TypeList26", "Reserved27",
        "TypeList28",    "Flag29",           "Number30",        "Number31",    "Locales",
    };
    // A top-level key no manifest may have: a manifest is read whole and
    // has nothing to inherit from.
    static constexpr std::string_view ForbiddenKey = "Inherits";
    // The section that names the package (its title and version); at most
    // one per manifest, includes counted.
    static constexpr std::string_view NameSectionKey = "Metadata";
    static constexpr int32_t DefaultNumber30 = 512;
    static constexpr int32_t DefaultNumber31 = 512;

    // Reads the manifest file of the package. The id must pass
    // ValidatePackageId and the file name ValidatePackageName (their
    // ArgumentErrors); ArgumentNullError for a null package. Bad content is
    // a ContentError naming the file, path or location, a missing Packages
    // or ContextObject section an InvalidDataError.
    ContentManifest(std::string id, std::shared_ptr<ContentPackage> package, std::string manifestFile);
    // Disposes the custom sections when Dispose has not run (errors are
    // logged). The package is not disposed.
    ~ContentManifest();
    ContentManifest(const ContentManifest&) = delete;
    ContentManifest& operator=(const ContentManifest&) = delete;

    const std::string& Id() const noexcept { return id_; }
    const std::shared_ptr<ContentPackage>& Package() const noexcept { return package_; }
    const std::string& ManifestFile() const noexcept { return manifestFile_; }
    // The include paths, in the order they were read.
    const std::vector<std::string>& IncludedFiles() const noexcept { return includedFiles_; }
    // The declared locales, in ManifestOrder.
    const std::vector<std::string>& Locales() const noexcept { return locales_; }
    // Every file the manifest names, as full content names in ManifestOrder;
    // empty unless locales are declared.
    const std::vector<std::string>& OwnedFiles() const noexcept { return ownedFiles_; }
    // The Metadata section; empty texts when there is none.
    const KeyedTextEntry& Metadata() const noexcept { return metadata_; }

    // The list sections: the child keys of the section, in order.
    const std::vector<std::string>& FileList04() const noexcept { return lists_[0]; }
    const std::vector<std::string>& FileList05() const noexcept { return lists_[1]; }
    const std::vector<std::string>& FileList06() const noexcept { return lists_[2]; }
    const std::vector<std::string>& FileList07() const noexcept { return lists_[3]; }
    const std::vector<std::string>& FileList08() const noexcept { return lists_[4]; }
    // Layout definition files.
    const std::vector<std::string>& LayoutFiles() const noexcept { return lists_[5]; }
    const std::vector<std::string>& FileList11() const noexcept { return lists_[6]; }
    const std::vector<std::string>& FileList12() const noexcept { return lists_[7]; }
    const std::vector<std::string>& FileList13() const noexcept { return lists_[8]; }
    // Key-binding definition files (KeyBindingRegistry).
    const std::vector<std::string>& FileList14() const noexcept { return lists_[9]; }
    // Files with one translated copy per locale.
    const std::vector<std::string>& LocalisedFiles() const noexcept { return lists_[10]; }
    const std::vector<std::string>& FileList16() const noexcept { return lists_[11]; }
    const std::vector<std::string>& FileList17() const noexcept { return lists_[12]; }
    const std::vector<std::string>& FileList18() const noexcept { return lists_[13]; }
    const std::vector<std::string>& FileList19() const noexcept { return lists_[14]; }
    // Names, not files.
    const std::vector<std::string>& NameList20() const noexcept { return lists_[15]; }

    // This package's id, then the ids of the CoveredPackages section.
    const std::vector<std::string>& PackageIds() const noexcept { return packageIds_; }
    // The Properties section: child key -> child value (none when the child
    // has no value).
    const OrderedMap<std::string, std::optional<std::string>>& Properties() const noexcept { return properties_; }
    const TextNode& PackagesNode() const noexcept { return packagesNode_; }
    // Value: the class of the object the content context makes on loading;
    // children: that object's settings.
    const TextNode& ContextObjectNode() const noexcept { return contextObjectNode_; }
    const std::optional<std::string>& DefaultInputMode() const noexcept { return defaultInputMode_; }
    // The code modules searched for the classes content names (file names,
    // "Veltor.Mods.Tesk.so").
    const std::vector<std::string>& CodeModules() const noexcept { return codeModules_; }
    // Class-name lists of loaders the content context makes.
    const std::vector<std::string>& TypeList24() const noexcept { return typeList24_; }
    const std::vector<std::string>& TypeList25() const noexcept { return typeList25_; }
    const std::vector<std::string>& TypeList26() const noexcept { return typeList26_; }
    const std::vector<std::string>& TypeList28() const noexcept { return typeList28_; }
    // The content edition of the manifest: always the standard edition.
    std::string_view KindText() const noexcept { return kindText_; }
    // The merged top-level sections by key.
    const OrderedMap<std::string, TextNode>& TopLevel() const noexcept { return topLevel_; }
    bool Flag29() const noexcept { return flag29_; }
    int32_t Number30() const noexcept { return number30_; }
    int32_t Number31() const noexcept { return number31_; }

    // Custom sections.

    // Makes one object per custom section: the class named by the key must
    // be a registered ContentSection (InvalidDataError naming the key
    // otherwise); it is built from the node by its node constructor, or
    // made and filled from the node by the typed-object loader.
    void LoadCustomSections(ObjectCreator& creator);
    bool CustomSectionsLoaded() const noexcept { return customSectionsLoaded_; }
    const TypeIndexedSet& CustomSections() const noexcept { return customSections_; }

    // The custom section that is a T, or null.
    template <class T>
    T* Get() const {
        return customSections_.Get<T>();
    }
    // The custom section that is a T, made with T's default factory and
    // added when there is none. InvalidOperationError before
    // LoadCustomSections.
    template <class T>
    T& GetOrCreate() {
        static_assert(std::is_base_of_v<ContentSection, T>, "GetOrCreate: T must be a ContentSection");
        if (!customSectionsLoaded_)
            throw InvalidOperationError("The custom sections of the manifest are not loaded yet.");
        if (T* found = customSections_.Get<T>()) return *found;
        std::shared_ptr<T> made = Cast<T>(CreateSection(T::StaticType(), nullptr, nullptr));
        customSections_.Add(made);
        return *made;
    }
    // The section named by T's (unqualified) name made into a T as custom
    // sections are, or a default T when there is no such section. It is not
    // added to the custom sections.
    template <class T>
    std::shared_ptr<T> LoadSection(ObjectCreator& creator) const {
        static_assert(std::is_base_of_v<ContentSection, T>, "LoadSection: T must be a ContentSection");
        const TypeInfo& type = T::StaticType();
        return Cast<T>(CreateSection(type, topLevel_.Find(type.Name()), &creator));
    }

    // Disposes every custom section once, in order; later calls do nothing.
    // Every section is disposed even when one fails; the first error is
    // raised afterwards.
    void Dispose();
    bool IsDisposed() const noexcept { return disposed_.load() != 0; }

    // The child keys of a top-level section, in order; empty when missing.
    static std::vector<std::string> ReadManifestList(const OrderedMap<std::string, TextNode>& topLevel,
                                                     std::string_view key);
    // Child key -> child value text (none for a child without a value) of
    // a top-level section; empty when missing. ContentError when a key
    // repeats.
    static OrderedMap<std::string, std::optional<std::string>>
    ReadManifestMap(const OrderedMap<std::string, TextNode>& topLevel, std::string_view key);

    // The small tests and projections the reading above is made of.
    static bool IsForbiddenKey(const TextEntry& entry) noexcept;
    static bool IsNameSectionKey(const TextEntry& entry) noexcept;
    static std::string KeyOf(const TextEntry& entry);
    static std::optional<std::string> ValueOf(const TextNode& node);
    // The one name section of the entries, or null; ContentError naming the
    // second one's location when there are more.
    static const TextEntry* ReadNameSection(const std::vector<TextEntry>& entries);

private:
    std::vector<TextEntry> ReadWithIncludes();
    void ReadSections(const std::vector<TextEntry>& merged);
    void ReadLocales();
    void CheckFileListsDisjoint(const std::vector<TextEntry>& merged) const;
    void CollectOwnedFiles();
    void ReadPackageIds();
    void ReadInlineSections();
    // A section object of the class: from its node (by the node constructor
    // or by CreateObject through `creator` and typed loading), or, without a
    // node, made by the class's default factory.
    static std::shared_ptr<ContentSection> CreateSection(const TypeInfo& type, const TextNode* node,
                                                         ObjectCreator* creator);
    template <class T>
    static std::shared_ptr<T> Cast(std::shared_ptr<ContentSection> section) {
        T* cast = TypeCast<T>(section.get());
        if (cast == nullptr) ThrowNotA(*section, T::StaticType());
        return std::shared_ptr<T>(std::move(section), cast);
    }
    [[noreturn]] static void ThrowNotA(const ContentSection& section, const TypeInfo& wanted);

    std::string id_;
    std::shared_ptr<ContentPackage> package_;
    std::string manifestFile_;
    std::vector<std::string> includedFiles_;
    std::vector<std::string> locales_;
    std::vector<std::string> ownedFiles_;
    KeyedTextEntry metadata_;
    std::array<std::vector<std::string>, 16> lists_; // sections 4-8 and 10-20
    std::vector<std::string> packageIds_;
    OrderedMap<std::string, std::optional<std::string>> properties_;
    TextNode packagesNode_;
    TextNode contextObjectNode_;
    std::optional<std::string> defaultInputMode_;
    std::vector<std::string> codeModules_;
    std::vector<std::string> typeList24_;
    std::vector<std::string> typeList25_;
    std::vector<std::string> typeList28_;
    std::vector<std::string> typeList26_;
    std::string_view kindText_;
    TypeIndexedSet customSections_;
    OrderedMap<std::string, TextNode> topLevel_;
    int32_t number30_ = DefaultNumber30;
    int32_t number31_ = DefaultNumber31;
    bool flag29_ = true;
    bool customSectionsLoaded_ = false;
    std::atomic<int32_t> disposed_{0};
};

} // namespace Veltor
