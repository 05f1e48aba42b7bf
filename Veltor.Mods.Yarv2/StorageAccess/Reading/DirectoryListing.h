#pragma once

// The entry names of an open directory, read lazily. Each enumeration opens
// its own description of the directory (never a duplicate, which would
// share one read offset with the caller and with every other listing), so
// listing twice gives the same names and the caller's descriptor does not
// move. "." and ".." are left out, and a name that is not valid UTF-8 is
// logged and skipped rather than decoded into a text it could share with
// another name.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"

#include "Veltor.Game/Support/Collections/Generator.h"

#include <optional>
#include <span>
#include <string>

namespace Veltor::Yarv2 {

class DirectoryListing {
public:
    explicit DirectoryListing(int directory, const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix())
        : directory_(directory), calls_(&calls) {}

    // A fresh single-pass sequence over the directory; IoError at the first
    // step when the directory cannot be opened for listing. The listing must
    // outlive nothing: the sequence keeps what it needs.
    Generator<std::string> Names() const;

    // The name in a raw entry-name field: the bytes up to the first zero, at
    // most 256; absent when they are empty, not valid UTF-8 or "." or "..".
    static std::optional<std::string> NameFromField(std::span<const char> field);

private:
    int directory_;
    const NativeDescriptorCalls* calls_;
};

} // namespace Veltor::Yarv2
