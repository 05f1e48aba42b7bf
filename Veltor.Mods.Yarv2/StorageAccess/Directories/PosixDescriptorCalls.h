#pragma once

// The descriptor calls as the system makes them, with mode 0 for every
// open and EINTR retried where the call can be interrupted.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"

#include <sys/stat.h>

namespace Veltor::Yarv2 {

class PosixDescriptorCalls : public NativeDescriptorCalls {
public:
    int Open(const char* path, int flags) const override;
    int OpenAt(int directory, const char* name, int flags) const override;
    bool Status(int descriptor, FileStatusRecord& status) const override;
    void Close(int descriptor) const override;
    int Duplicate(int descriptor) const override;
    DIR* OpenDirectoryStream(int descriptor) const override;
    dirent* ReadEntry(DIR* stream) const override;
    void CloseDirectoryStream(DIR* stream) const override;

    // The system's fstat into its own record; 0 on success.
    static int NativeStatus(int descriptor, struct stat& native) noexcept;
};

} // namespace Veltor::Yarv2
