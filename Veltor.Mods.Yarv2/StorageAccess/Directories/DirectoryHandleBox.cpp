/*
 * Opens a directory by walking down from "/" and keeps the resulting handle in an atomic slot.
 * TryOpenPath does the walk without touching a slot; Open puts its result into the slot and
 * releases the handle that was there. Take and Release both empty the slot by exchange, so a
 * handle leaves it once, either to a caller who must release it or to be disposed of here.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryHandleBox.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryOpenOptions.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"

#include "Veltor.Game/Support/Errors.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

namespace {

// An owner that closes through the descriptor calls in use.
class WalkDescriptor {
public:
    explicit WalkDescriptor(const NativeDescriptorCalls& calls) : calls_(calls) {}
    WalkDescriptor(const WalkDescriptor&) = delete;
    WalkDescriptor& operator=(const WalkDescriptor&) = delete;
    ~WalkDescriptor() { calls_.Close(descriptor_); }
    int Get() const noexcept { return descriptor_; }
    // Closes the descriptor held so far, so the walk keeps one level open at a time. The new value
    // may be negative, which records a failed open.
    void Replace(int descriptor) noexcept {
        calls_.Close(descriptor_);
        descriptor_ = descriptor;
    }
    // Leaves -1 behind, so the destructor does not close the descriptor that was given away.
    int HandOver() noexcept { return std::exchange(descriptor_, -1); }

private:
    const NativeDescriptorCalls& calls_;
    int descriptor_ = -1;
};

} // namespace

void DirectoryHandleBox::Open(std::string_view path) {
    if (path.empty() || path.front() != '/') throw ArgumentError("The directory path must be absolute.", "path");
    std::shared_ptr<SharedFileHandle> handle;
    if (!TryOpenPath(path, handle))
        throw ArgumentError("The path does not name a directory that can be opened.", "path");
    // Reached after the new directory is open; a path that fails leaves the old handle in the
    // slot.
    if (auto old = slot_.exchange(std::move(handle), std::memory_order_acq_rel)) old->Release();
}

bool DirectoryHandleBox::TryOpenPath(std::string_view path, std::shared_ptr<SharedFileHandle>& handle) {
    handle.reset();
    const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix();
    PlatformConstants options;
    if (!DirectoryOpenOptions::Query(options)) return false;

    std::vector<std::string> parts;
    // Normalizing works on the text alone, before any directory is opened: "/a/./b/../c/" becomes
    // "/a/c/", and dropping the root and the empty last part leaves "a" and "c". A path such as
    // "/a/.." shrinks to "/" and is refused below for having no parts.
    for (const auto& part : std::filesystem::path(path).lexically_normal()) {
        const std::string text = part.string();
        if (!text.empty() && text != "/") parts.push_back(text);
    }
    if (parts.empty()) return false;

    WalkDescriptor current(calls);
    current.Replace(calls.Open("/", options.DirectoryOpenFlags()));
    if (current.Get() < 0) return false;
    FileStatusRecord status;
    if (!calls.Status(current.Get(), status) || !status.IsDirectory()) return false;
    for (const std::string& part : parts) {
        // Opened relative to the parent's descriptor instead of by full path, so renaming a
        // directory already passed cannot lead the walk elsewhere.
        const int next = calls.OpenAt(current.Get(), part.c_str(), options.DirectoryOpenFlags());
        // The parent is closed either way; on failure the walk ends here.
        current.Replace(next);
        if (next < 0) return false;
        if (!calls.Status(next, status) || !status.IsDirectory()) return false;
    }
    OwnedDescriptor opened(current.HandOver());
    // The status is that of the last component, read from the very descriptor the handle now owns.
    handle = std::make_shared<SharedFileHandle>(std::move(opened), options, status);
    return true;
}

std::shared_ptr<SharedFileHandle> DirectoryHandleBox::Take(DirectoryHandleBox& box) {
    auto handle = box.slot_.exchange(nullptr, std::memory_order_acq_rel);
    if (!handle) throw InvalidOperationError("The directory slot holds no handle.");
    return handle;
}

void DirectoryHandleBox::Release(DirectoryHandleBox& box) { TakeAndDisposeHandle(box.slot_); }

} // namespace Veltor::Yarv2
