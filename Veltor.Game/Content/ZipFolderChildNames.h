#pragma once

// The lazy listing of the files directly inside a zip package's folder, by
// their names relative to the folder: of the package's file names, those
// that continue the folder's path with '/' and have exactly one non-empty
// part after it. Files in subfolders are not listed, and since only file
// entries are walked, neither are the subfolders themselves.
//
// Enumerated like ZipPackageFileNames: the object is its own first pass on
// its creating thread, later passes are fresh; Reset is not supported.

#include "Veltor.Game/Content/ZipPackageFileNames.h"
#include "Veltor.Game/Support/PassIterator.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Veltor {

class ZipPackage;

class ZipFolderChildNames {
    enum class State : int32_t { Created = -2, Ready = 0, Finished = -1, InLoop = -3, Suspended = 1 };
    struct Passkey {};

public:
    // The files directly under `path` (without a trailing '/') in the package.
    ZipFolderChildNames(std::shared_ptr<const ZipPackage> package, std::string path);
    ZipFolderChildNames(const ZipFolderChildNames&) = delete;
    ZipFolderChildNames& operator=(const ZipFolderChildNames&) = delete;
    ZipFolderChildNames(Passkey, std::shared_ptr<const ZipPackage> package, std::string path, State state);

    PassIterator<ZipFolderChildNames> begin();
    EnumeratorSentinel end() const noexcept { return {}; }

    bool MoveNext();
    const std::string& Current() const noexcept { return current_; }
    [[noreturn]] void Reset();
    void Dispose() noexcept;

private:
    bool Advance();

    std::shared_ptr<const ZipPackage> package_;
    std::string path_;
    std::string current_;
    // The package's file names while a pass is under way.
    std::optional<ZipPackageFileNames> names_;
    std::optional<PassIterator<ZipPackageFileNames>> inner_;
    State state_;
    std::thread::id creatingThread_;
};

} // namespace Veltor
