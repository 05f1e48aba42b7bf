/*
 * Checks how MediaFileList sorts file names into kinds, filters them, shortens package names and
 * lists the files of mounted packages. Most checks call it directly with names; the last test
 * mounts in-memory packages in a real ContentFileSystem and follows them through the file table to
 * rows and sources. The kinds come from a MediaBrowserSection that the list is given by pointer,
 * so the section is declared before the list and outlives it.
 */
#include "Veltor.Mods.Common/UI/Media/MediaFileList.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Mods.Common/UI/Media/MediaBrowserSection.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MediaFileListTests {

using L = MediaFileList;

// ".PNG" is in capitals on purpose: "tank.png" must still count as a sprite, so the configured
// extensions are matched whatever their case, just as the file names are.
MediaBrowserSection Kinds() {
    MediaBrowserSection section;
    section.SpriteExtensions = {".PNG", ".shp"};
    section.ModelExtensions = {".vxl"};
    section.SoundExtensions = {".ogg"};
    section.VideoExtensions = {".vqa"};
    return section;
}

TEST(MediaFileList, KindsFollowTheExtensionsAndTheMask) {
    const MediaBrowserSection section = Kinds();
    const L list(&section);
    // The mask is a sum of flags: 1 sprite, 2 model, 4 sound, 8 video, 16 for files of no kind. So
    // 14 (2 + 4 + 8) hides a sprite, and 15 shows the four kinds but neither "readme.txt" nor
    // "noextension".
    struct Case {
        const char* name;
        int32_t mask;
        bool shown;
    };
    for (const Case& c : {Case{"tank.png", 1, true}, Case{"TANK.Png", 1, true}, Case{"tank.png", 14, false},
                          Case{"tank.vxl", 2, true}, Case{"tone.ogg", 4, true}, Case{"intro.vqa", 8, true},
                          Case{"readme.txt", 15, false}, Case{"readme.txt", 16, true}, Case{"tank.png", 16, false},
                          Case{"noextension", 16, true}, Case{"noextension", 15, false}}) {
        EXPECT_EQ(list.KindAllowed(c.name, c.mask), c.shown) << c.name << " " << c.mask;
    }
    EXPECT_EQ(list.KindOfExtension(".png"), L::SpriteKind);
    EXPECT_EQ(list.KindOfExtension(".ogg"), L::SoundKind);
    // An unknown extension gives 0, not the flag 16; it is KindAllowed that tests such files
    // against 16.
    EXPECT_EQ(list.KindOfExtension(".txt"), 0);
    EXPECT_FALSE(L(nullptr).KindAllowed("tank.png", 15)) << "without a section every file is of the other kind";
    EXPECT_TRUE(L(nullptr).KindAllowed("tank.png", 16));
}

// A keystroke's pass over the rows' keys shows what the kind and filter
// tests show.
TEST(MediaFileList, RowKeysFilterAsTheKindAndFilterTests) {
    const MediaBrowserSection section = Kinds();
    const L list(&section);
    const std::vector<std::string> names = {"tank.png",   "TANK.Png",    "tank.vxl",  "tone.ogg",         "intro.vqa",
                                            "readme.txt", "noextension", "ÄRGER.png", "bigtankturret.shp"};
    std::vector<L::RowKey> keys;
    for (const std::string& name : names) keys.push_back(list.KeyOf(name));
    std::vector<int8_t> results;
    for (const int32_t mask : {1, 2, 14, 15, 16, 31})
        for (const char* filter : {"", "TAN", "ärg", "tanks"}) {
            // The same results vector goes through all 24 passes, so FilterRows has to replace its
            // contents: appended rows would fail the size check on the second pass.
            L::FilterRows(keys, mask, filter, results);
            ASSERT_EQ(results.size(), names.size());
            for (std::size_t i = 0; i < names.size(); ++i) {
                // The kind is tested before the filter. "readme.txt" under mask 1 with the filter
                // "tanks" fails both and must come out as KindHidden, not FilteredOut.
                const int8_t expected = !list.KindAllowed(names[i], mask)    ? L::KindHidden
                                        : L::MatchesFilter(names[i], filter) ? L::Shown
                                                                             : L::FilteredOut;
                EXPECT_EQ(results[i], expected) << names[i] << " " << mask << " '" << filter << "'";
            }
        }
}

TEST(MediaFileList, FilterAndExtension) {
    EXPECT_TRUE(L::MatchesFilter("anything", ""));
    EXPECT_TRUE(L::MatchesFilter("bigtankturret.shp", "TAN"));
    EXPECT_FALSE(L::MatchesFilter("bigtankturret.shp", "TANKS"));
    EXPECT_TRUE(L::MatchesFilter("ÄRGER.png", "ärg"));
    // The dot belongs to the result, a dot in a directory name does not count, and a name that
    // ends in its dot has no extension.
    EXPECT_EQ(L::LowerExtension("dir.d/Tank.PNG"), ".png");
    EXPECT_EQ(L::LowerExtension("dir.d/tank"), "");
    EXPECT_EQ(L::LowerExtension("tank."), "");
}

TEST(MediaFileList, SourceNamesAreShortenedOnCharacterBoundaries) {
    // Three dots and 15 characters make 18 again, so a shortened name is never longer than the
    // longest one left whole.
    EXPECT_EQ(L::ShortenedSourceName("abcdefghijklmnopqr"), "abcdefghijklmnopqr") << "18 stay whole";
    EXPECT_EQ(L::ShortenedSourceName("abcdefghijklmnopqrs"), "...efghijklmnopqrs") << "19: the last 15";
    // Each "é" is two bytes and one code unit: never cut inside one.
    EXPECT_EQ(L::ShortenedSourceName("ééééééééééééééééééé"), "...ééééééééééééééé");
    // U+1F600 is two code units: a pair across the cut goes with it.
    const std::string face = "\xF0\x9F\x98\x80";
    // 3 + 2 + 14 makes 19 code units. The last 15 would start with the second half of the pair, so
    // the whole pair is dropped and 14 letters remain.
    EXPECT_EQ(L::ShortenedSourceName("abc" + face + "abcdefghijklmn"), "...abcdefghijklmn");

    const Veltor::Testing::TempDirectory engine;
    const std::string root = engine.Path().string();
    // The engine directory is state of the whole process, so it is reset before the override and
    // again at the end; otherwise later tests would see the temporary path.
    PlatformPaths::ResetForTesting();
    PlatformPaths::SetEngineDirectoryOverride(root);
    EXPECT_EQ(L::ShortenedSourceName(root + "/mods"), "^EngineDir/mods");
    EXPECT_FALSE(L::ShortenedSourceName(root + "x").starts_with("^")) << "only a whole directory is replaced";
    PlatformPaths::ResetForTesting();
}

TEST(MediaFileList, TheTableWalksThePackagesInMountOrder) {
    const MediaBrowserSection section = Kinds();
    const L list(&section);
    ContentFileSystem files("test", nullptr, std::vector<std::unique_ptr<PackageLoader>>{});
    auto first = std::make_shared<Veltor::Testing::MemoryPackage>(
        "first", std::map<std::string, std::string>{{"a.png", ""}, {"b.txt", ""}, {"noext", ""}});
    auto engine = std::make_shared<Veltor::Testing::MemoryPackage>(
        "/engine", std::map<std::string, std::string>{{"a.png", ""}, {"c.yaml", ""}});
    auto text =
        std::make_shared<Veltor::Testing::MemoryPackage>("texts", std::map<std::string, std::string>{{"d.txt", ""}});
    files.Mount(first);
    files.Mount(engine, "base");
    files.Mount(text);

    // A null package means the files of every mounted package; passing one, as further down,
    // limits the table to it. A name held by two packages has one table entry with both in it.
    const L::FileTable all = L::Files(files, nullptr);
    ASSERT_NE(all.Find("a.png"), nullptr);
    EXPECT_EQ(all.Find("a.png")->size(), 2u);
    std::vector<std::string> rows;
    // Rows are grouped by name, with mount order inside a name, so both "a.png" rows come before
    // "b.txt". "noext" gets no row, and neither does "c.yaml" from the package named in the second
    // argument, though that package's "a.png" does.
    for (const L::Entry& e : list.Entries(all, "/engine")) rows.push_back(e.FileName + "@" + e.Package->Name());
    EXPECT_EQ(rows, (std::vector<std::string>{"a.png@first", "a.png@/engine", "b.txt@first", "d.txt@texts"}));

    const L::FileTable one = L::Files(files, text);
    EXPECT_EQ(one.Count(), 1u);
    const L::PackageList sources = list.Sources(files);
    ASSERT_EQ(sources.size(), 2u) << "the text package has no file of the four kinds";
    // The explicit mount name wins over the package's own name "/engine"; a package mounted
    // without one shows its own.
    EXPECT_EQ(L::SourceDisplayName(files, *sources[1]), "base");
    EXPECT_EQ(L::SourceDisplayName(files, *sources[0]), "first");
}

} // namespace MediaFileListTests
} // namespace Veltor::Common
