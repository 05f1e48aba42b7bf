/*
 * Disposal happens in one place, Release, which the destructor also ends in, and only the caller
 * whose exchange yields the non-null pointer may dispose the context or pass it on.
 */
#include "Veltor.Game/Context/ContentContextHandle.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Support/DestructorGuard.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

ContentContextHandle::ContentContextHandle(std::unique_ptr<ContentContext> context) {
    if (context == nullptr) throw ArgumentNullError("context");
    // Shared ownership lets a caller of Context() keep its copy past a release; the copy then
    // points to a disposed context, not to freed memory.
    context_.store(std::shared_ptr<ContentContext>(std::move(context)));
}

ContentContextHandle::~ContentContextHandle() {
    // This load only spares emptied handles the guard.
    if (context_.load() != nullptr) RunInDestructor("a content context handle", [this] { Release(*this); });
}

std::unique_ptr<ContentContextHandle> ContentContextHandle::Transfer(ContentContextHandle& handle) {
    std::shared_ptr<ContentContext> context = handle.context_.exchange(nullptr);
    if (context == nullptr) throw InvalidOperationError("The content context handle holds no context to hand on.");
    return std::make_unique<ContentContextHandle>(Token{}, std::move(context));
}

void ContentContextHandle::Release(ContentContextHandle& handle) {
    std::shared_ptr<ContentContext> context = handle.context_.exchange(nullptr);
    if (context != nullptr) context->Dispose();
}

} // namespace Veltor
