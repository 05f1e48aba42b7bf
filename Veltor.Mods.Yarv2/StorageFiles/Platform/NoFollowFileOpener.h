#pragma once

// The standard opener of user files: one open that never follows a final
// link and never blocks, then the status of that very descriptor, which
// must be a regular file. Nothing asks about the path before the open, so
// no one can swap the file between a check and the open, and every later
// read goes through the descriptor that was checked.

#include "Veltor.Mods.Yarv2/StorageFiles/Platform/IReadOpener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Veltor::Yarv2 {

class NoFollowFileOpener final : public IReadOpener {
public:
    // Called with each component's index and text just before that component
    // is opened, on systems that open a path one component at a time. On
    // POSIX systems the path is opened in one call and the hook is not
    // called.
    using ComponentHook = std::function<void(int32_t index, std::string_view component)>;

    explicit NoFollowFileOpener(ComponentHook hook = {}) : hook_(std::move(hook)) {}

    // Null for an empty path; otherwise OpenPlain.
    std::unique_ptr<Stream> OpenRead(std::string_view path) const override;
    const ComponentHook& Hook() const noexcept { return hook_; }

    // The single non-following, non-blocking open. Null when the path is
    // missing or runs through something that is not a directory, ends in a
    // link, holds a NUL, names anything but a regular file, or when the
    // platform has no constants. IoError for any other refusal of the
    // system (no permission, no descriptors left).
    static std::unique_ptr<Stream> OpenPlain(std::string_view path);

private:
    ComponentHook hook_;
};

} // namespace Veltor::Yarv2
