/*
 * Passes a handle's annotations and its one end on to its ring.
 */
#include "Veltor.Game/Support/Diagnostics/TraceScopeHandle.h"

#include "Veltor.Game/Support/Diagnostics/TraceEventRing.h"

namespace Veltor {

void TraceScopeHandle::Annotate(int64_t first, int64_t second) {
    // A moved-from handle has no ring and counts as disposed.
    if (ring_ != nullptr && !disposed_) ring_->AnnotateScope(id_, first, second);
}

void TraceScopeHandle::Dispose() noexcept {
    if (disposed_) return;
    disposed_ = true;
    if (ring_ != nullptr) ring_->EndScope(id_);
}

} // namespace Veltor
