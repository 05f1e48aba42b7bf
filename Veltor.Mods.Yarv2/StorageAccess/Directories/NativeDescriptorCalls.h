#pragma once

// The descriptor-level calls of the file layer, behind one interface so
// that a test can make any of them fail. Each answers a negative descriptor,
// false or null on failure (errno says why) and never raises.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/FileStatusRecord.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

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

    // The calls that change the file system. Each does what the system call
    // of its name does, with EINTR retried, and answers what it answers; a
    // double overrides only the ones it makes fail.
    virtual int OpenAtWithMode(int directory, const char* name, int flags, mode_t mode) const;
    virtual int Sync(int descriptor) const;
    virtual int RenameAt(int fromDirectory, const char* from, int toDirectory, const char* to) const;
    // A rename that never replaces an entry at the target (EEXIST then).
    // Where the file system does not know the flag, a file is moved by a
    // hard link and the removal of its old name, which refuses a taken name
    // as well.
    virtual int RenameAtNoReplace(int fromDirectory, const char* from, int toDirectory, const char* to) const;
    virtual int MakeDirectoryAt(int directory, const char* name, mode_t mode) const;
    virtual int UnlinkAt(int directory, const char* name, int flags) const;
    virtual int ChangeMode(int descriptor, mode_t mode) const;
    // The status of the name itself, a link not followed.
    virtual int StatusAtNoFollow(int directory, const char* name, struct stat& native) const;

    // The plain POSIX calls.
    static const NativeDescriptorCalls& Posix();
};

} // namespace Veltor::Yarv2
