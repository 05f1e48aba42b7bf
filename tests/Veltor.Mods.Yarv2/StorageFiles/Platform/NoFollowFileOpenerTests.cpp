#include "Veltor.Mods.Yarv2/StorageFiles/Platform/NativeLayoutTable.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/NoFollowFileOpener.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Platform/PlatformPathPrefix.h"

#include "Veltor.Game/Support/Errors.h"

#include "tests/TestSupport/Files/TempDirectory.h"
#include "tests/TestSupport/Files/FileText.h"

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::OpenDescriptorCount;

namespace NoFollowFileOpenerTests {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view content) { std::ofstream(path, std::ios::binary) << content; }

std::string ReadAll(Stream& stream) {
    std::string text;
    std::array<uint8_t, 4> buffer{};
    while (const int32_t n = stream.Read(buffer)) text.append(reinterpret_cast<const char*>(buffer.data()), n);
    return text;
}

// A folder, resolved so that no link lies on the way to it, with one file
// of each kind the opener must tell apart.
class OpenerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::canonical(folder_.Path());
        WriteFile(root_ / "file.dat", "content");
        fs::create_directory(root_ / "directory");
        fs::create_symlink(root_ / "file.dat", root_ / "link-to-file");
        fs::create_directory_symlink(root_ / "directory", root_ / "link-to-directory");
        fs::create_symlink(root_ / "missing", root_ / "dangling-link");
        ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
    }

    std::string At(std::string_view name) const { return (root_ / name).string(); }

    Veltor::Testing::TempDirectory folder_;
    fs::path root_;
};

TEST_F(OpenerFolder, OnlyARegularFileAtTheEndOfThePathIsOpened) {
    const NoFollowFileOpener opener;
    const std::unique_ptr<Stream> stream = opener.OpenRead(At("file.dat"));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Length(), 7);
    EXPECT_EQ(ReadAll(*stream), "content");

    const std::size_t before = OpenDescriptorCount();
    const std::string refused[] = {
        "",
        At("link-to-file"),
        At("link-to-directory"),
        At("dangling-link"),
        // Opened without blocking, then refused by its status.
        At("fifo"),
        At("directory"),
        At("missing"),
        At("file.dat/inside"),
        At("file.dat") + std::string(1, '\0') + "x",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_EQ(opener.OpenRead(path), nullptr);
        EXPECT_EQ(NoFollowFileOpener::OpenPlain(path), nullptr);
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

TEST_F(OpenerFolder, AFileThatIsThereButMayNotBeReadIsAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "the super-user reads every file";
    fs::permissions(root_ / "file.dat", fs::perms::none);
    EXPECT_THROW(NoFollowFileOpener().OpenRead(At("file.dat")), IoError);
}

TEST(NativeLayoutTest, TheTableListsFourRowsAndTheRunningOneFromItsHeaders) {
    using P = StoragePlatform;
    using A = ProcessorArchitecture;
    struct Row {
        P platform;
        A architecture;
        NativeLayout expected;
    };
    const Row rows[] = {
        {P::Darwin, A::Arm64, {0x1100100, 0x1000100, 4, 2}},
        {P::Darwin, A::X64, {0x1100100, 0x1000100, 8, 2}},
        {P::Linux, A::Arm64, {0x8C000, 0x88000, 16, 4}},
        {P::Linux, A::X64, {0xB0000, 0xA0000, 24, 4}},
        {P::Linux, A::X86, {}},
        {P::Windows, A::X64, {}},
        {P::Unknown, A::Arm64, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.platform) << "/" << static_cast<int>(row.architecture));
        NativeLayout layout{1, 2, 3, 4};
        EXPECT_EQ(GetNativeLayout(row.platform, row.architecture, layout), row.expected != NativeLayout());
        EXPECT_EQ(layout, row.expected);
    }
    NativeLayout current;
    ASSERT_TRUE(GetCurrentNativeLayout(current));
    EXPECT_EQ(current.FileOpenFlags(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    EXPECT_FALSE(ConfirmApplePlatform());
#if defined(__x86_64__)
    EXPECT_EQ(current, NativeLayout(0xB0000, 0xA0000, 24, 4));
#endif
}

TEST_F(OpenerFolder, ADescriptorIsRegularOnlyWhenItsModeSaysSo) {
    NativeLayout layout;
    ASSERT_TRUE(GetCurrentNativeLayout(layout));
    const int file = ::open(At("file.dat").c_str(), O_RDONLY | O_CLOEXEC);
    const int directory = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int fifo = ::open(At("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(file, 0);
    ASSERT_GE(directory, 0);
    ASSERT_GE(fifo, 0);
    EXPECT_TRUE(IsRegularDescriptor(file, layout));
    EXPECT_FALSE(IsRegularDescriptor(file, NativeLayout()));
    EXPECT_FALSE(IsRegularDescriptor(directory, layout));
    EXPECT_FALSE(IsRegularDescriptor(fifo, layout));
    for (const int descriptor : {file, directory, fifo}) ::close(descriptor);
    EXPECT_FALSE(IsRegularDescriptor(file, layout));
}

TEST(PlatformPathPrefixTest, OnlyPathsInATableDirectoryGetThePrefix) {
    // Linux shows no system directory under another name.
    EXPECT_EQ(AddPlatformPathPrefix("/var/data"), "/var/data");
    EXPECT_TRUE(PathPrefixTable::Current().Directories.empty());

    const PathPrefixTable table{{"/var", "/tmp", "/etc"}, "/", "/private"};
    const std::pair<const char*, const char*> cases[] = {
        {"/var", "/private/var"},
        {"/var/data", "/private/var/data"},
        {"/etc/hosts", "/private/etc/hosts"},
        {"/variant", "/variant"},
        {"/var-x/a", "/var-x/a"},
        {"/usr/var/a", "/usr/var/a"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(AddPlatformPathPrefix(path, table), expected);
    }
}

} // namespace NoFollowFileOpenerTests
