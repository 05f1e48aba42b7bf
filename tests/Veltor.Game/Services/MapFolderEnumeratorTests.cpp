/*
 * Steps the map folder enumerator through tables of folder lines and checks which folders come
 * out, in what order, and when their packages are opened and released. Fake packages write "open"
 * and "dispose" lines into one shared log, which shows how the two interleave. Begin opens
 * nothing; MoveNext lets go of the package held so far before it opens the next. The last test
 * reaches the same enumeration through a MapCache.
 */
#include "Veltor.Game/Services/MapFolderEnumerator.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntrySource.h"
#include "Veltor.Game/Content/Dispatchers/InlineDispatcher.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Content/MapFolderTable.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace Veltor {
namespace MapFolderEnumeratorTests {

// Packages that tell their name and record their disposal.
class ProbeChild final : public WritableContentPackage {
public:
    // The log is held by pointer and belongs to the Probe that opened this child, so that Probe
    // must outlive the child.
    ProbeChild(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(&log) {}
    std::string Name() const override { return name_; }
    std::vector<std::string> Contents() const override { return {}; }
    std::unique_ptr<Stream> GetStream(std::string_view) const override { return nullptr; }
    bool Contains(std::string_view) const override { return false; }
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Update(std::string_view, std::span<const uint8_t>) override {}
    void Delete(std::string_view) override {}
    void Dispose() override { log_->push_back("dispose " + name_); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Derives from ContentPackage and not from WritableContentPackage, which is what makes the
// enumerator fail with InvalidCastError once it has opened "ro".
class ReadOnlyChild final : public ContentPackage {
public:
    std::string Name() const override { return "ro"; }
    std::vector<std::string> Contents() const override { return {}; }
    std::unique_ptr<Stream> GetStream(std::string_view) const override { return nullptr; }
    bool Contains(std::string_view) const override { return false; }
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view, ContentFileSystem*) override { return nullptr; }
    void Dispose() override {}
};

class Probe final : public ContentPackage {
public:
    std::string Name() const override { return "probe"; }
    std::vector<std::string> Contents() const override { return {}; }
    std::unique_ptr<Stream> GetStream(std::string_view) const override { return nullptr; }
    bool Contains(std::string_view) const override { return false; }
    // The name decides the outcome: "ro" gives a package that cannot be written, "none" gives
    // null, and other names give a ProbeChild of that name. The open is logged before the choice,
    // so null results leave a line too.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem*) override {
        log.push_back("open " + std::string(name));
        if (name == "ro") return std::make_shared<ReadOnlyChild>();
        if (name == "none") return nullptr;
        return std::make_shared<ProbeChild>(std::string(name), log);
    }
    void Dispose() override {}
    std::vector<std::string> log;
};

class MapFolderEnumeratorTest : public ::testing::Test, protected Testing::MapFolderTable {
protected:
    // Member initializers run before this body, so probe already exists here. The mount name is
    // what the table lines put before the '|'.
    MapFolderEnumeratorTest() { files->Mount(probe, "probe"); }
    // Runs the enumeration to its end, so a caller needs a fresh one afterwards. A step whose
    // package is null still counts, as "(none)".
    std::vector<std::string> Names(MapFolderEnumerator::Enumeration& e) {
        std::vector<std::string> names;
        while (e.MoveNext()) names.push_back(e.Current() == nullptr ? "(none)" : e.Current()->Name());
        return names;
    }

    Testing::TempSupportDirectory support;
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
};

TEST_F(MapFolderEnumeratorTest, YieldsTheTakenFoldersOfTheClassificationOneByOne) {
    fs::create_directories(temp / "alpha" / "maps");
    // Of these ten lines, classification 1 yields five: alpha|maps, first, a~b, none (as null) and
    // maps/new. The user line belongs to classification 2, the odd line has an unknown word, and
    // the last three name places that are neither present nor inside the support directory.
    UseTable("    alpha|maps: System\n"
             "    ~probe|first: System\n"
             "    probe|a~b: System\n"
             "    probe|user: User\n"
             "    probe|odd: Nonsense\n"
             "    probe|none: System\n"
             "    ~^SupportDir/maps/new: System\n"
             "    /nonexistent-veltor-folder/maps: System\n"
             "    ~^SupportDir/../escape: System\n"
             "    ^SupportDir-x/maps: System\n");
    Testing::CapturedLog log;
    MapFolderEnumerator folders(*manifest, *files, 1);
    MapFolderEnumerator::Enumeration e = folders.Begin();
    EXPECT_TRUE(probe->log.empty()); // nothing read before the first step

    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current()->Name(), (temp / "alpha" / "maps").string());
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current()->Name(), "first"); // opened without its '~'
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current()->Name(), "a~b"); // a '~' elsewhere stays
    // "first" is disposed before "a~b" is opened, and "a~b" has no dispose line yet because it is
    // still held. The alpha folder did not come from the probe and leaves no line.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"open first", "dispose first", "open a~b"}));
    ASSERT_TRUE(e.MoveNext());
    // MoveNext returned true for this step, so its result alone does not promise a package;
    // Current has to be checked for null.
    EXPECT_EQ(e.Current(), nullptr); // opened as no package
    ASSERT_TRUE(e.MoveNext());
    // Missing, but inside the support directory: made and opened.
    EXPECT_TRUE(fs::is_directory(support.Path() / "maps" / "new"));
    EXPECT_FALSE(e.MoveNext());
    EXPECT_FALSE(fs::exists("/nonexistent-veltor-folder"));
    // The path starts with the support directory but climbs out of it through "..", so the leading
    // '~' does not get it made.
    EXPECT_FALSE(fs::exists(support.Path().parent_path() / "escape"));
    // The text "-x" continues the support directory's own name, which makes this a sibling. A
    // plain prefix comparison would take it for a folder inside.
    EXPECT_FALSE(fs::exists(support.Path().string() + "-x"));
    std::vector<std::string> lines = log.Lines();
    // The unknown classification word is reported by its key and skipped; the lines after it were
    // still yielded.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("probe|odd") != std::string::npos; }));

    // Another enumeration starts over; another classification takes others.
    MapFolderEnumerator::Enumeration again = folders.Begin();
    EXPECT_EQ(Names(again).size(), 5u);
    // The enumerator is a temporary that ends with this statement, while the enumeration is
    // stepped later, so an Enumeration must not refer back to its MapFolderEnumerator.
    MapFolderEnumerator::Enumeration users = MapFolderEnumerator(*manifest, *files, 2).Begin();
    EXPECT_EQ(Names(users), (std::vector<std::string>{"user"}));
}

TEST_F(MapFolderEnumeratorTest, DisposalReleasesTheHeldPackageOnce) {
    UseTable("    probe|one: System\n    probe|two: System\n    probe|ro: System\n");
    MapFolderEnumerator folders(*manifest, *files, 1);
    {
        MapFolderEnumerator::Enumeration never = folders.Begin();
        never.Dispose(); // never started: nothing
    }
    EXPECT_TRUE(probe->log.empty());
    MapFolderEnumerator::Enumeration e = folders.Begin();
    ASSERT_TRUE(e.MoveNext());
    e.Dispose();
    e.Dispose();
    // The second Dispose adds no line, and "two" was never opened because folders are opened one
    // step at a time.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"open one", "dispose one"}));
    EXPECT_THROW(e.MoveNext(), ObjectDisposedError);
    EXPECT_THROW(e.Reset(), NotSupportedError);

    MapFolderEnumerator::Enumeration toTheEnd = folders.Begin();
    ASSERT_TRUE(toTheEnd.MoveNext());
    ASSERT_TRUE(toTheEnd.MoveNext());
    // The third step opens "ro" first and fails on the cast afterwards, which is why the open is
    // the last line in the log.
    EXPECT_THROW(toTheEnd.MoveNext(), InvalidCastError); // a folder that cannot be written
    EXPECT_EQ(probe->log.back(), "open ro");
}

TEST_F(MapFolderEnumeratorTest, TheMapCacheEnumeratesItsManifestsFolders) {
    UseTable("    probe|one: User\n");
    MapCache::Setup setup;
    setup.Manifest = manifest.get();
    setup.FileSystem = files.get();
    setup.Mode = MapCacheKind::NoPreviews;
    setup.Owner = std::make_shared<InlineDispatcher>();
    setup.Source = std::make_shared<Testing::NoMapsSource>();
    MapCache cache(std::move(setup));
    MapFolderEnumerator::Enumeration e = cache.EnumerateMapFolders(2).Begin();
    EXPECT_EQ(Names(e), (std::vector<std::string>{"one"}));
    // A manifest without the table has no folders.
    Testing::WriteFileText(temp / "alpha" / "manifest.yaml", "Packages: Default\nContextObject: None\n");
    // A new manifest object is built to read the rewritten file. Without the table the enumeration
    // is simply empty: the first MoveNext returns false and nothing throws.
    ContentManifest bare("alpha", package, "manifest.yaml");
    MapFolderEnumerator::Enumeration none = MapFolderEnumerator(bare, *files, 2).Begin();
    EXPECT_FALSE(none.MoveNext());
}

} // namespace MapFolderEnumeratorTests
} // namespace Veltor
