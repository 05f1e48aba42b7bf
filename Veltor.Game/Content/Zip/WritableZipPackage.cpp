#include "Veltor.Game/Content/Zip/WritableZipPackage.h"

#include "Veltor.Game/Content/DirectoryHandle.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>
#include <zip.h>

#include <cstdlib>
#include <ctime>
#include <cstring>
#include <string>
#include <vector>

namespace Veltor {

namespace {

// 1980-01-01 00:00 UTC, the first time a zip entry can state.
constexpr time_t FixedEntryTime = 315532800;

// Frees a libzip source on every way out unless it was handed on.
struct SourceGuard {
    zip_source_t* source;
    ~SourceGuard() {
        if (source != nullptr) zip_source_free(source);
    }
};

std::vector<uint8_t> ReadSource(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
        throw InvalidOperationError("The zip library lost the archive it wrote.");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(stat.size));
    if (bytes.empty()) return bytes;
    if (zip_source_open(source) != 0) throw InvalidOperationError("The zip library lost the archive it wrote.");
    zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (read != static_cast<zip_int64_t>(bytes.size()))
        throw InvalidOperationError("The zip library lost the archive it wrote.");
    return bytes;
}

// The names of the archive's entries, in its order, deleted ones left out.
std::vector<std::string> EntryNames(zip_t* archive) {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW))
            names.emplace_back(name);
    return names;
}

// Whether the library reads the archive it wrote as the one it meant to
// write. An input with stray end records in front of its data may lead it
// to take one of those for the archive's end when it reads the result: the
// change would then be gone while it seemed to have worked.
bool ReadsBackAs(const std::vector<uint8_t>& bytes, const std::vector<std::string>& names) {
    if (bytes.empty()) return names.empty();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        return false;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        zip_source_free(source);
        return false;
    }
    const bool same = EntryNames(archive) == names;
    zip_discard(archive);
    return same;
}

} // namespace

WritableZipPackage::WritableZipPackage(std::filesystem::path path, bool createNew,
                                       std::shared_ptr<const ZipReadLimits> limits)
    : ZipPackage(path.string(), std::move(limits)), path_(std::move(path)) {
    std::vector<uint8_t> bytes;
    if (!createNew) bytes = ReadAllBytes(std::make_unique<FileStream>(path_, FileOpenMode::Read));
    AttachArchive(std::make_unique<MemoryStream>(std::move(bytes), false));
}

const std::vector<uint8_t>& WritableZipPackage::ArchiveBytes() const {
    const auto* memory = dynamic_cast<const MemoryStream*>(ArchiveStream());
    if (memory == nullptr) throw ObjectDisposedError("WritableZipPackage");
    return memory->Bytes();
}

void WritableZipPackage::Commit() {
    std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    DirectoryHandle::Open(folder).ReplaceFile(path_.filename().string(), ArchiveBytes());
}

void WritableZipPackage::Change(const std::function<void(zip*)>& apply) {
    const std::vector<uint8_t>& current = ArchiveBytes();
    zip_error_t error;
    zip_error_init(&error);
    // The library works on a copy of its own and writes the changed archive
    // into a buffer of its own; the current bytes stay as they are until
    // everything has worked. The copy must belong to the library: when it
    // appends to an archive it shares the unchanged front of its input with
    // the output and frees it with the output, whoever owns it.
    void* copy = nullptr;
    if (!current.empty()) {
        copy = std::malloc(current.size());
        if (copy == nullptr) throw std::bad_alloc();
        std::memcpy(copy, current.data(), current.size());
    }
    zip_source_t* buffer = zip_source_buffer_create(copy, current.size(), 1, &error);
    if (buffer == nullptr) {
        std::free(copy);
        zip_error_fini(&error);
        throw InvalidOperationError("The zip library could not take the archive.");
    }
    SourceGuard kept{buffer};
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, 0, &error);
    if (archive == nullptr) {
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        zip_source_free(buffer);
        throw PackageIoError(fmt::format("'{}' cannot be changed: {}", Name(), message), 0);
    }
    zip_error_fini(&error);
    try {
        apply(archive);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    const std::vector<std::string> names = EntryNames(archive);
    if (zip_close(archive) != 0) {
        std::string message = zip_strerror(archive);
        zip_discard(archive);
        throw PackageIoError(fmt::format("'{}' cannot be changed: {}", Name(), message), 0);
    }
    std::vector<uint8_t> changed = ReadSource(buffer);
    if (!ReadsBackAs(changed, names))
        throw PackageIoError(
            fmt::format("'{}' cannot be changed: the zip library does not read the archive it writes for it as "
                        "written (end records in the middle of the file?).",
                        Name()),
            0);

    std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    DirectoryHandle::Open(folder).ReplaceFile(path_.filename().string(), changed);
    AttachArchive(std::make_unique<MemoryStream>(std::move(changed), false));
}

void WritableZipPackage::Update(std::string_view name, std::span<const uint8_t> bytes) {
    if (name.empty() || name.find('\0') != std::string_view::npos)
        throw ArgumentError(fmt::format("'{}' cannot name a zip entry.", name), "name");
    AddEntry(name, bytes, false);
    // Data of one repeated value (the cells of a blank map) deflates beyond
    // the ratio that every reader refuses as a possible zip bomb: such an
    // entry is stored as it is instead, so that what this package writes can
    // be read again under its own limits.
    try {
        (void)GetStream(name);
    } catch (const PackageIoError& error) {
        if (error.Code() != 1 || !Limits().AllowsEntryBytes(static_cast<int64_t>(bytes.size()))) throw;
        AddEntry(name, bytes, true);
    }
}

void WritableZipPackage::AddEntry(std::string_view name, std::span<const uint8_t> bytes, bool stored) {
    Change([&](zip_t* archive) {
        // The library frees the copy once the archive is written.
        void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
        if (copy == nullptr) throw std::bad_alloc();
        if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* data = zip_source_buffer(archive, copy, bytes.size(), 1);
        if (data == nullptr) {
            std::free(copy);
            throw InvalidOperationError(
                fmt::format("The zip library could not take the data: {}", zip_strerror(archive)));
        }
        const zip_int64_t index =
            zip_file_add(archive, std::string(name).c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            std::string message = zip_strerror(archive);
            zip_source_free(data);
            throw ArgumentError(fmt::format("'{}' cannot be added to '{}': {}", name, Name(), message), "name");
        }
        // Every entry carries the same time: what is written twice is written
        // the same, so a save without changes leaves the file as it was.
        if (zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), FixedEntryTime, 0) != 0)
            throw PackageIoError(fmt::format("'{}' cannot be dated in '{}': {}", name, Name(), zip_strerror(archive)),
                                 0);
        if (stored && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
            throw PackageIoError(fmt::format("'{}' cannot be stored in '{}': {}", name, Name(), zip_strerror(archive)),
                                 0);
    });
}

void WritableZipPackage::Delete(std::string_view name) {
    Change([&](zip_t* archive) {
        if (name.find('\0') != std::string_view::npos) return;
        zip_int64_t index = LocateIn(archive, name);
        if (index >= 0 && zip_delete(archive, static_cast<zip_uint64_t>(index)) != 0)
            throw PackageIoError(
                fmt::format("'{}' cannot be removed from '{}': {}", name, Name(), zip_strerror(archive)), 0);
    });
}

} // namespace Veltor
