/*
 * Gives the fixed failure for a source that cannot be described, either directly or only after
 * CheckInterrupted finds nothing, so that an interruption is reported in preference to it.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/ManifestAnswers.h"

#include "Veltor.Mods.Yarv2/StorageValues/Limits/CheckInterrupted.h"

namespace Veltor::Yarv2 {

ManifestAnswer UnsupportedAnswer() { return ManifestAnswer::Failure(StorageResult::Kind27Code14()); }

ManifestAnswer UnsupportedAnswerAfterCheck(const Deadline& deadline, const StorageClock* clock,
                                           const CancellationSource* cancellation) {
    if (auto stop = CheckInterrupted(deadline, clock, cancellation)) return ManifestAnswer::Failure(std::move(stop));
    return UnsupportedAnswer();
}

} // namespace Veltor::Yarv2
