#pragma once

// One module file of a directory view, opened and read for its version
// identifier, with the identifier of the loaded module of the same name.
// It owns the opened file and its read stream, which it hands out once;
// whoever reads the module through it can ask afterwards whether the file
// is still the one that was checked.

#include "Veltor.Mods.Yarv2/StorageFiles/Handles/HandleReadStream.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/OpenedFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Modules/ModuleVersionId.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class ModuleFileCheck {
public:
    // Takes over the file and the stream, and disposes both when it refuses
    // them: ArgumentNullError naming "file" or "stream"; ArgumentError naming
    // "name" for a name that is not a safe name with the store's marker or
    // differs from the file's path, naming "fileModuleId" for an all-zero
    // identifier.
    ModuleFileCheck(std::shared_ptr<OpenedFile> file, std::unique_ptr<HandleReadStream> stream, std::string name,
                    ModuleVersionId fileModuleId, std::optional<ModuleVersionId> loadedModuleId);
    ~ModuleFileCheck();
    ModuleFileCheck(const ModuleFileCheck&) = delete;
    ModuleFileCheck& operator=(const ModuleFileCheck&) = delete;

    const std::string& Name() const noexcept { return name_; }
    int64_t Size() const noexcept { return size_; }
    const ModuleVersionId& FileModuleId() const noexcept { return fileModuleId_; }
    const std::optional<ModuleVersionId>& LoadedModuleId() const noexcept { return loadedModuleId_; }

    // The stream, once, at the file's start. ObjectDisposedError once
    // disposed or taken.
    std::unique_ptr<HandleReadStream> TakeStream();
    // The opened file's VerifyUnchanged; ObjectDisposedError once disposed.
    bool VerifyUnchanged() const;
    // Disposes the stream still held, then the file; again does nothing.
    void Dispose();

private:
    mutable std::mutex lock_;
    std::shared_ptr<OpenedFile> file_;
    std::unique_ptr<HandleReadStream> stream_;
    std::string name_;
    bool streamTaken_ = false;
    int64_t size_ = 0;
    ModuleVersionId fileModuleId_;
    std::optional<ModuleVersionId> loadedModuleId_;
};

} // namespace Veltor::Yarv2
