/*
 * Reads entries of a zip archive through libzip, which pulls its bytes from one of our streams by
 * way of a callback. Create and Open make the package, and AttachArchive hands the stream to the
 * library and keeps the archive handle. Lookups go through Locate to an index, and GetStream and
 * OpenPackage work from that index. An exception thrown by the stream is parked in the Source and
 * later travels inside the PackageIoError. The archive owns the Source, so archive_ and source_
 * are set and cleared together.
 */
#include "Veltor.Game/Content/Zip/ZipPackage.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Content/Limits/ZipReadLimits.h"
#include "Veltor.Game/Content/Zip/ZipPackageFolder.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <fmt/format.h>
#include <zip.h>
#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace Veltor {

// The library reads the archive through this source over our stream. The
// library owns it and frees it with the archive; errors of the stream are
// kept so that the caller sees them rather than the library's summary.
struct ZipPackage::Source {
    std::unique_ptr<Stream> stream;
    // Measured once, at construction; it answers the library's size query, bounds its seeks and
    // caps an entry's stored size in GetStream.
    int64_t length = 0;
    zip_error_t error{};
    // The last exception the stream threw; whoever reports the error takes it out, so that a later
    // error does not carry an old cause.
    std::exception_ptr failure;

    // The length is read from the member, not from the parameter, which is already moved from.
    // This relies on stream being declared before length.
    explicit Source(std::unique_ptr<Stream> s) : stream(std::move(s)), length(stream->Length()) {
        zip_error_init(&error);
    }
    ~Source() { zip_error_fini(&error); }

    static zip_int64_t Callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t Run(void* data, zip_uint64_t dataLength, zip_source_cmd_t command);
};

zip_int64_t ZipPackage::Source::Callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<Source*>(userdata);
    if (command == ZIP_SOURCE_FREE) {
        // Takes back the ownership given up in AttachArchive, and the object dies at the end of
        // this block. The command is handled here rather than in Run because nothing may touch the
        // source afterwards.
        std::unique_ptr<Source> owned(source);
        return 0;
    }
    // No exception may cross the library.
    try {
        return source->Run(data, length, command);
    } catch (...) {
        source->failure = std::current_exception();
        // The library learns only that a read failed, and fetches this error with
        // ZIP_SOURCE_ERROR; the exception itself waits in failure.
        zip_error_set(&source->error, ZIP_ER_READ, 0);
        return -1;
    }
}

// Answers one library command. A negative result means failure, with the reason in error;
// otherwise it is zero, a byte count or a position, depending on the command.
zip_int64_t ZipPackage::Source::Run(void* data, zip_uint64_t dataLength, zip_source_cmd_t command) {
    switch (command) {
    // Each opening starts from the first byte, wherever an earlier use left the stream.
    case ZIP_SOURCE_OPEN: stream->SetPosition(0); return 0;
    case ZIP_SOURCE_READ: {
        // Caps one read at 2147483647 bytes: a request for 3000000000 is served as one for
        // 2147483647.
        auto wanted = static_cast<std::size_t>(std::min<zip_uint64_t>(dataLength, std::numeric_limits<int32_t>::max()));
        return stream->Read(std::span<uint8_t>(static_cast<uint8_t*>(data), wanted));
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        // Gives null and sets the error when the library's buffer is too small for the structure.
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, dataLength, &error);
        if (stat == nullptr) return -1;
        zip_stat_init(stat);
        stat->size = static_cast<zip_uint64_t>(length);
        // The library uses only the fields marked valid, so without this flag the size would count
        // as unknown.
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&error, data, dataLength);
    case ZIP_SOURCE_SEEK: {
        // Turns the library's offset and origin into an absolute position and refuses one outside
        // the data. With a length of 1000, an offset of -100 from the end gives 900.
        zip_int64_t target = zip_source_seek_compute_offset(
            static_cast<zip_uint64_t>(stream->Position()), static_cast<zip_uint64_t>(length), data, dataLength, &error);
        if (target < 0) return -1;
        stream->SetPosition(target);
        return 0;
    }
    case ZIP_SOURCE_TELL: return stream->Position();
    case ZIP_SOURCE_SUPPORTS:
        // The list must end with -1. It names no write commands, so the library sees a source that
        // can be read and seeked but not written.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, -1);
    default: zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

namespace {

// Replaces null limits once, at construction, so GetStream can use limits_ without a test.
std::shared_ptr<const ZipReadLimits> LimitsOrDefault(std::shared_ptr<const ZipReadLimits> limits) {
    return limits ? std::move(limits) : ResourcePolicy::Default()->Group1();
}

} // namespace

// Public so that std::make_shared can call it; the private key type keeps other code on Create and
// Open.
ZipPackage::ZipPackage(Passkey, std::string name, std::shared_ptr<const ZipReadLimits> limits)
    : ZipPackage(std::move(name), std::move(limits)) {}

ZipPackage::ZipPackage(std::string name, std::shared_ptr<const ZipReadLimits> limits)
    : name_(std::move(name)), limits_(LimitsOrDefault(std::move(limits))) {}

// During destruction the call reaches this class's Dispose even for a derived object.
ZipPackage::~ZipPackage() { Dispose(); }

std::shared_ptr<ZipPackage> ZipPackage::Create(std::unique_ptr<Stream> stream, std::string name,
                                               std::shared_ptr<const ZipReadLimits> limits) {
    if (!stream) throw ArgumentNullError("stream");
    // The library needs random access.
    if (!stream->CanSeek()) stream = std::make_unique<MemoryStream>(ReadAllBytes(std::move(stream)), false);
    // The name is set before the archive is attached because a failure message quotes it. If
    // attaching throws, the package is destroyed with a null archive_, and Dispose does nothing.
    auto package = std::make_shared<ZipPackage>(Passkey{}, std::move(name), std::move(limits));
    package->AttachArchive(std::move(stream));
    return package;
}

void ZipPackage::AttachArchive(std::unique_ptr<Stream> stream) {
    auto source = std::make_unique<Source>(std::move(stream));
    zip_error_t error;
    zip_error_init(&error);
    // The unique_ptr still owns the source during this call, so it is freed on the failure path
    // below.
    zip_source_t* zipSource = zip_source_function_create(&Source::Callback, source.get(), &error);
    if (zipSource == nullptr) {
        // The text is copied out before zip_error_fini, which may free the storage behind it.
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw InvalidOperationError(fmt::format("The zip library could not take the stream: {}", message));
    }
    Source* rawSource = source.release(); // the library frees it from here on
    zip_t* archive = zip_open_from_source(zipSource, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        // Must be copied first: zip_source_free sends ZIP_SOURCE_FREE to the callback, which
        // deletes the object rawSource points to.
        std::exception_ptr failure = rawSource->failure;
        zip_source_free(zipSource);
        throw PackageIoError(fmt::format("'{}' is no readable zip archive: {}", name_, message), 0, failure);
    }
    zip_error_fini(&error);
    // The old archive goes only once the new one is open. Discarding it also frees its Source, so
    // source_ must be replaced right after.
    if (archive_ != nullptr) zip_discard(archive_);
    archive_ = archive;
    source_ = rawSource;
}

const Stream* ZipPackage::ArchiveStream() const noexcept {
    return source_ != nullptr ? source_->stream.get() : nullptr;
}

std::shared_ptr<ZipPackage> ZipPackage::Open(const std::filesystem::path& path, bool inMemory,
                                             std::shared_ptr<const ZipReadLimits> limits) {
    auto file = std::make_unique<FileStream>(path, FileOpenMode::Read);
    if (!inMemory) return Create(std::move(file), path.string(), std::move(limits));
    return Create(std::make_unique<MemoryStream>(ReadAllBytes(std::move(file)), false), path.string(),
                  std::move(limits));
}

void ZipPackage::Dispose() {
    // Makes a second call harmless, such as the destructor's after an explicit Dispose.
    if (archive_ == nullptr) return;
    // Closes without writing anything and frees the Source through the callback, which is why
    // source_ is cleared too.
    zip_discard(archive_);
    archive_ = nullptr;
    source_ = nullptr;
}

zip* ZipPackage::OpenArchive() const {
    if (archive_ == nullptr) throw ObjectDisposedError("ZipPackage");
    return archive_;
}

// Needs an open archive, since the library's message is read from it.
void ZipPackage::ThrowArchiveError(const std::string& what) const {
    std::exception_ptr failure = source_ != nullptr ? std::exchange(source_->failure, nullptr) : nullptr;
    throw PackageIoError(fmt::format("{} in '{}': {}", what, name_, zip_strerror(archive_)), 0, failure);
}

int64_t ZipPackage::ArchiveEntryCount() const {
    if (archive_ == nullptr) throw NullReferenceError(fmt::format("The zip package '{}' has no open archive.", name_));
    return zip_get_num_entries(archive_, 0);
}

ZipPackage::ArchiveEntry ZipPackage::ArchiveEntryAt(int64_t index) const {
    if (archive_ == nullptr) throw NullReferenceError(fmt::format("The zip package '{}' has no open archive.", name_));
    auto i = static_cast<zip_uint64_t>(index);
    // Raw names are the stored bytes without conversion, the same form LocateIn compares, so a
    // listed name can be looked up again.
    const char* name = zip_get_name(archive_, i, ZIP_FL_ENC_RAW);
    if (name == nullptr) ThrowArchiveError(fmt::format("Entry {} cannot be listed", index));
    ArchiveEntry entry{name, true};
    if (!entry.Name.empty() && entry.Name.back() == '/') entry.IsFile = false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // A directory may be stored without a trailing slash, so the attributes are asked too. If they
    // cannot be read, the entry stays a file.
    if (entry.IsFile && zip_file_get_external_attributes(archive_, i, 0, &system, &attributes) == 0) {
        if (system == ZIP_OPSYS_DOS && (attributes & 0x10) != 0) entry.IsFile = false;
        // Unix hosts keep the file mode in the upper 16 bits: 0x41ED0000 shifts to 0x41ED, whose
        // type bits are 0x4000, a directory.
        if (system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFDIR) entry.IsFile = false;
    }
    return entry;
}

int64_t ZipPackage::Locate(std::string_view name) const { return LocateIn(OpenArchive(), name); }

int64_t ZipPackage::LocateIn(zip* archive, std::string_view name) {
    // The library compares C strings: a name with a zero byte would match
    // the entry named by its first part.
    if (name.find('\0') != std::string_view::npos) return -1;
    // The view need not end in a zero byte, so a string is made for the C call.
    const zip_int64_t found = zip_name_locate(archive, std::string(name).c_str(), ZIP_FL_ENC_RAW);
    // The library looks names up by the UTF-8 it makes of them, so a name it
    // takes for code page 437 (no UTF-8 flag, and a byte outside printable
    // ASCII) is not found by the bytes the listing gives: compare those bytes
    // entry by entry.
    const auto plain = [](char c) { return c >= 0x20 && c < 0x7F; };
    // A missing "x.txt" is all printable ASCII and returns -1 at once; a name containing the byte
    // 0x82 goes on to the scan.
    if (found >= 0 || std::all_of(name.begin(), name.end(), plain)) return found;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* stored = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        // Among entries with equal names, this scan gives the lowest index.
        if (stored != nullptr && name == stored) return i;
    }
    return -1;
}

std::vector<std::string> ZipPackage::Contents() const {
    std::vector<std::string> names;
    for (const std::string& name : FileNames()) names.push_back(name);
    return names;
}

ZipPackageFileNames ZipPackage::FileNames() const { return NestedSequence::Create(*this); }

bool ZipPackage::Contains(std::string_view name) const { return Locate(name) >= 0; }

std::unique_ptr<Stream> ZipPackage::GetStream(std::string_view name) const {
    // Throws when the archive is closed, so archive_ and source_ can be used directly below.
    int64_t index = Locate(name);
    if (index < 0) return nullptr;
    auto i = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    if (zip_stat_index(archive_, i, 0, &stat) != 0) ThrowArchiveError(fmt::format("'{}' cannot be examined", name));
    // The size is tested only after its valid flag; 2147483647 bytes is the largest size that
    // passes.
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size >= 0x80000000u)
        throw NotSupportedError(
            fmt::format("The zip entry '{}' in '{}' is too large or of unknown size.", name, name_));
    const auto size = static_cast<std::size_t>(stat.size);
    // The sizes are the archive's claims; they decide before anything is
    // inflated, so a small archive cannot make us inflate a large entry.
    if (!limits_->AllowsEntryBytes(static_cast<int64_t>(stat.size)))
        throw PackageIoError(fmt::format("The zip entry '{}' in '{}' unpacks to {} bytes; at most {} are allowed.",
                                         name, name_, stat.size, limits_->MaxEntryBytes()),
                             1);
    // No entry stores more bytes than the whole archive holds.
    const bool compressedKnown = (stat.valid & ZIP_STAT_COMP_SIZE) != 0;
    // With a 1000-byte archive, an entry claiming 50000 stored bytes is judged as 1000, so an
    // inflated claim cannot lower the ratio. An unknown stored size counts as 0.
    const int64_t stored =
        compressedKnown
            ? static_cast<int64_t>(std::min<zip_uint64_t>(stat.comp_size, static_cast<zip_uint64_t>(source_->length)))
            : 0;
    if (!limits_->AllowsRatio(stored, static_cast<int64_t>(stat.size)))
        throw PackageIoError(fmt::format("The zip entry '{}' in '{}' unpacks {} bytes from {}: more than {} times "
                                         "its size.",
                                         name, name_, stat.size,
                                         compressedKnown ? std::to_string(stored) : "an unknown size",
                                         limits_->MaxRatio()),
                             1);

    zip_file_t* file = zip_fopen_index(archive_, i, 0);
    if (file == nullptr) ThrowArchiveError(fmt::format("'{}' cannot be opened", name));
    // The stated size is only a claim: memory is added as data arrives, at
    // most doubling what was read, so a false size costs nothing.
    std::vector<uint8_t> bytes;
    bytes.reserve(std::min(size, InitialEntryBlock));
    bool failed = false;
    while (bytes.size() < size) {
        // An entry of 3 MiB gets 1 MiB, then 2, then 3 rather than 4, because the stated size caps
        // the growth. A size of 0 never enters the loop, so the capacity doubled here is not zero.
        if (bytes.size() == bytes.capacity()) bytes.reserve(std::min(size, bytes.capacity() * 2));
        std::size_t done = bytes.size();
        // A vector may reserve more than was asked, so the room is measured against the stated
        // size as well.
        std::size_t room = std::min(size, bytes.capacity()) - done;
        bytes.resize(done + room);
        zip_int64_t read = zip_fread(file, bytes.data() + done, room);
        // Cuts the buffer back to what really arrived; a negative result counts as no bytes.
        bytes.resize(done + static_cast<std::size_t>(std::max<zip_int64_t>(read, 0)));
        if (read <= 0) {
            failed = read < 0;
            break;
        }
    }
    // A short entry, a longer one, or one whose checksum the library rejects
    // at its end. A longer entry reads on without an error of the library's,
    // so its message would say "No error": it is named here instead.
    uint8_t extra = 0;
    bool longer = false;
    if (!failed && bytes.size() == size) {
        // Asks for one byte past the stated size: 0 is a proper end, 1 a longer entry, and a
        // negative result an error found at the end.
        const zip_int64_t more = zip_fread(file, &extra, 1);
        failed = more < 0;
        longer = more > 0;
    }
    std::string fileError;
    if (failed) {
        const zip_error_t* error = zip_file_get_error(file);
        // The error text belongs to the open entry, so it is copied before zip_fclose.
        fileError = error != nullptr && zip_error_code_zip(error) != ZIP_ER_OK
                        ? zip_file_strerror(file)
                        : fmt::format("the data could not be read after {} of {} bytes", bytes.size(), size);
    }
    // Closed before the faults are judged, so the throw below leaves no entry open.
    zip_fclose(file);
    std::string fault;
    if (failed)
        fault = fileError;
    else if (longer)
        fault = fmt::format("it holds more than the {} bytes its header states", size);
    else if (bytes.size() != size)
        fault = fmt::format("it ends after {} of the {} bytes its header states", bytes.size(), size);
    else if ((stat.valid & ZIP_STAT_CRC) != 0 && crc32_z(0, bytes.data(), bytes.size()) != stat.crc)
        fault = "CRC-32 mismatch";
    if (!fault.empty()) {
        // Attaches the stream's own exception if one caused the damage, and clears it for the next
        // call.
        std::exception_ptr failure = source_ != nullptr ? std::exchange(source_->failure, nullptr) : nullptr;
        throw PackageIoError(fmt::format("The zip entry '{}' in '{}' is damaged: {}", name, name_, fault), 0, failure);
    }
    return std::make_unique<MemoryStream>(std::move(bytes), false);
}

// A missing entry gives null and a directory its folder view before fileSystem is looked at, so
// only a file entry needs one.
std::shared_ptr<ContentPackage> ZipPackage::OpenPackage(std::string_view name, ContentFileSystem* fileSystem) {
    int64_t index = Locate(name);
    // Directories are usually stored with a trailing slash, so "a" is tried again as "a/".
    if (index < 0) index = Locate(std::string(name) + "/");
    if (index < 0) return nullptr;
    // The view shares ownership of this package and gets the name as the caller wrote it, without
    // the slash added for the lookup.
    if (!ArchiveEntryAt(index).IsFile) return std::make_shared<ZipPackageFolder>(shared_from_this(), std::string(name));
    std::unique_ptr<Stream> stream = GetStream(name);
    if (!stream) return nullptr;
    if (fileSystem == nullptr)
        throw ArgumentNullError("fileSystem", "Opening a file as a package needs a file system.");
    std::shared_ptr<ContentPackage> package;
    if (!fileSystem->TryParsePackage(stream, name, package)) return nullptr;
    return package;
}

} // namespace Veltor
