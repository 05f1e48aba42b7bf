#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/ImportSourceFile.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/FileNames.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

namespace fs = std::filesystem;

// Makes each missing directory on the way with mode 0700, so that nothing
// made here is open to other users.
void MakeImportDirectories(const fs::path& directory) {
    fs::path walked;
    for (const fs::path& part : directory) {
        walked /= part;
        if (::mkdir(walked.c_str(), 0700) == 0 || errno == EEXIST) continue;
        throw IoError(fmt::format("Cannot create the directory '{}': {}", walked.string(), std::strerror(errno)),
                      errno);
    }
}

} // namespace

int32_t StreamCopyImportContext::CopyContent(Stream& source, int64_t size, Stream& target) {
    std::vector<uint8_t> buffer(81920);
    int64_t left = size;
    while (left > 0) {
        const auto want = static_cast<std::size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
        const int32_t count = source.Read(std::span<uint8_t>(buffer.data(), want));
        if (count <= 0) return 1;
        target.Write(std::span<const uint8_t>(buffer.data(), static_cast<std::size_t>(count)));
        left -= count;
    }
    target.Flush();
    return 0;
}

int32_t ImportSourceFile(ImportContext* context, NamedSourceItem* source, std::string_view targetPath) {
    if (!context) throw ArgumentNullError("context");
    if (!source) throw ArgumentNullError("source");
    const int64_t size = source->Size();
    if (size < 1 || size > MaxImportedFileBytes)
        throw InvalidDataError(
            fmt::format("The offered file holds {} bytes; 1 to {} can be imported.", size, MaxImportedFileBytes));
    if (targetPath.empty()) throw ArgumentError("The target path is empty.", "targetPath");
    const std::string_view extension = ExtensionOf(source->Name());
    const bool importable = !extension.empty() && std::any_of(ImportableExtensions.begin(), ImportableExtensions.end(),
                                                              [&](std::string_view accepted) {
                                                                  return AsciiEqualsIgnoringCase(accepted, extension);
                                                              });
    if (!importable) throw InvalidDataError(fmt::format("'{}' is not a file that can be imported.", source->Name()));

    const fs::path target = fs::absolute(fs::path(targetPath)).lexically_normal();
    MakeImportDirectories(target.parent_path());

    std::unique_ptr<Stream> input = source->OpenRead();
    struct InputCloser {
        Stream* stream;
        ~InputCloser() {
            if (stream) stream->Close();
        }
    } inputCloser{input.get()};
    if (!input || !input->CanRead() || !input->CanSeek() || input->Position() != 0 || input->Length() != size)
        throw InvalidDataError(fmt::format("The offered file '{}' cannot be read as it was offered.", source->Name()));

    const int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw IoError(fmt::format("Cannot create '{}': {}", target.string(), std::strerror(errno)), errno);
    DescriptorStream output(OwnedDescriptor(descriptor), DescriptorAccess::Write);
    struct OutputCloser {
        Stream& stream;
        ~OutputCloser() { stream.Close(); }
    } outputCloser{output};
    return context->CopyContent(*input, size, output);
}

} // namespace Veltor::Yarv2
