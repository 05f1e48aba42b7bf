#pragma once

// The lazy listing of a zip package's file entries: names in the order the
// archive lists its entries, directory entries left out, nothing sorted or
// de-duplicated. Each step asks the archive for the next entry.
//
// The object is its own first enumerator: the first begin() on the thread
// that created it walks this object; any later begin() (or one on another
// thread) walks a fresh enumerator, so every pass starts afresh. Reset is not
// supported.

#include "Veltor.Game/Support/PassIterator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace Veltor {

class ZipPackage;

class ZipPackageFileNames {
    enum class State : int32_t { Created = -2, Ready = 0, Finished = -1, InLoop = -3, Suspended = 1 };
    struct Passkey {};

public:
    explicit ZipPackageFileNames(std::shared_ptr<const ZipPackage> package);
    ZipPackageFileNames(const ZipPackageFileNames&) = delete;
    ZipPackageFileNames& operator=(const ZipPackageFileNames&) = delete;
    ZipPackageFileNames(Passkey, std::shared_ptr<const ZipPackage> package, State state);

    PassIterator<ZipPackageFileNames> begin();
    EnumeratorSentinel end() const noexcept { return {}; }

    // The enumerator side. NullReferenceError at the first step when the
    // package's archive is closed.
    bool MoveNext();
    const std::string& Current() const noexcept { return current_; }
    [[noreturn]] void Reset();
    void Dispose() noexcept;

private:
    bool Advance();

    std::shared_ptr<const ZipPackage> package_;
    std::string current_;
    int64_t next_ = 0;  // the archive index of the next entry
    int64_t count_ = 0; // the archive's entry count, taken at the first step
    State state_;
    std::thread::id creatingThread_;
};

// The package's listing of its contents.
struct NestedSequence {
    static ZipPackageFileNames Create(const ZipPackage& package);
};

} // namespace Veltor
