/*
 * Tests a candidate against the subject by overlapping their target types, asking the subject anew
 * on each call.
 */
#include "Veltor.Mods.Tesk/Formats/TargetTypeMatch.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Tesk {

bool TargetTypeMatch::operator()(const TargetTypeCandidate& candidate) const {
    // Tested first, so a flagged candidate is refused without needing info or a subject.
    if (candidate.FlagByte() != 0) return false;
    const TargetTypeInfo* info = candidate.Info();
    if (info == nullptr) throw NullReferenceError("The candidate has no info listing the target types it takes.");
    if (Subject == nullptr) throw NullReferenceError("The target type test has no subject.");
    return info->Types.Overlaps(Subject->CurrentTargetTypes());
}

} // namespace Veltor::Tesk
