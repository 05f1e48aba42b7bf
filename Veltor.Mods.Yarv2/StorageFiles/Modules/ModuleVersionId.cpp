#include "Veltor.Mods.Yarv2/StorageFiles/Modules/ModuleVersionId.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>
#include <cstring>
#include <elf.h>
#include <exception>
#include <filesystem>
#include <link.h>
#include <string>
#include <system_error>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

// No module's notes are anywhere near this large; a larger claim is a bad
// file, and reading it would only cost memory.
constexpr uint64_t LargestNoteBlock = 1 << 20;
constexpr uint64_t LargestHeaderTable = 1 << 20;
constexpr uint32_t BuildIdNoteType = 3;

// Reads numbers of the file's byte order from a block, never past its end.
class NoteByteView {
public:
    NoteByteView(std::span<const uint8_t> bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    bool Has(uint64_t offset, uint64_t count) const noexcept {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    uint64_t Number(uint64_t offset, uint32_t width) const {
        if (!Has(offset, width)) throw InvalidDataError("A module file ends inside one of its headers.");
        uint64_t value = 0;
        for (uint32_t i = 0; i < width; ++i) {
            const uint32_t index = bigEndian_ ? i : width - 1 - i;
            value = (value << 8) | bytes_[offset + index];
        }
        return value;
    }
    std::span<const uint8_t> Part(uint64_t offset, uint64_t count) const noexcept {
        return bytes_.subspan(offset, count);
    }

private:
    std::span<const uint8_t> bytes_;
    bool bigEndian_;
};

uint64_t AlignNoteUp(uint64_t value, uint64_t alignment) noexcept {
    return (value + alignment - 1) / alignment * alignment;
}

std::vector<uint8_t> ReadModuleBytesAt(Stream& stream, int64_t length, uint64_t offset, uint64_t count) {
    if (offset > static_cast<uint64_t>(length) || count > static_cast<uint64_t>(length) - offset)
        throw InvalidDataError("A module file names a part that lies outside it.");
    std::vector<uint8_t> bytes(count);
    stream.SetPosition(static_cast<int64_t>(offset));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int32_t n = stream.Read(std::span(bytes).subspan(done));
        if (n <= 0) throw InvalidDataError("A module file ends early.");
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

struct ModuleFileLayout {
    bool wide = false;
    bool bigEndian = false;
};

struct LoadedModuleMatch {
    std::string_view wanted;
    std::string programName;
    std::vector<std::optional<ModuleVersionId>> found;
    std::exception_ptr failure;
};

std::string RunningProgramFileName() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.filename().string();
}

// Linkers merge notes of both alignments into one block that claims the
// larger: the build identifier's own 4-byte alignment is tried first.
std::optional<ModuleVersionId> FindBuildIdInBlock(std::span<const uint8_t> notes, uint64_t blockAlignment,
                                                  bool bigEndian) {
    std::optional<ModuleVersionId> id = FindBuildIdInNotes(notes, 4, bigEndian);
    if (!id && blockAlignment == 8) id = FindBuildIdInNotes(notes, 8, bigEndian);
    return id;
}

void MatchLoadedModule(const dl_phdr_info& info, LoadedModuleMatch& match) {
    const char* path = info.dlpi_name;
    const std::string name =
        path == nullptr || path[0] == '\0' ? match.programName : std::filesystem::path(path).filename().string();
    if (name.empty() || name != match.wanted) return;
    std::optional<ModuleVersionId> id;
    for (ElfW(Half) i = 0; i < info.dlpi_phnum && !id; ++i) {
        const ElfW(Phdr)& header = info.dlpi_phdr[i];
        if (header.p_type != PT_NOTE || header.p_memsz > LargestNoteBlock) continue;
        const auto* notes = reinterpret_cast<const uint8_t*>(info.dlpi_addr + header.p_vaddr);
        id = FindBuildIdInBlock(std::span(notes, header.p_memsz), header.p_align,
                                __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__);
    }
    match.found.push_back(id);
}

int VisitLoadedModule(dl_phdr_info* info, std::size_t, void* data) {
    auto& match = *static_cast<LoadedModuleMatch*>(data);
    // Nothing may unwind through the system's walk: a failure ends it and
    // is raised after.
    try {
        MatchLoadedModule(*info, match);
        return 0;
    } catch (...) {
        match.failure = std::current_exception();
        return 1;
    }
}

} // namespace

std::optional<ModuleVersionId> FindBuildIdInNotes(std::span<const uint8_t> notes, std::size_t alignment,
                                                  bool bigEndian) {
    const NoteByteView view(notes, bigEndian);
    uint64_t offset = 0;
    while (view.Has(offset, 12)) {
        const uint64_t nameSize = view.Number(offset, 4);
        const uint64_t descriptionSize = view.Number(offset + 4, 4);
        const uint64_t type = view.Number(offset + 8, 4);
        const uint64_t nameStart = offset + 12;
        const uint64_t descriptionStart = nameStart + AlignNoteUp(nameSize, alignment);
        if (!view.Has(nameStart, nameSize) || !view.Has(descriptionStart, descriptionSize)) return std::nullopt;
        const std::span<const uint8_t> name = view.Part(nameStart, nameSize);
        const bool gnu = nameSize == 4 && std::memcmp(name.data(), "GNU\0", 4) == 0;
        if (gnu && type == BuildIdNoteType && descriptionSize >= 16) {
            ModuleVersionId id{};
            const std::span<const uint8_t> description = view.Part(descriptionStart, 16);
            std::copy(description.begin(), description.end(), id.begin());
            return id;
        }
        offset = descriptionStart + AlignNoteUp(descriptionSize, alignment);
    }
    return std::nullopt;
}

ModuleVersionId ReadModuleVersionId(Stream& stream) {
    if (!stream.CanRead() || !stream.CanSeek()) throw InvalidDataError("A module file must be readable and seekable.");
    const int64_t length = stream.Length();
    const std::vector<uint8_t> identification = ReadModuleBytesAt(stream, length, 0, std::min<int64_t>(length, 16));
    if (identification.size() < 16 || std::memcmp(identification.data(), ELFMAG, SELFMAG) != 0)
        throw InvalidDataError("The file is no module file.");
    ModuleFileLayout layout;
    layout.wide = identification[EI_CLASS] == ELFCLASS64;
    layout.bigEndian = identification[EI_DATA] == ELFDATA2MSB;
    if ((!layout.wide && identification[EI_CLASS] != ELFCLASS32) ||
        (!layout.bigEndian && identification[EI_DATA] != ELFDATA2LSB))
        throw InvalidDataError("The module file is of an unknown kind.");

    const uint64_t headerSize = layout.wide ? 64 : 52;
    const std::vector<uint8_t> headerBytes = ReadModuleBytesAt(stream, length, 0, headerSize);
    const NoteByteView header(headerBytes, layout.bigEndian);
    const uint32_t address = layout.wide ? 8 : 4;
    const uint64_t tableOffset = header.Number(layout.wide ? 32 : 28, address);
    const uint64_t entrySize = header.Number(layout.wide ? 54 : 42, 2);
    const uint64_t entryCount = header.Number(layout.wide ? 56 : 44, 2);
    const uint64_t smallestEntry = layout.wide ? 56 : 32;
    if (entryCount == 0 || entrySize < smallestEntry || entrySize * entryCount > LargestHeaderTable)
        throw InvalidDataError("The module file has no program headers to hold its identifier.");

    const std::vector<uint8_t> tableBytes = ReadModuleBytesAt(stream, length, tableOffset, entrySize * entryCount);
    const NoteByteView table(tableBytes, layout.bigEndian);
    for (uint64_t i = 0; i < entryCount; ++i) {
        const uint64_t at = i * entrySize;
        if (table.Number(at, 4) != PT_NOTE) continue;
        const uint64_t offset = table.Number(at + (layout.wide ? 8 : 4), address);
        const uint64_t size = table.Number(at + (layout.wide ? 32 : 16), address);
        const uint64_t alignment = table.Number(at + (layout.wide ? 48 : 28), address);
        if (size > LargestNoteBlock) throw InvalidDataError("A module file claims a note block too large.");
        const std::vector<uint8_t> notes = ReadModuleBytesAt(stream, length, offset, size);
        const std::optional<ModuleVersionId> id = FindBuildIdInBlock(notes, alignment, layout.bigEndian);
        if (!id) continue;
        if (std::all_of(id->begin(), id->end(), [](uint8_t b) { return b == 0; }))
            throw InvalidDataError("The module file's identifier is all zero.");
        return *id;
    }
    throw InvalidDataError("The module file carries no build identifier.");
}

std::optional<ModuleVersionId> FindLoadedModuleVersionId(std::string_view fileName) {
    LoadedModuleMatch match{fileName, RunningProgramFileName(), {}, nullptr};
    if (fileName.empty()) return std::nullopt;
    dl_iterate_phdr(VisitLoadedModule, &match);
    if (match.failure) std::rethrow_exception(match.failure);
    std::optional<ModuleVersionId> result;
    bool taken = false;
    for (const std::optional<ModuleVersionId>& id : match.found) {
        if (taken && id != result) throw InvalidDataError("Two loaded modules share one file name.");
        result = id;
        taken = true;
    }
    return result;
}

} // namespace Veltor::Yarv2
