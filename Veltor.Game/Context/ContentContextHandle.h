#pragma once

#include <atomic>
#include <memory>

namespace Veltor {

class ContentContext;

// Owns a content context that a host opened, until the context is handed on
// (Transfer) or disposed (Release). The one reference is swapped atomically,
// so a transfer and a release racing on a handle give the context to exactly
// one of them. A handle destroyed while it owns a context releases it.
class ContentContextHandle {
    struct Token {};

public:
    // ArgumentNullError for a null context.
    explicit ContentContextHandle(std::unique_ptr<ContentContext> context);
    ~ContentContextHandle();
    ContentContextHandle(const ContentContextHandle&) = delete;
    ContentContextHandle& operator=(const ContentContextHandle&) = delete;

    // The context, or null once it was handed on or released.
    std::shared_ptr<ContentContext> Context() const { return context_.load(); }

    // Moves the context into a new handle. InvalidOperationError for an
    // empty handle.
    static std::unique_ptr<ContentContextHandle> Transfer(ContentContextHandle& handle);
    // Takes the context out and disposes it; nothing for an empty handle.
    static void Release(ContentContextHandle& handle);

    // The handle Transfer makes.
    ContentContextHandle(Token, std::shared_ptr<ContentContext> context) : context_(std::move(context)) {}

private:
    std::atomic<std::shared_ptr<ContentContext>> context_;
};

} // namespace Veltor
