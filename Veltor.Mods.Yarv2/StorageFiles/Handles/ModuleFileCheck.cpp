#include "Veltor.Mods.Yarv2/StorageFiles/Handles/ModuleFileCheck.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::Yarv2 {

ModuleFileCheck::ModuleFileCheck(std::shared_ptr<OpenedFile> file, std::unique_ptr<HandleReadStream> stream,
                                 std::string name, ModuleVersionId fileModuleId,
                                 std::optional<ModuleVersionId> loadedModuleId)
    : file_(std::move(file)), stream_(std::move(stream)), name_(std::move(name)), fileModuleId_(fileModuleId),
      loadedModuleId_(loadedModuleId) {
    try {
        if (!file_) throw ArgumentNullError("file");
        if (!stream_) throw ArgumentNullError("stream");
        RequireMarkedName(name_, "name");
        if (name_ != file_->PathText())
            throw ArgumentError("The module's name is not the name it was opened by.", "name");
        if (std::all_of(fileModuleId_.begin(), fileModuleId_.end(), [](uint8_t b) { return b == 0; }))
            throw ArgumentError("A module's identifier cannot be all zero.", "fileModuleId");
        size_ = file_->Size();
    } catch (...) {
        // Refused, the check still owns what it was given.
        Dispose();
        throw;
    }
}

ModuleFileCheck::~ModuleFileCheck() { Dispose(); }

std::unique_ptr<HandleReadStream> ModuleFileCheck::TakeStream() {
    std::lock_guard guard(lock_);
    if (file_ && stream_ && !streamTaken_) {
        streamTaken_ = true;
        return std::move(stream_);
    }
    if (streamTaken_ && stream_) throw InvalidOperationError("The module's stream was taken already.");
    throw ObjectDisposedError("ModuleFileCheck");
}

bool ModuleFileCheck::VerifyUnchanged() const {
    std::shared_ptr<OpenedFile> file;
    {
        std::lock_guard guard(lock_);
        file = file_;
    }
    if (!file) throw ObjectDisposedError("ModuleFileCheck");
    return file->VerifyUnchanged();
}

void ModuleFileCheck::Dispose() {
    std::shared_ptr<OpenedFile> file;
    std::unique_ptr<HandleReadStream> stream;
    {
        std::lock_guard guard(lock_);
        file = std::move(file_);
        stream = std::move(stream_);
    }
    if (stream) stream->Close();
    if (file) file->Dispose();
}

} // namespace Veltor::Yarv2
