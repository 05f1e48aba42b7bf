/*
 * Exercises the file system that serves names from a stack of mounted packages. Packages come in
 * directly, by name through loaders, from a catalogue of installed ids, or from a directory on
 * disk. A lookup prefers the package mounted last, unless a name such as "base|rules.txt" picks
 * one explicitly. The tests also pin down who owns what: a loader takes a stream only when it
 * accepts it, and disposal spares packages mounted from the catalogue. In-memory packages count
 * their disposals, and a small text format stands in for real archives.
 */
#include "Veltor.Game/Content/ContentFileSystem.h"

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/Packages/InstalledPackageCatalog.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Content/Packages/WritableContentPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Veltor {
namespace ContentFileSystemTests {

// Reads from the current position, not from the start, until Read returns 0.
std::string ReadText(Stream& stream) {
    std::string text;
    uint8_t chunk[16];
    while (int32_t n = stream.Read(chunk))
        text.append(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(n));
    return text;
}

using Testing::Bytes;
using Testing::MemoryPackage;
using Testing::Package;

// Recognises streams of the text form "PKG <tag>\n<file>=<text>\n...".
// Records every stream it was offered and where it left it.
class TextPackageLoader final : public PackageLoader {
public:
    explicit TextPackageLoader(std::string tag) : tag_(std::move(tag)) {}

    // Follows the loader contract: on success the stream is taken and the caller's pointer becomes
    // null; on refusal the stream stays with the caller at its old position, so the next loader
    // can try it.
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name, ContentFileSystem*,
                         std::shared_ptr<ContentPackage>& package) override {
        // The start may lie beyond 0, as a stream can be offered from its middle.
        int64_t start = stream->Position();
        std::string text = ReadText(*stream);
        std::string header = "PKG " + tag_ + "\n";
        if (!text.starts_with(header)) {
            stream->SetPosition(start);
            return false;
        }
        std::map<std::string, std::string> files;
        std::size_t at = header.size();
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            // On a last line without a newline, end is npos and the length is huge; substr cuts it
            // at the end of the text.
            std::string line = text.substr(at, end - at);
            std::size_t eq = line.find('=');
            // A line without '=' gives npos, and npos + 1 wraps to 0, so the whole line serves as
            // both name and text.
            files[line.substr(0, eq)] = line.substr(eq + 1);
            at = end == std::string::npos ? text.size() : end + 1;
        }
        stream.reset();
        package = std::make_shared<MemoryPackage>(std::string(name), std::move(files));
        return true;
    }

private:
    std::string tag_;
};

class Catalog final : public InstalledPackageCatalog {
public:
    // Returns null for an unknown id, which the file system has to handle.
    std::shared_ptr<ContentPackage> FindPackage(std::string_view id) const override {
        for (const auto& [key, package] : packages)
            if (key == id) return package;
        return nullptr;
    }
    std::vector<std::string> InstalledIds() const override {
        std::vector<std::string> ids;
        for (const auto& [key, package] : packages) ids.push_back(key);
        return ids;
    }
    // A vector keeps the ids in the order they were added, so the list in an error message is
    // predictable.
    std::vector<std::pair<std::string, std::shared_ptr<MemoryPackage>>> packages;
};

class ContentFileSystemTest : public ::testing::Test {
protected:
    // Loaders are asked in the order of the tags given here.
    static std::vector<std::unique_ptr<PackageLoader>> Loaders(std::initializer_list<const char*> tags) {
        std::vector<std::unique_ptr<PackageLoader>> loaders;
        for (const char* tag : tags) loaders.push_back(std::make_unique<TextPackageLoader>(tag));
        return loaders;
    }

    // The opened stream is a temporary that lives until the full expression ends, long enough to
    // be read to the end.
    std::string OpenText(ContentFileSystem& fs, std::string_view name) { return ReadText(*fs.Open(name)); }

    Testing::CapturedLog log_;
};

TEST_F(ContentFileSystemTest, TheLaterMountServesAName) {
    ContentFileSystem fs("tesk", nullptr, {});
    auto first = Package("first", {{"rules.txt", "first rules"}, {"only-first.txt", "1"}});
    auto second = Package("second", {{"rules.txt", "second rules"}});
    fs.Mount(first);
    fs.Mount(second);
    EXPECT_EQ(OpenText(fs, "rules.txt"), "second rules");
    EXPECT_EQ(OpenText(fs, "only-first.txt"), "1");

    // Mounting the earlier package again puts it in front.
    fs.Mount(first);
    EXPECT_EQ(OpenText(fs, "rules.txt"), "first rules");
    EXPECT_EQ(fs.MountedPackages(), (std::vector<std::shared_ptr<ContentPackage>>{first, second}));

    // Taking back one of its two mounts leaves it mounted and in front.
    EXPECT_TRUE(fs.Unmount(first.get()));
    EXPECT_EQ(first->disposeCount, 0);
    EXPECT_EQ(OpenText(fs, "rules.txt"), "first rules");

    // Its last mount gone, it is disposed and no longer found.
    EXPECT_TRUE(fs.Unmount(first.get()));
    EXPECT_EQ(first->disposeCount, 1);
    // Two mounts allow two unmounts; a third finds nothing and returns false without disposing
    // again.
    EXPECT_FALSE(fs.Unmount(first.get()));
    EXPECT_EQ(OpenText(fs, "rules.txt"), "second rules");
    EXPECT_FALSE(fs.Exists("only-first.txt"));
    try {
        fs.Open("only-first.txt");
        FAIL() << "expected FileNotFoundError";
    } catch (const FileNotFoundError& error) {
        EXPECT_EQ(error.FileName(), "only-first.txt");
        EXPECT_NE(std::string(error.what()).find("only-first.txt"), std::string::npos);
    }
}

TEST_F(ContentFileSystemTest, OptionalMountsOfMissingNamesDoNothing) {
    ContentFileSystem fs("tesk", nullptr, Loaders({"a"}));
    // The leading '~' makes a mount optional: a missing name is logged once instead of throwing.
    EXPECT_NO_THROW(fs.MountByName("~missing"));
    EXPECT_TRUE(fs.MountedPackages().empty());
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("missing"), std::string::npos);
    EXPECT_THROW(fs.MountByName("missing"), FileNotFoundError);
    EXPECT_TRUE(fs.MountedPackages().empty());

    // A file that is found but that no loader takes is no package.
    fs.Mount(Package("base", {{"plain.txt", "just text"}}));
    EXPECT_EQ(fs.OpenPackage("plain.txt"), nullptr);
    EXPECT_THROW(fs.MountByName("plain.txt"), InvalidOperationError);
    // Optional also covers a file that exists but that no loader accepts.
    EXPECT_NO_THROW(fs.MountByName("~plain.txt"));
    EXPECT_EQ(fs.MountedPackages().size(), 1u);
}

TEST_F(ContentFileSystemTest, MountsNestedPackagesThroughTheLoaders) {
    ContentFileSystem fs("tesk", nullptr, Loaders({"a", "b"}));
    fs.Mount(Package("base", {{"maps.pkg", "PKG b\nmap.bin=desert\nrules.txt=map rules"}, {"rules.txt", "base"}}),
             "base");
    // The part before '|' names the mounted package and the rest a file in it. Loader "a" declines
    // the stream, and "b" recognises its own header.
    fs.MountByName("base|maps.pkg", "maps");
    auto mounted = fs.MountedPackages();
    ASSERT_EQ(mounted.size(), 2u);
    // The package is named after the file, while "maps" is only the name it is mounted under.
    EXPECT_EQ(mounted[1]->Name(), "maps.pkg");
    EXPECT_EQ(fs.MountedName(mounted[1].get()), "maps");
    EXPECT_EQ(fs.MountedName(mounted[0].get()), "base");
    EXPECT_EQ(OpenText(fs, "map.bin"), "desert");
    // The explicit name picks its package over the later mount.
    EXPECT_EQ(OpenText(fs, "rules.txt"), "map rules");
    EXPECT_EQ(OpenText(fs, "base|rules.txt"), "base");
    EXPECT_TRUE(fs.Exists("maps|map.bin"));

    std::shared_ptr<ContentPackage> holder;
    std::string fileName;
    // An explicit mount name settles the holder alone; whether the file exists in it is not
    // checked.
    ASSERT_TRUE(fs.TryGetPackageContaining("maps|anything", holder, fileName));
    EXPECT_EQ(holder, mounted[1]);
    EXPECT_EQ(fileName, "anything");
    ASSERT_TRUE(fs.TryGetPackageContaining("rules.txt", holder, fileName));
    EXPECT_EQ(holder, mounted[1]);
    EXPECT_EQ(fileName, "rules.txt");
    EXPECT_FALSE(fs.TryGetPackageContaining("nothing", holder, fileName));
    // A failed search clears the holder left over from the previous call.
    EXPECT_EQ(holder, nullptr);
}

TEST_F(ContentFileSystemTest, LoadersAreAskedInOrderAndDeclinedStreamsStayWithTheCaller) {
    ContentFileSystem fs("tesk", nullptr, Loaders({"a", "b"}));
    std::unique_ptr<Stream> stream = std::make_unique<MemoryStream>(Bytes("xxPKG b\nf=1"), false);
    // The package text begins after the two leading characters, so the loaders must start at the
    // current position rather than rewind to 0.
    stream->SetPosition(2);
    std::shared_ptr<ContentPackage> package;
    ASSERT_TRUE(fs.TryParsePackage(stream, "named", package));
    EXPECT_EQ(stream, nullptr); // taken by the loader
    EXPECT_EQ(package->Name(), "named");
    EXPECT_TRUE(package->Contains("f"));

    stream = std::make_unique<MemoryStream>(Bytes("PKG c\nf=1"), false);
    // Both loaders read the stream and decline it, so it comes back rewound, and the package from
    // the earlier call is cleared.
    EXPECT_FALSE(fs.TryParsePackage(stream, "other", package));
    EXPECT_EQ(package, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Position(), 0);
}

TEST_F(ContentFileSystemTest, PackageSeparatorRules) {
    ContentFileSystem fs("tesk", nullptr, {});
    // Names holding '|' that are listed literally by a package.
    auto literal = Package("literal", {{"zz|file.txt", "literal"}, {"|lead.txt", "lead"}});
    fs.Mount(literal);
    auto unlisted = std::make_shared<MemoryPackage>("unlisted", std::map<std::string, std::string>{});
    fs.Mount(unlisted);
    // The package was empty when mounted, so names added now are missing from the index built by
    // the mount.
    unlisted->Update("zz|late.txt", Bytes("late"));
    unlisted->Update("late.txt", Bytes("late plain"));

    // "zz" is no explicit name: the whole text is looked up in the index ...
    EXPECT_EQ(OpenText(fs, "zz|file.txt"), "literal");
    // ... and the packages are not scanned for it.
    std::unique_ptr<Stream> stream;
    EXPECT_FALSE(fs.TryOpen("zz|late.txt", stream));
    // A leading '|' is part of a plain name.
    EXPECT_EQ(OpenText(fs, "|lead.txt"), "lead");
    // A plain name no package listed is still found by asking them, but
    // Exists does not ask.
    EXPECT_EQ(OpenText(fs, "late.txt"), "late plain");
    EXPECT_FALSE(fs.Exists("late.txt"));
    // Looking names up leaves no trace.
    EXPECT_FALSE(fs.TryOpen("missing.txt", stream));
    EXPECT_FALSE(fs.Exists("missing.txt"));

    // Only a name that starts with exactly "tesk|" belongs to this file system; a longer prefix
    // such as "tesk2|" or a missing '|' makes it foreign.
    EXPECT_FALSE(fs.IsForeignName("tesk|rules.txt"));
    for (const char* name : {"tesk", "tesk/rules.txt", "tesk2|rules.txt", "yarv2|rules.txt", "rules.txt"})
        EXPECT_TRUE(fs.IsForeignName(name)) << name;
}

TEST_F(ContentFileSystemTest, InstalledPackagesMountById) {
    Catalog catalog;
    catalog.packages = {{"core", Package("core", {{"core.txt", "core"}})},
                        {"extra", Package("extra", {{"extra.txt", "extra"}})}};
    ContentFileSystem fs("tesk", &catalog, {});
    // A leading '$' looks the rest up as an id in the catalogue instead of as a file.
    fs.MountByName("$core", "core");
    EXPECT_EQ(OpenText(fs, "core|core.txt"), "core");
    try {
        fs.MountByName("$nope");
        FAIL() << "expected InvalidOperationError";
    } catch (const InvalidOperationError& error) {
        std::string message = error.what();
        // The message gives the id without its '$' and lists what is installed.
        EXPECT_NE(message.find("'nope'"), std::string::npos) << message;
        EXPECT_NE(message.find("core, extra"), std::string::npos) << message;
    }
    // Both marks combine, with '~' first.
    EXPECT_NO_THROW(fs.MountByName("~$nope"));

    // The catalogue owns id-mounted packages: neither unmounting nor
    // disposing releases them.
    EXPECT_TRUE(fs.Unmount(catalog.packages[0].second.get()));
    EXPECT_EQ(catalog.packages[0].second->disposeCount, 0);
    EXPECT_EQ(fs.MountedName(catalog.packages[0].second.get()), std::nullopt);
    fs.MountByName("$extra");
    auto own = Package("own", {});
    // This package was mounted directly, so Dispose releases it, unlike "extra", which came from
    // the catalogue.
    fs.Mount(own);
    fs.Dispose();
    EXPECT_EQ(catalog.packages[1].second->disposeCount, 0);
    EXPECT_EQ(own->disposeCount, 1);
    EXPECT_TRUE(fs.MountedPackages().empty());
    EXPECT_FALSE(fs.Exists("extra.txt"));
}

TEST_F(ContentFileSystemTest, DisposeReleasesEveryPackageLastFirstAndReportsTheFirstFailure) {
    // All three packages write into this one list, which records the order of their disposal.
    std::vector<std::string> disposals;
    auto a = std::make_shared<MemoryPackage>("a", std::map<std::string, std::string>{}, &disposals);
    auto b = std::make_shared<MemoryPackage>("b", std::map<std::string, std::string>{}, &disposals);
    auto c = std::make_shared<MemoryPackage>("c", std::map<std::string, std::string>{}, &disposals);
    b->failOnDispose = true;
    c->failOnDispose = true;
    {
        ContentFileSystem fs("tesk", nullptr, {});
        fs.Mount(a);
        fs.Mount(b);
        fs.Mount(c);
        try {
            fs.Dispose();
            FAIL() << "expected InvalidOperationError";
        } catch (const InvalidOperationError& error) {
            // "c" was mounted last and fails first, so its error is the one reported. The failure
            // of "b" is not, and neither stops "a" from being disposed.
            EXPECT_STREQ(error.what(), "dispose failed: c");
        }
        EXPECT_EQ(disposals, (std::vector<std::string>{"c", "b", "a"}));
        // Mounting still works after Dispose, which gives the destructor something to release and
        // brings the count of "a" to 2.
        fs.Mount(a);
    }
    // The destructor disposes what is still mounted.
    EXPECT_EQ(a->disposeCount, 2);
}

TEST_F(ContentFileSystemTest, DirectoriesOpenAsFoldersAndZipFilesThroughTheBuiltInLoader) {
    Testing::TempDirectory dir;
    std::filesystem::create_directories(dir / "maps");
    std::ofstream(dir / "maps" / "desert.map") << "desert";
    // The same text serves as a directory path and as the name of a file in the package below.
    const std::string folder = (dir / "maps").string();
    std::vector<uint8_t> zip = Testing::WriteZipArchive({{"in-zip.txt", "zipped", true}});

    ContentFileSystem fs("tesk", nullptr, Loaders({"a"}));
    // A mounted file of the same name does not hide the directory.
    fs.Mount(
        Package("base", {{folder, "a file named like the folder"}, {"pack.zip", std::string(zip.begin(), zip.end())}}),
        "base");
    // The cast succeeds only if the directory itself was opened.
    auto opened = std::dynamic_pointer_cast<FolderPackage>(fs.OpenPackage(folder));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Contents(), (std::vector<std::string>{"desert.map"}));
    // "|" never names a directory.
    EXPECT_EQ(fs.OpenPackage("base|" + folder), nullptr);

    // Zip files are taken by the zip loader that follows the given ones.
    fs.MountByName("base|pack.zip", "pack");
    EXPECT_EQ(OpenText(fs, "in-zip.txt"), "zipped");
    // A plain directory path can be mounted as well, without passing through a loader.
    fs.MountByName(folder);
    EXPECT_EQ(OpenText(fs, "desert.map"), "desert");
}

TEST(ContentFileSystemPaths, ResolvesPathsIgnoringCase) {
    Testing::TempDirectory dir;
    std::filesystem::create_directories(dir / "Maps" / "Desert");
    std::ofstream(dir / "Maps" / "Desert" / "Map.BIN") << "x";
    // Two directories that differ only in case need a file system that tells them apart.
    std::filesystem::create_directories(dir / "rules");
    std::filesystem::create_directories(dir / "Rules");
    const std::string root = dir.Path().string();

    struct Case {
        std::string path;
        std::optional<std::string> expected;
    };
    // An exact spelling wins over one that differs in case. Repeated slashes and "." are skipped,
    // but ".." and relative paths are refused, even where ".." would lead back to a directory that
    // exists. Going on below a file also gives nothing.
    const std::vector<Case> cases = {
        {root + "/maps/desert/map.bin", root + "/Maps/Desert/Map.BIN"},
        {root + "/MAPS/./Desert//map.bin", root + "/Maps/Desert/Map.BIN"},
        {root + "/Rules", root + "/Rules"},
        {root + "/rules", root + "/rules"},
        {root + "/RULES", root + "/Rules"}, // the ordinal first of the two spellings
        {root + "/maps/missing.bin", std::nullopt},
        {root + "/maps/desert/map.bin/deeper", std::nullopt},
        {root + "/maps/../Maps", std::nullopt},
        {"relative/path", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ContentFileSystem::ResolveCaseInsensitivePath(c.path), c.expected) << c.path;
}

} // namespace ContentFileSystemTests
} // namespace Veltor
