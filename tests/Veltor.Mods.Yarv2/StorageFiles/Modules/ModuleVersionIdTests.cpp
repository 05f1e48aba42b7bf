#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryView.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/ModuleFileCheck.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Modules/ModuleVersionId.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/TestSupport/Files/TempDirectory.h"
#include "tests/TestSupport/Files/FileText.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Veltor;
using namespace Veltor::Yarv2;
using Veltor::Testing::OpenDescriptorCount;

namespace ModuleVersionIdTests {

namespace fs = std::filesystem;

void PutNumber(std::vector<uint8_t>& bytes, std::size_t at, uint64_t value, int width) {
    if (bytes.size() < at + width) bytes.resize(at + width);
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> Note(uint32_t type, std::string_view name, std::vector<uint8_t> description) {
    std::vector<uint8_t> note;
    PutNumber(note, 0, name.size(), 4);
    PutNumber(note, 4, description.size(), 4);
    PutNumber(note, 8, type, 4);
    note.insert(note.end(), name.begin(), name.end());
    while (note.size() % 4) note.push_back(0);
    note.insert(note.end(), description.begin(), description.end());
    while (note.size() % 4) note.push_back(0);
    return note;
}

std::vector<uint8_t> Identifier(uint8_t first, std::size_t size = 16) {
    std::vector<uint8_t> id(size);
    for (std::size_t i = 0; i < size; ++i) id[i] = static_cast<uint8_t>(first + i);
    return id;
}

// A little-endian 64-bit module file of one program header over the notes;
// the header's type, and the block's offset and size, may be set apart.
std::vector<uint8_t> ModuleFile(const std::vector<uint8_t>& notes, uint32_t headerType = PT_NOTE,
                                std::optional<uint64_t> claimedSize = std::nullopt, uint64_t offset = 120) {
    std::vector<uint8_t> bytes(120, 0);
    const std::string_view magic(ELFMAG, SELFMAG);
    std::copy(magic.begin(), magic.end(), bytes.begin());
    bytes[EI_CLASS] = ELFCLASS64;
    bytes[EI_DATA] = ELFDATA2LSB;
    bytes[EI_VERSION] = EV_CURRENT;
    PutNumber(bytes, 32, 64, 8); // program headers at 64
    PutNumber(bytes, 54, 56, 2); // of 56 bytes
    PutNumber(bytes, 56, 1, 2);  // one of them
    PutNumber(bytes, 64, headerType, 4);
    PutNumber(bytes, 64 + 8, offset, 8);
    PutNumber(bytes, 64 + 32, claimedSize.value_or(notes.size()), 8);
    PutNumber(bytes, 64 + 48, 4, 8);
    bytes.insert(bytes.end(), notes.begin(), notes.end());
    return bytes;
}

ModuleVersionId Read(std::vector<uint8_t> bytes) {
    MemoryStream stream(std::move(bytes), false);
    return ReadModuleVersionId(stream);
}

ModuleVersionId AsId(const std::vector<uint8_t>& bytes) {
    ModuleVersionId id{};
    std::copy_n(bytes.begin(), 16, id.begin());
    return id;
}

TEST(ModuleVersionIdTest, TheIdentifierIsTheStartOfTheBuildIdentifierNote) {
    const auto other = Note(1, "GNU\0", Identifier(0xA0, 4));
    auto notes = other;
    const auto build = Note(3, std::string_view("GNU\0", 4), Identifier(1));
    notes.insert(notes.end(), build.begin(), build.end());
    EXPECT_EQ(Read(ModuleFile(notes)), AsId(Identifier(1)));
    // A longer identifier (SHA-1's 20 bytes) gives its first 16.
    EXPECT_EQ(Read(ModuleFile(Note(3, std::string_view("GNU\0", 4), Identifier(9, 20)))), AsId(Identifier(9)));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const auto valid = Note(3, std::string_view("GNU\0", 4), Identifier(1));
    const auto whole = ModuleFile(valid);
    auto truncated = valid;
    truncated.resize(valid.size() - 4);
    const Case refused[] = {
        {"no note", ModuleFile(valid, PT_LOAD)},
        {"another owner's note", ModuleFile(Note(3, std::string_view("XYZ\0", 4), Identifier(1)))},
        {"an identifier of 15 bytes", ModuleFile(Note(3, std::string_view("GNU\0", 4), Identifier(1, 15)))},
        {"an all-zero identifier", ModuleFile(Note(3, std::string_view("GNU\0", 4), std::vector<uint8_t>(16)))},
        {"a truncated note", ModuleFile(truncated)},
        {"a block claimed longer than the file", ModuleFile(valid, PT_NOTE, valid.size() + 1)},
        {"a block claimed far beyond the file", ModuleFile(valid, PT_NOTE, uint64_t{1} << 62)},
        {"a block placed beyond the file", ModuleFile(valid, PT_NOTE, std::nullopt, uint64_t{1} << 40)},
        {"a header only", std::vector<uint8_t>(whole.begin(), whole.begin() + 60)},
        {"no module at all", {'#', '!', '/', 'b', 'i', 'n'}},
        {"nothing", {}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Read(c.bytes), InvalidDataError);
    }
}

TEST(ModuleVersionIdTest, NotesAreReadOnlyInsideTheirBlock) {
    const auto note = Note(3, std::string_view("GNU\0", 4), Identifier(5));
    EXPECT_EQ(FindBuildIdInNotes(note, 4, false), AsId(Identifier(5)));
    for (std::size_t size = 0; size < note.size(); ++size)
        EXPECT_EQ(FindBuildIdInNotes(std::span(note).first(size), 4, false), std::nullopt) << size;
    // A name size that would wrap the offset around.
    std::vector<uint8_t> wrapping = note;
    PutNumber(wrapping, 0, 0xFFFFFFFF, 4);
    EXPECT_EQ(FindBuildIdInNotes(wrapping, 4, false), std::nullopt);
}

// The fixture module copied into a folder of its own, as a store would
// hold it, and the same bytes under another name.
class ModuleFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::canonical(folder_.Path());
        fs::copy_file(VELTOR_TEST_MODULE_ID_FILE, root_ / "VeltorTestModule.mark");
        fs::copy_file(VELTOR_TEST_MODULE_ID_FILE, root_ / "Unloaded.mark");
        std::ofstream(root_ / "Empty.mark") << "no module";
        std::ofstream(root_ / "notes.txt") << "not listed";
        module_ = dlopen(VELTOR_TEST_MODULE_ID_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
        view_ = DirectoryRoot::Open(root_.string()).Value()->CreateView().Value();
    }
    void TearDown() override {
        view_.reset();
        if (module_) dlclose(module_);
    }

    Veltor::Testing::TempDirectory folder_;
    fs::path root_;
    void* module_ = nullptr;
    std::shared_ptr<DirectoryView> view_;
};

TEST_F(ModuleFolder, AModuleFileAndTheLoadedModuleGiveTheSameIdentifier) {
    EXPECT_EQ(view_->ListNames(), (std::vector<std::string>{"Empty.mark", "Unloaded.mark", "VeltorTestModule.mark"}));
    const auto check = view_->OpenNamedFile("VeltorTestModule.mark");
    EXPECT_EQ(check->Name(), "VeltorTestModule.mark");
    EXPECT_EQ(check->Size(), static_cast<int64_t>(fs::file_size(root_ / "VeltorTestModule.mark")));
    ASSERT_TRUE(check->LoadedModuleId().has_value());
    EXPECT_EQ(*check->LoadedModuleId(), check->FileModuleId());
    EXPECT_EQ(FindLoadedModuleVersionId("VeltorTestModule.mark"), check->FileModuleId());
    EXPECT_TRUE(check->VerifyUnchanged());

    const auto stream = check->TakeStream();
    EXPECT_EQ(stream->Position(), 0);
    EXPECT_EQ(stream->ReadByte(), 0x7F);
    EXPECT_THROW(check->TakeStream(), ObjectDisposedError);
    check->Dispose();
    EXPECT_THROW(check->VerifyUnchanged(), ObjectDisposedError);
    // The stream outlives the check.
    EXPECT_EQ(stream->ReadByte(), 'E');

    const auto unloaded = view_->OpenNamedFile("Unloaded.mark");
    EXPECT_EQ(unloaded->FileModuleId(), FindLoadedModuleVersionId("VeltorTestModule.mark"));
    EXPECT_EQ(unloaded->LoadedModuleId(), std::nullopt);
    EXPECT_EQ(FindLoadedModuleVersionId("NoSuchModule.mark"), std::nullopt);
    EXPECT_EQ(FindLoadedModuleVersionId(""), std::nullopt);
}

TEST_F(ModuleFolder, TheRunningProgramIsFoundByTheNameOfItsExecutable) {
    const fs::path program = fs::read_symlink("/proc/self/exe");
    FileStream file(program, FileOpenMode::Read);
    const ModuleVersionId fromFile = ReadModuleVersionId(file);
    EXPECT_EQ(FindLoadedModuleVersionId(program.filename().string()), fromFile);
}

TEST_F(ModuleFolder, RefusedModulesLeaveNothingOpen) {
    const std::size_t before = OpenDescriptorCount();
    EXPECT_THROW(view_->OpenNamedFile("sub/VeltorTestModule.mark"), ArgumentError);
    EXPECT_THROW(view_->OpenNamedFile(""), ArgumentError);
    EXPECT_THROW(view_->OpenNamedFile("Missing.mark"), IoError);
    EXPECT_THROW(view_->OpenNamedFile("Empty.mark"), InvalidDataError);
    // A module the check refuses for its name: it must carry the marker.
    fs::copy_file(root_ / "Unloaded.mark", root_ / "Unmarked.so");
    EXPECT_THROW(view_->OpenNamedFile("Unmarked.so"), ArgumentError);
    EXPECT_EQ(OpenDescriptorCount(), before);
    view_->Dispose();
    EXPECT_THROW(view_->OpenNamedFile("Unloaded.mark"), ObjectDisposedError);
}

} // namespace ModuleVersionIdTests
