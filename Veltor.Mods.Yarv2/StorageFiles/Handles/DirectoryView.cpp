#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryView.h"

#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryNames.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/DirectoryRoot.h"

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
