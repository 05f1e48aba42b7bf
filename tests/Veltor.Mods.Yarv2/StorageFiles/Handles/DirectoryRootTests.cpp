/*
 * Tests file access that stays inside one opened directory, using a real folder on disk. A root
 * opens a directory, files and views are reached from it segment by segment, and each of them
 * keeps the directory open for as long as it needs it. The tests count the process's open
 * descriptors before and after, so a leak on a success or a refusal path shows as a wrong number.
 * Name listing, path normalisation and the sorting of errors are tested on their own at the end.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryView.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/FileSystemPaths.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/RelativeWalk.h"

#include "Veltor.Game/Support/Errors.h"

#include "tests/TestSupport/Files/TempDirectory.h"
#include "tests/TestSupport/Files/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::OpenDescriptorCount;

namespace DirectoryRootTests {

namespace fs = std::filesystem;

// The temporary stream is destroyed at the end of the statement, so the content is flushed and the
// file closed before the function returns.
void WriteFile(const fs::path& path, std::string_view content) { std::ofstream(path, std::ios::binary) << content; }

// The buffer of 5 bytes makes longer texts take several reads: the 13 bytes of "inner content"
// need at least three, then a read of 0 ends the loop.
std::string ReadAll(Stream& stream) {
    std::string text;
    std::array<uint8_t, 5> buffer{};
    while (const int32_t n = stream.Read(buffer)) text.append(reinterpret_cast<const char*>(buffer.data()), n);
    return text;
}

// Throws instead of using an assertion, because a fatal assertion cannot be used in a function
// that returns a value.
std::shared_ptr<DirectoryRoot> OpenRoot(const fs::path& path) {
    auto outcome = DirectoryRoot::Open(path.string());
    if (!outcome.Succeeded()) throw std::runtime_error("the root did not open");
    return outcome.Value();
}

// A resolved folder holding a small tree: data/inner/file.txt and a few
// things a walk must refuse.
class Tree : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder's own path may contain a link, so it is resolved first; otherwise a
        // refusal in a test might come from the folder and not from the case being tried.
        root_ = fs::canonical(folder_.Path());
        fs::create_directories(root_ / "data/inner");
        WriteFile(root_ / "data/inner/file.txt", "inner content");
        WriteFile(root_ / "data/top.txt", "top");
        fs::create_directory_symlink(root_ / "data/inner", root_ / "data/linked");
        fs::create_symlink(root_ / "data/top.txt", root_ / "data/top-link.txt");
        ASSERT_EQ(::mkfifo((root_ / "data/fifo").c_str(), 0600), 0);
        // Taken last, so that descriptors opened while the tree is being made are not part of the
        // baseline.
        before_ = OpenDescriptorCount();
    }

    Veltor::Testing::TempDirectory folder_;
    fs::path root_;
    std::size_t before_ = 0;
};

TEST_F(Tree, ARootOpensOnlyOnARealDirectoryByItsAbsolutePath) {
    fs::create_directory_symlink(root_ / "data", root_ / "data-link");
    // The last entry appends a real zero byte to a path that would otherwise open, so a check that
    // stopped at the end of the C string would wrongly accept it.
    const std::string refused[] = {
        (root_ / "data-link").string(),
        (root_ / "data/top.txt").string(),
        (root_ / "missing").string(),
        "",
        "relative/data",
        (root_ / "da\nta").string(),
        (root_ / "data").string() + std::string(1, '\0'),
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        const auto outcome = DirectoryRoot::Open(path);
        ASSERT_FALSE(outcome.Succeeded());
        EXPECT_EQ(outcome.Error(), StorageResult::Kind27Code14());
        EXPECT_EQ(static_cast<int32_t>(outcome.Error().Kind()), 27);
        EXPECT_EQ(static_cast<int32_t>(outcome.Error().Code()), 14);
        // Checked within the loop, so that a descriptor left open by a refusal is reported for the
        // path that caused it.
        EXPECT_EQ(OpenDescriptorCount(), before_);
    }
    // A "." segment and a trailing slash are normalised away. The outcome is a temporary, so the
    // root is released at the end of this statement and the count returns to the baseline.
    EXPECT_TRUE(DirectoryRoot::Open((root_ / "data/./inner/").string()).Succeeded());
    EXPECT_EQ(OpenDescriptorCount(), before_);
}

TEST_F(Tree, FilesOpenOneSegmentAtATimeAndNeverThroughALink) {
    const auto root = OpenRoot(root_ / "data");
    // Covers a link in the middle and at the end of a path, a pipe, a directory, missing names, a
    // file used as a directory, a way out through "..", an absolute path and an empty one. All
    // give the same error, so the caller cannot tell these cases apart by it.
    const std::string refused[] = {
        "linked/file.txt", "top-link.txt",    "fifo",     "inner", "missing.txt", "inner/missing",
        "top.txt/x",       "../data/top.txt", "/top.txt", ""};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        const auto outcome = root->OpenFile(path);
        ASSERT_FALSE(outcome.Succeeded());
        EXPECT_EQ(outcome.Error(), StorageResult::Kind27Code14());
    }
    // The one extra descriptor is the root's own; the refused walks have closed whatever they
    // opened on the way.
    EXPECT_EQ(OpenDescriptorCount(), before_ + 1);

    const auto file = root->OpenFile("inner/file.txt").Value();
    EXPECT_EQ(file->PathText(), "inner/file.txt");
    EXPECT_EQ(file->Size(), 13);
    EXPECT_TRUE(file->VerifyUnchanged());
    auto stream = file->OpenReadStream();
    // A file hands out one read stream; asking again throws even while the file is still open.
    EXPECT_THROW(file->OpenReadStream(), InvalidOperationError);
    file->Dispose();
    // The stream has its own descriptor and its own use of the directory.
    EXPECT_EQ(ReadAll(*stream), "inner content");
    EXPECT_FALSE(stream->CanWrite());
    // Even an empty write is refused, so the check comes from the kind of stream and not from the
    // amount of data. The empty read after Close below shows the same for a closed stream.
    EXPECT_THROW(stream->Write(std::span<const uint8_t>()), NotSupportedError);
    EXPECT_THROW(stream->SetLength(0), NotSupportedError);
    EXPECT_THROW(file->VerifyUnchanged(), ObjectDisposedError);
    EXPECT_THROW(file->OpenReadStream(), ObjectDisposedError);
    stream->Close();
    EXPECT_THROW(stream->Read(std::span<uint8_t>()), ObjectDisposedError);
    EXPECT_FALSE(stream->CanRead());
    // The root is still in scope here, so it has to be disposed by hand before the count can
    // return to the baseline.
    root->Dispose();
    EXPECT_EQ(OpenDescriptorCount(), before_);
}

TEST_F(Tree, AnyChangeToTheFileOrItsPathIsReported) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // Tells whether opening a stream must fail too. It does when the opened file itself has
        // changed; when just the path now leads elsewhere, the stream can still be opened.
        bool streamFails;
    };
    const fs::path file = root_ / "data/inner/file.txt";
    const Case cases[] = {
        {"one appended byte", [&] { std::ofstream(file, std::ios::app) << "x"; }, true},
        {"a touched modification time",
         [&] { fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1)); }, true},
        {"a replaced directory on the path",
         [&] {
             // The opened file itself stays as it was, in the moved folder.
             fs::rename(root_ / "data/inner", root_ / "data/moved");
             fs::create_directory(root_ / "data/inner");
             WriteFile(file, "inner content");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case, which may have left a changed file or a moved folder behind.
        fs::remove_all(root_ / "data/inner");
        fs::remove_all(root_ / "data/moved");
        fs::create_directory(root_ / "data/inner");
        WriteFile(file, "inner content");
        const auto root = OpenRoot(root_ / "data");
        // The file is opened twice so that VerifyUnchanged and OpenReadStream each meet the change
        // on their own, and a failure of the first cannot affect the second.
        const auto first = root->OpenFile("inner/file.txt").Value();
        const auto second = root->OpenFile("inner/file.txt").Value();
        c.change();
        EXPECT_THROW(first->VerifyUnchanged(), IoError);
        if (c.streamFails)
            EXPECT_THROW(second->OpenReadStream(), IoError);
        else
            EXPECT_NE(second->OpenReadStream(), nullptr);
    }
    EXPECT_EQ(OpenDescriptorCount(), before_);
}

TEST_F(Tree, TheDirectoryStaysOpenForEveryUseAndTheHandleNamesItWhereverItMoves) {
    auto root = OpenRoot(root_ / "data");
    const auto file = root->OpenFile("top.txt").Value();
    const auto view = root->CreateView().Value();
    root->Dispose();
    // The second Dispose must do nothing: if it gave up another use of the directory, the file and
    // the view below would lose theirs.
    root->Dispose();
    // Existing uses go on, but a disposed root gives out no new file, view or handle.
    EXPECT_FALSE(root->OpenFile("top.txt").Succeeded());
    EXPECT_FALSE(root->CreateView().Succeeded());
    std::shared_ptr<SharedFileHandle> handle;
    EXPECT_FALSE(root->TryGetHandle(handle));
    EXPECT_THROW(DirectoryView refused(root.get()), ObjectDisposedError);
    EXPECT_THROW(DirectoryView refused(static_cast<DirectoryRoot*>(nullptr)), ArgumentNullError);

    // The path text is now out of date, yet the file is still found unchanged, because the check
    // starts from the open directory and not from its name.
    fs::rename(root_ / "data", root_ / "renamed");
    EXPECT_TRUE(file->VerifyUnchanged());
    EXPECT_EQ(ReadAll(*file->OpenReadStream()), "top");
    // The directory has entries, but none of them ends in ".mark", so the list is empty and no
    // error is raised.
    EXPECT_EQ(view->ListNames(), std::vector<std::string>{});
    file->Dispose();
    EXPECT_EQ(OpenDescriptorCount(), before_ + 1);

    // A handle released to its end under the view: the listing cannot reopen it.
    const auto held = view->AddedHandle();
    // Releasing again and again takes away the view's use as well, so the descriptor closes while
    // the view still refers to the handle. TryReopen then returns false, whereas ListNames throws.
    for (int i = 0; i < 4; ++i) held->Release();
    EXPECT_EQ(OpenDescriptorCount(), before_);
    OwnedDescriptor reopened;
    FileStatusRecord status;
    EXPECT_FALSE(held->TryReopen(reopened, status));
    EXPECT_THROW(view->ListNames(), IoError);
    view->Dispose();
    // The error type changes after Dispose: IoError meant that the directory was gone,
    // ObjectDisposedError means that the view is.
    EXPECT_THROW(view->ListNames(), ObjectDisposedError);
    EXPECT_EQ(OpenDescriptorCount(), before_);
}

TEST_F(Tree, APackageDirectorysRelativeOpenWalksTheSameWay) {
    std::shared_ptr<SharedFileHandle> handle;
    // The root is a temporary and ends with this statement; the handle that was taken keeps the
    // directory open until Release is called below.
    ASSERT_TRUE(OpenRoot(root_ / "data")->TryGetHandle(handle));
    const CheckedRelativeOpen& opener = CheckedRelativeOpen::Instance();
    for (const char* name : {"linked/file.txt", "top-link.txt", "fifo", "inner", "../data/top.txt", "a//b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(opener.Open(*handle, name).Succeeded);
    }
    // Accept is given no handle, so it judges the name alone. Open with the same outside name is
    // refused as well.
    EXPECT_FALSE(opener.Accept("../data/top.txt"));
    EXPECT_TRUE(opener.Accept("inner/file.txt"));
    RelativeOpenResult opened = opener.Open(*handle, "inner/file.txt");
    ASSERT_TRUE(opened.Succeeded);
    // The opened file is moved into the stream, which owns it from here and closes it when the
    // statement ends. That is why the handle's Release is enough to bring the count back.
    EXPECT_EQ(ReadAll(*opener.StreamOf(std::move(opened.File))), "inner content");
    handle->Release();
    EXPECT_EQ(OpenDescriptorCount(), before_);
    EXPECT_FALSE(opener.Open(*handle, "top.txt").Succeeded);
}

TEST(DirectoryNamesTest, OnlyModuleNamesInExactCaseAreListedInByteOrder) {
    Veltor::Testing::TempDirectory folder;
    const fs::path root = fs::canonical(folder.Path());
    for (const char* name : {"b.mark", "a.mark", "\xc3\xa9.mark", "Z.mark", "notes.txt", "mark", "a.mark.txt"})
        WriteFile(root / name, "x");
    fs::create_directory(root / "dir.txt");
    const auto view = OpenRoot(root)->CreateView().Value();
    // In byte order "Z" (0x5A) comes before "a" (0x61), and the accented letter (0xC3) comes last.
    // "mark" without a dot and "a.mark.txt" do not have the ending and are passed over.
    EXPECT_EQ(view->ListNames(), (std::vector<std::string>{"Z.mark", "a.mark", "b.mark", "\xc3\xa9.mark"}));

    // These names make the whole listing fail instead of being passed over: two that differ just
    // in case, an ending in the wrong case, and bytes that are not UTF-8. The test needs a file
    // system that tells case apart and takes such bytes.
    const std::pair<const char*, const char*> refused[] = {
        {"twin.mark", "TWIN.mark"},
        {"other.MARK", nullptr},
        {"\xff.mark", nullptr},
    };
    for (const auto& [first, second] : refused) {
        SCOPED_TRACE(first);
        // The mask keeps a byte such as 0xFF from becoming a negative number where char is signed;
        // "twin.mark" gives "case-116".
        const fs::path directory = root / fs::path(std::string("case-") + std::to_string(first[0] & 0xFF));
        fs::create_directory(directory);
        WriteFile(directory / first, "x");
        if (second) WriteFile(directory / second, "x");
        const std::size_t before = OpenDescriptorCount();
        const auto listed = OpenRoot(directory)->CreateView().Value();
        EXPECT_THROW(listed->ListNames(), IoError);
        listed->Dispose();
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

TEST(DirectoryNamesTest, EntryNamesAreTakenUpToTheirEndAndMustBeUtf8) {
    // The explicit length of 9 keeps the zero byte and "rest" in the view, so the cut at the zero
    // byte is made by the function and not by the literal.
    EXPECT_EQ(DirectoryEntryName(std::string_view("name\0rest", 9)), "name");
    EXPECT_EQ(DirectoryEntryName(std::string(300, 'a')), std::string(255, 'a'));
    EXPECT_EQ(DirectoryEntryName("\xc3\xa9"), "\xc3\xa9");
    // A name that is empty, or empty before its zero byte, is refused. So are a sequence cut off
    // after its first byte and the three-byte form of a surrogate, which UTF-8 does not allow.
    EXPECT_THROW(DirectoryEntryName(""), IoError);
    EXPECT_THROW(DirectoryEntryName(std::string_view("\0a", 2)), IoError);
    EXPECT_THROW(DirectoryEntryName("\xc3"), IoError);
    EXPECT_THROW(DirectoryEntryName("\xed\xa0\x80"), IoError);
}

TEST(FileSystemPathsTest, OnlyAbsolutePathsWithoutControlCharactersAreNormalised) {
    // Normalising works on segments: in "/a//b/../c" the empty segment goes and ".." removes "b",
    // which leaves "/a/c".
    const std::pair<std::string, std::string> accepted[] = {
        {"/", "/"}, {"/a/b", "/a/b"}, {"/a/./b/", "/a/b"}, {"/a//b/../c", "/a/c"}, {"/\xc3\xa9", "/\xc3\xa9"}};
    for (const auto& [path, expected] : accepted) {
        std::string full;
        EXPECT_TRUE(TryNormaliseAbsolutePath(path, full)) << path;
        EXPECT_EQ(full, expected);
    }
    for (const std::string& path :
         {std::string(), std::string("a/b"), std::string("./a"), std::string("/a\tb"), std::string("/a\x7f"),
          std::string("/a\xc2\x85"), std::string("/a\0b", 4), std::string("/\xff")}) {
        // The output starts with text in it to show that a refusal empties it, so a caller that
        // ignores the result does not go on with an old path.
        std::string full = "kept?";
        EXPECT_FALSE(TryNormaliseAbsolutePath(path, full)) << path;
        EXPECT_TRUE(full.empty());
    }
    EXPECT_TRUE(IsFileSystemError(IoError("x")));
    EXPECT_TRUE(IsFileSystemError(FileNotFoundError("x")));
    EXPECT_TRUE(IsFileSystemError(std::system_error(std::make_error_code(std::errc::io_error))));
    // filesystem_error derives from system_error, which in turn derives from runtime_error. The
    // plain runtime_error below must still give false, so the test may not be widened to that
    // base.
    EXPECT_TRUE(IsFileSystemError(fs::filesystem_error("x", std::make_error_code(std::errc::io_error))));
    EXPECT_FALSE(IsFileSystemError(InvalidDataError("x")));
    EXPECT_FALSE(IsFileSystemError(std::runtime_error("x")));
}

} // namespace DirectoryRootTests
