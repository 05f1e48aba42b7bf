/*
 * Guards the end of a run with flags: a repeated start is turned down quietly, while a report or
 * close out of order throws.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Impacts/CompletionLatch.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

bool CompletionLatch::TryBegin() noexcept {
    // closed_ is tested too because SetClosed can set it without begun_.
    if (begun_ || closed_) return false;
    begun_ = true;
    return true;
}

void CompletionLatch::MarkReported() {
    if (!begun_) throw InvalidOperationError("The run's report came before its completion began.");
    reported_ = true;
}

void CompletionLatch::MarkClosed() {
    if (!reported_) throw InvalidOperationError("The run was closed before its report was written.");
    closed_ = true;
}

} // namespace Veltor::Yarv2
