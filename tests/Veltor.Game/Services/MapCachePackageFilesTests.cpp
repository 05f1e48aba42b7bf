/*
 * Walks the map folders of a MapCache through two lazy enumerations, one of folder-and-name pairs
 * and one of nested packages, and checks what they yield, when they dispose what they opened and
 * which errors they raise. The fixture mounts a FolderRoot as "root", which opens FakeFolder
 * packages from an in-memory table, and these open further fakes by name. The disposals end up in
 * one shared Log, so its order is the order of release. The number passed to an enumeration picks
 * the table rows by classification: 1 matches the System rows and 2 the User row.
 */
#include "Veltor.Game/Services/MapCachePackageFiles.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/Dispatchers/InlineDispatcher.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapCacheNestedPackages.h"
#include "Veltor.Game/Services/MapEntrySource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MapFolderTable.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <map>

namespace Veltor {
namespace MapCachePackageFilesTests {

using Log = std::vector<std::string>;

// A package with fixed contents that records its disposal; names starting
// with "map" open as writable packages, "ro" as a read-only one.
class FakeFolder final : public WritableContentPackage {
public:
    // The log is kept by pointer, so it has to outlive the package.
    FakeFolder(std::string name, std::vector<std::string> contents, Log& log)
        : name_(std::move(name)), contents_(std::move(contents)), log_(&log) {}
    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override { return contents_; }
    std::unique_ptr<Stream> GetStream(std::string_view) const override { return nullptr; }
    bool Contains(std::string_view) const override { return false; }
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem*) override;
    void Update(std::string_view, std::span<const uint8_t>) override {}
    void Delete(std::string_view) override {}
    // Writes a line on every call without a guard, so a folder disposed twice would show up twice
    // in the log.
    void Dispose() override { log_->push_back("dispose " + name_); }

private:
    std::string name_;
    std::vector<std::string> contents_;
    Log* log_;
};

// Derives from ContentPackage alone, not from WritableContentPackage, which is what makes the
// nested enumeration pass over it.
class ReadOnlyPackage final : public ContentPackage {
public:
    explicit ReadOnlyPackage(Log& log) : log_(&log) {}
    std::string Name() const override { return "ro"; }
    std::vector<std::string> Contents() const override { return {}; }
    std::unique_ptr<Stream> GetStream(std::string_view) const override { return nullptr; }
    bool Contains(std::string_view) const override { return false; }
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Dispose() override { log_->push_back("dispose ro"); }

private:
    Log* log_;
};

// Defined out of class because make_shared needs the complete ReadOnlyPackage. Names that fit
// neither case, such as "readme", give null.
std::shared_ptr<ContentPackage> FakeFolder::OpenPackage(std::string_view name, ContentFileSystem*) {
    if (name.starts_with("map"))
        return std::make_shared<FakeFolder>(std::string(name), std::vector<std::string>{}, *log_);
    if (name == "ro") return std::make_shared<ReadOnlyPackage>(*log_);
    return nullptr;
}

// The root the map folders are opened from.
class FolderRoot final : public ContentPackage {
public:
    explicit FolderRoot(Log& log) : log_(&log) {}
    std::string Name() const override { return "root"; }
    std::vector<std::string> Contents() const override { return {}; }
    std::unique_ptr<Stream> GetStream(std::string_view) const override { return nullptr; }
    bool Contains(std::string_view) const override { return false; }
    // Each call makes a new FakeFolder, so a folder disposed by one enumeration can be opened
    // again by the next. A name without a row in the table gives null.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem*) override {
        auto found = folders.find(std::string(name));
        if (found == folders.end()) return nullptr;
        return std::make_shared<FakeFolder>(found->first, found->second, *log_);
    }
    // Logs nothing, so the tests' expected logs hold only folders and nested packages.
    void Dispose() override {}
    // Looked up when a folder is opened, which lets a test replace the contents after the cache
    // has been built.
    std::map<std::string, std::vector<std::string>> folders;

private:
    Log* log_;
};

// The manifest, the file system and UseTable come from the MapFolderTable base; this class adds
// the fake root and a cache without previews.
class MapCachePackageFilesTest : public ::testing::Test, protected Testing::MapFolderTable {
protected:
    MapCachePackageFilesTest() {
        files->Mount(root, "root");
        root->folders = {{"first", {"a", "b"}}, {"second", {}}, {"third", {"c"}}};
        // The table names root|other, but the root has no folder of that name. It is the only User
        // row, so classification 2 leads straight to a folder that opens as null.
        UseTable("    root|first: System\n    root|second: System\n    root|other: User\n    root|third: System\n");
        MapCache::Setup setup;
        setup.Manifest = manifest.get();
        setup.FileSystem = files.get();
        setup.Mode = MapCacheKind::NoPreviews;
        setup.Owner = std::make_shared<InlineDispatcher>();
        setup.Source = std::make_shared<Testing::NoMapsSource>();
        cache = std::make_unique<MapCache>(std::move(setup));
    }
    // Takes the enumeration by reference, so the caller can go on examining it once it has been
    // run to its end.
    static std::vector<std::string> Pairs(MapCachePackageFiles::Enumeration& e) {
        std::vector<std::string> pairs;
        while (e.MoveNext()) pairs.push_back(e.Current().Folder->Name() + "/" + e.Current().Name);
        return pairs;
    }

    Testing::TempSupportDirectory support;
    // Declared before root and cache: root's initializer takes its address, and members are
    // destroyed in reverse order, so the log outlives both.
    Log log;
    std::shared_ptr<FolderRoot> root = std::make_shared<FolderRoot>(log);
    std::unique_ptr<MapCache> cache;
};

TEST_F(MapCachePackageFilesTest, YieldsEveryFolderAndNameOfTheClassificationInOrder) {
    MapCachePackageFiles sequence = cache->EnumeratePackageFiles(1);
    MapCachePackageFiles::Enumeration e = sequence.Begin();
    EXPECT_THROW(e.Current(), InvalidOperationError);
    // The folder "second" is empty and adds no pair, yet it is opened and disposed like the
    // others, as the log shows.
    EXPECT_EQ(Pairs(e), (std::vector<std::string>{"first/a", "first/b", "third/c"}));
    // Each folder is released once its names are walked; the end holds nothing.
    EXPECT_EQ(log, (Log{"dispose first", "dispose second", "dispose third"}));
    EXPECT_FALSE(e.Walk().HoldsFolders());
    EXPECT_FALSE(e.MoveNext());
    EXPECT_THROW(e.Reset(), NotSupportedError);

    // Another enumeration of the same sequence starts over.
    MapCachePackageFiles::Enumeration again = sequence.Begin();
    EXPECT_EQ(Pairs(again).size(), 3u);
}

TEST_F(MapCachePackageFilesTest, DisposalReleasesTheNamesThenTheFolders) {
    // The sequence is a temporary that is gone after this statement, so the enumeration has to
    // work without it.
    MapCachePackageFiles::Enumeration unstarted = cache->EnumeratePackageFiles(1).Begin();
    unstarted.Dispose();
    // Nothing is opened before the first MoveNext, so there is nothing to dispose.
    EXPECT_TRUE(log.empty());

    MapCachePackageFiles::Enumeration e = cache->EnumeratePackageFiles(1).Begin();
    // One step stops at first/a with first/b still to come, so both the names and the folders are
    // held.
    ASSERT_TRUE(e.MoveNext());
    EXPECT_TRUE(e.Walk().HoldsNames());
    EXPECT_TRUE(e.Walk().HoldsFolders());
    e.Dispose();
    EXPECT_FALSE(e.Walk().HoldsNames());
    EXPECT_FALSE(e.Walk().HoldsFolders());
    // Only "first" was opened by that single step; "second" and "third" never were, so they leave
    // no line.
    EXPECT_EQ(log, (Log{"dispose first"}));
    e.Dispose();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_THROW(e.MoveNext(), ObjectDisposedError);
}

TEST_F(MapCachePackageFilesTest, AFolderThatOpensAsNoPackageIsANullReference) {
    // Begin succeeds even though the folder cannot be opened; the error comes from the first
    // MoveNext, which does the opening.
    MapCachePackageFiles::Enumeration users = cache->EnumeratePackageFiles(2).Begin();
    EXPECT_THROW(users.MoveNext(), NullReferenceError);
}

TEST_F(MapCachePackageFilesTest, NestedPackagesAreTheNamesThatOpenAsMapFolderPackages) {
    root->folders = {{"first", {"map1", "readme", "ro"}}, {"second", {}}, {"third", {"map2"}}};
    MapCacheNestedPackages::Enumeration e = cache->EnumerateNestedPackages(1).Begin();
    std::vector<std::string> names;
    while (e.MoveNext()) names.push_back(e.Current()->Name());
    // Of the names in "first", "readme" opens as null and "ro" is not writable, so map1 alone is
    // yielded from it. In the log "ro" comes before "first" because it is let go while its folder
    // is still being walked, and map1 and map2 do not appear.
    EXPECT_EQ(names, (std::vector<std::string>{"map1", "map2"}));
    // The read-only package was opened for nothing and let go; the yielded
    // packages are the caller's.
    EXPECT_EQ(log, (Log{"dispose ro", "dispose first", "dispose second", "dispose third"}));
    EXPECT_THROW(e.Current(), InvalidOperationError);
    EXPECT_THROW(e.Reset(), NotSupportedError);
}

} // namespace MapCachePackageFilesTests
} // namespace Veltor
