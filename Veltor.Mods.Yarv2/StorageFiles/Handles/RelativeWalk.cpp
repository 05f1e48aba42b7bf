/*
 * Opens a regular file below a held directory by walking its segments, each opened relative to the
 * descriptor before it. The opener class parses a name into segments, runs the walk and drops the
 * statuses it gathers, keeping the descriptor. Success shows in whether the returned owner is
 * open. That descriptor can then go to StreamOf, which moves it into a buffered stream.
 */
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/RelativeWalk.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/OpenedFile.h"
#include "Veltor.Mods.Yarv2/StorageValues/PathSegments.h"

#include <optional>

namespace Veltor::Yarv2 {

OwnedDescriptor WalkRelativeFile(const SharedFileHandle& directory, std::span<const std::string> segments,
                                 std::vector<FileStatusRecord>& chain, FileStatusRecord& status) {
    chain.clear();
    status = FileStatusRecord();
    const auto fail = [&] {
        chain.clear();
        status = FileStatusRecord();
        return OwnedDescriptor();
    };
    if (segments.empty()) return fail();
    OwnedDescriptor current;
    FileStatusRecord step;
    if (!directory.TryReopen(current, step)) return fail();
    chain.push_back(step);
    const PlatformConstants& constants = directory.Constants();
    const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix();
    // The last segment is left to the file open below: a/b/c walks a and b here, and a single
    // segment skips the loop.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        OwnedDescriptor next(calls.OpenAt(current.Get(), segments[i].c_str(), constants.DirectoryOpenFlags()));
        if (!next.IsOpen() || !ReadFileStatus(next.Get(), constants, step) || !step.IsDirectory()) return fail();
        current = std::move(next);
        chain.push_back(step);
    }
    OwnedDescriptor file(calls.OpenAt(current.Get(), segments.back().c_str(), constants.FileOpenFlags()));
    if (!file.IsOpen() || !ReadFileStatus(file.Get(), constants, step) || !step.IsRegularFile() || step.Size() < 0)
        return fail();
    // Written once the checks have passed, so a filled status goes together with an open file.
    status = step;
    return file;
}

bool CheckedRelativeOpen::Accept(std::string_view name) const {
    std::optional<std::vector<std::string>> segments;
    return PathSegments::TryParse(name, segments);
}

RelativeOpenResult CheckedRelativeOpen::Open(const SharedFileHandle& directory, std::string_view name) const {
    std::optional<std::vector<std::string>> segments;
    // The same parser as in Accept, so a name refused there comes back here as an unopened result,
    // without touching the disk.
    if (!PathSegments::TryParse(name, segments)) return {};
    std::vector<FileStatusRecord> chain;
    FileStatusRecord status;
    OwnedDescriptor file = WalkRelativeFile(directory, *segments, chain, status);
    if (!file.IsOpen()) return {};
    return {true, std::move(file)};
}

std::unique_ptr<Stream> CheckedRelativeOpen::StreamOf(OwnedDescriptor file) const {
    return std::make_unique<DescriptorStream>(std::move(file), OpenedFile::ReadBufferSize);
}

const CheckedRelativeOpen& CheckedRelativeOpen::Instance() {
    static const CheckedRelativeOpen opener;
    return opener;
}

} // namespace Veltor::Yarv2
