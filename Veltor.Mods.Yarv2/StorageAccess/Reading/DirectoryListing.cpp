#include "Veltor.Mods.Yarv2/StorageAccess/Reading/DirectoryListing.h"

#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace Veltor::Yarv2 {

namespace {

constexpr std::size_t NameFieldBytes = 256;

// Closes the directory stream when the listing ends or is dropped part-way.
class OpenDirectoryStream {
public:
    OpenDirectoryStream(const NativeDescriptorCalls& calls, DIR* stream) : calls_(calls), stream_(stream) {}
    OpenDirectoryStream(const OpenDirectoryStream&) = delete;
    OpenDirectoryStream& operator=(const OpenDirectoryStream&) = delete;
    ~OpenDirectoryStream() { calls_.CloseDirectoryStream(stream_); }
    DIR* Get() const noexcept { return stream_; }

private:
    const NativeDescriptorCalls& calls_;
    DIR* stream_;
};

std::string_view FieldBytes(std::span<const char> field) {
    const std::size_t limit = std::min(field.size(), NameFieldBytes);
    const void* zero = std::memchr(field.data(), 0, limit);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field.data()) : limit;
    return std::string_view(field.data(), length);
}

Generator<std::string> ListNames(int directory, const NativeDescriptorCalls* calls) {
    const int own = calls->OpenAt(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) {
        const int error = errno;
        throw IoError(fmt::format("The directory cannot be opened for listing: {}", std::strerror(error)), error);
    }
    DIR* raw = calls->OpenDirectoryStream(own);
    if (!raw) {
        const int error = errno;
        calls->Close(own);
        throw IoError(fmt::format("The directory cannot be listed: {}", std::strerror(error)), error);
    }
    OpenDirectoryStream stream(*calls, raw);
    while (dirent* entry = calls->ReadEntry(stream.Get())) {
        const std::span<const char> field(entry->d_name, sizeof(entry->d_name));
        std::optional<std::string> name = DirectoryListing::NameFromField(field);
        if (!name) {
            const std::string_view bytes = FieldBytes(field);
            if (bytes != StorageVocabulary::CurrentDirectory && bytes != StorageVocabulary::ParentDirectory)
                WriteLogLine("storage", fmt::format("Skipped a directory entry whose name is not UTF-8 ({} bytes).",
                                                    bytes.size()));
            continue;
        }
        co_yield std::move(*name);
    }
}

} // namespace

std::optional<std::string> DirectoryListing::NameFromField(std::span<const char> field) {
    const std::string_view bytes = FieldBytes(field);
    if (bytes.empty() || bytes == StorageVocabulary::CurrentDirectory || bytes == StorageVocabulary::ParentDirectory)
        return std::nullopt;
    if (!IsValidUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
}

Generator<std::string> DirectoryListing::Names() const { return ListNames(directory_, calls_); }

} // namespace Veltor::Yarv2
