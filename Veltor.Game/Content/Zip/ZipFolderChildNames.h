#pragma once

// The lazy listing of the files directly inside a zip package's folder, by
// their names relative to the folder: of the package's file names, those
// that continue the folder's path with '/' and have exactly one non-empty
// part after it. Files in subfolders are not listed, and since only file
// entries are walked, neither are the subfolders themselves. Enumerated as
// a FirstPassSequence: every pass starts afresh; Reset is not supported.

#include "Veltor.Game/Content/Zip/ZipPackageFileNames.h"
#include "Veltor.Game/Support/Collections/FirstPassSequence.h"

#include <memory>
#include <optional>
#include <string>

namespace Veltor {

class ZipPackage;

class ZipFolderChildNames : public FirstPassSequence<ZipFolderChildNames> {
    struct Passkey {};

public:
    // The files directly under `path` (without a trailing '/') in the package.
    ZipFolderChildNames(std::shared_ptr<const ZipPackage> package, std::string path);
    ZipFolderChildNames(Passkey, std::shared_ptr<const ZipPackage> package, std::string path, State state);

    const std::string& Current() const noexcept { return current_; }

private:
    friend class FirstPassSequence<ZipFolderChildNames>;

    void StartPass();
    void ResumePass() { ++*inner_; }
    bool Advance();
    void EndPass() noexcept;
    std::unique_ptr<ZipFolderChildNames> NewPass() const;

    std::shared_ptr<const ZipPackage> package_;
    std::string path_;
    std::string current_;
    // The package's file names while a pass is under way.
    std::optional<ZipPackageFileNames> names_;
    std::optional<PassIterator<ZipPackageFileNames>> inner_;
};

} // namespace Veltor
