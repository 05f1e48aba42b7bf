#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryView.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/ModuleFileCheck.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/OpenedFile.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Modules/ModuleVersionId.h"
#include "Veltor.Mods.Yarv2/StorageValues/PathSegments.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

namespace {

std::shared_ptr<SharedFileHandle> HandleOfRoot(DirectoryRoot* root) {
    if (root == nullptr) throw ArgumentNullError("root");
    std::shared_ptr<SharedFileHandle> handle;
    if (!root->TryGetHandle(handle)) throw ObjectDisposedError("DirectoryRoot");
    return handle;
}

} // namespace

DirectoryView::DirectoryView(DirectoryRoot* root) : DirectoryView(HandleOfRoot(root)) {}

DirectoryView::DirectoryView(std::shared_ptr<SharedFileHandle> handle) : handle_(std::move(handle)) {
    if (!handle_) throw ArgumentNullError("handle");
}

DirectoryView::~DirectoryView() { Dispose(); }

std::shared_ptr<SharedFileHandle> DirectoryView::Held() const {
    std::lock_guard guard(lock_);
    if (!handle_) throw ObjectDisposedError("DirectoryView");
    return handle_;
}

std::vector<std::string> DirectoryView::ListNames() const { return ListDirectoryNames(*Held()); }

std::unique_ptr<ModuleFileCheck> DirectoryView::OpenNamedFile(std::string_view name) const {
    std::optional<std::vector<std::string>> segments;
    if (!PathSegments::TryParse(name, segments) || segments->size() != 1)
        throw ArgumentError("A module is named by a plain file name.", "name");
    auto opened = OpenFileAt(AddedHandle(), name, *segments);
    if (!opened.Succeeded()) throw IoError("The module file cannot be opened.");
    const std::shared_ptr<OpenedFile> file = opened.Value();
    try {
        std::unique_ptr<HandleReadStream> stream = file->OpenReadStream();
        const ModuleVersionId fileId = ReadModuleVersionId(*stream);
        stream->SetPosition(0);
        const std::optional<ModuleVersionId> loadedId = FindLoadedModuleVersionId(name);
        return std::make_unique<ModuleFileCheck>(file, std::move(stream), std::string(name), fileId, loadedId);
    } catch (...) {
        // The stream went with its scope; the file is closed here.
        file->Dispose();
        throw;
    }
}

std::shared_ptr<SharedFileHandle> DirectoryView::AddedHandle() const {
    std::lock_guard guard(lock_);
    if (!handle_ || !handle_->TryAddRef()) throw ObjectDisposedError("DirectoryView");
    return handle_;
}

void DirectoryView::Dispose() {
    std::shared_ptr<SharedFileHandle> handle;
    {
        std::lock_guard guard(lock_);
        handle = std::move(handle_);
    }
    if (handle) handle->Release();
}

} // namespace Veltor::Yarv2
