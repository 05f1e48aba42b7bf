#pragma once

// The lazy listing of a zip package's file entries: names in the order the
// archive lists its entries, directory entries left out, nothing sorted or
// de-duplicated. Each step asks the archive for the next entry. Enumerated
// as a FirstPassSequence: every pass starts afresh; Reset is not supported.

#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class ZipPackage;

class ZipPackageFileNames : public FirstPassSequence<ZipPackageFileNames> {
    struct Passkey {};

public:
    explicit ZipPackageFileNames(std::shared_ptr<const ZipPackage> package);
    ZipPackageFileNames(Passkey, std::shared_ptr<const ZipPackage> package, State state);

    const std::string& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<ZipPackageFileNames>;

    // NullReferenceError when the package's archive is closed.
    void StartPass();
    void ResumePass() {}
    bool Advance();
    void EndPass() noexcept {}
    std::unique_ptr<ZipPackageFileNames> NewPass() const;

    std::shared_ptr<const ZipPackage> package_;
    std::string current_;
    int64_t next_ = 0;  // the archive index of the next entry
    int64_t count_ = 0; // the archive's entry count, taken at the first step
};

// The package's listing of its contents.
struct NestedSequence {
    static ZipPackageFileNames Create(const ZipPackage& package);
};

} // namespace Veltor
