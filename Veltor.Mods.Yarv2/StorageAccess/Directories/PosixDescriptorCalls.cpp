#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PosixDescriptorCalls.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusReading.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PlatformConstantsTable.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltor::Yarv2 {

const NativeDescriptorCalls& NativeDescriptorCalls::Posix() {
    static const PosixDescriptorCalls calls;
    return calls;
}

int PosixDescriptorCalls::Open(const char* path, int flags) const {
    int descriptor = -1;
    do {
        descriptor = ::open(path, flags, 0);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

int PosixDescriptorCalls::OpenAt(int directory, const char* name, int flags) const {
    int descriptor = -1;
    do {
        descriptor = ::openat(directory, name, flags, 0);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool PosixDescriptorCalls::Status(int descriptor, FileStatusRecord& status) const {
    PlatformConstants constants;
    if (!GetCurrentPlatformConstants(constants)) {
        status = FileStatusRecord();
        return false;
    }
    return ReadFileStatus(descriptor, constants, status);
}

int PosixDescriptorCalls::NativeStatus(int descriptor, struct stat& native) noexcept {
    return ::fstat(descriptor, &native);
}

void PosixDescriptorCalls::Close(int descriptor) const {
    if (descriptor >= 0) ::close(descriptor);
}

int PosixDescriptorCalls::Duplicate(int descriptor) const { return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0); }

DIR* PosixDescriptorCalls::OpenDirectoryStream(int descriptor) const { return ::fdopendir(descriptor); }

dirent* PosixDescriptorCalls::ReadEntry(DIR* stream) const { return ::readdir(stream); }

void PosixDescriptorCalls::CloseDirectoryStream(DIR* stream) const {
    if (stream) ::closedir(stream);
}

} // namespace Veltor::Yarv2
