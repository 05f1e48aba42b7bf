#pragma once

// The descriptor-level calls of the file layer, behind one interface so
// that a test can make any of them fail. Each answers a negative descriptor,
// false or null on failure (errno says why) and never raises.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"

#include <dirent.h>

namespace Veltor::Yarv2 {

class NativeDescriptorCalls {
public:
    virtual ~NativeDescriptorCalls() = default;
    virtual int Open(const char* path, int flags) const = 0;
    virtual int OpenAt(int directory, const char* name, int flags) const = 0;
    virtual bool Status(int descriptor, FileStatusRecord& status) const = 0;
    virtual void Close(int descriptor) const = 0;
    virtual int Duplicate(int descriptor) const = 0;
    // Takes over the descriptor on success.
    virtual DIR* OpenDirectoryStream(int descriptor) const = 0;
    virtual dirent* ReadEntry(DIR* stream) const = 0;
    virtual void CloseDirectoryStream(DIR* stream) const = 0;

    // The plain POSIX calls.
    static const NativeDescriptorCalls& Posix();
};

} // namespace Veltor::Yarv2
