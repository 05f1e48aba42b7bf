#include "Veltor.Mods.Yarv2/StorageFiles/Platform/NoFollowFileOpener.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Veltor::Yarv2 {

namespace {

// The answers of open that only say the path names no readable file here.
bool IsNoFileAnswer(int error) noexcept {
    return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENXIO || error == ENAMETOOLONG;
}

} // namespace

std::unique_ptr<Stream> NoFollowFileOpener::OpenRead(std::string_view path) const {
    if (path.empty()) return nullptr;
    return OpenPlain(path);
}

std::unique_ptr<Stream> NoFollowFileOpener::OpenPlain(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return nullptr;
    PlatformConstants constants;
    if (!GetCurrentPlatformConstants(constants)) return nullptr;
    const std::string text(path);
    OwnedDescriptor file(NativeDescriptorCalls::Posix().Open(text.c_str(), constants.FileOpenFlags()));
    if (!file.IsOpen()) {
        const int error = errno;
        if (IsNoFileAnswer(error)) return nullptr;
        throw IoError(fmt::format("The file cannot be opened: {}", std::strerror(error)), error);
    }
    FileStatusRecord status;
    if (!ReadFileStatus(file.Get(), constants, status) || !status.IsRegularFile()) return nullptr;
    return std::make_unique<DescriptorStream>(std::move(file));
}

} // namespace Veltor::Yarv2
