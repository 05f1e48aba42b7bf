#pragma once

// A slot for the handle of one open directory. The slot is read and
// replaced only by atomic exchange, so two callers can never both take or
// both release the same handle.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace Veltor::Yarv2 {

class DirectoryHandleBox {
public:
    DirectoryHandleBox() = default;
    DirectoryHandleBox(const DirectoryHandleBox&) = delete;
    DirectoryHandleBox& operator=(const DirectoryHandleBox&) = delete;
    ~DirectoryHandleBox() { Release(*this); }

    // Opens the directory at an absolute path into the slot (releasing what
    // it held). ArgumentError for an empty or relative path and for a path
    // that is not an open-able directory reached without links.
    void Open(std::string_view path);
    // Walks the path from "/" one component at a time, never through a
    // link; false for a missing, unreadable or non-directory component and
    // for "/" itself, and no descriptor is left open then.
    static bool TryOpenPath(std::string_view path, std::shared_ptr<SharedFileHandle>& handle);
    // The handle, leaving the slot empty; InvalidOperationError when empty.
    static std::shared_ptr<SharedFileHandle> Take(DirectoryHandleBox& box);
    // Empties the slot and releases the handle it held.
    static void Release(DirectoryHandleBox& box);

    // What the slot holds now, read with acquire ordering.
    std::shared_ptr<SharedFileHandle> Current() const noexcept { return slot_.load(std::memory_order_acquire); }
    std::atomic<std::shared_ptr<SharedFileHandle>>& Slot() noexcept { return slot_; }

private:
    std::atomic<std::shared_ptr<SharedFileHandle>> slot_;
};

} // namespace Veltor::Yarv2
