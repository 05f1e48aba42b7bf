#pragma once

// The manifest builder's answers for a source it cannot describe
// consistently: (Kind27, Code14), after an interruption check when asked.

#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/Manifest.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/CancellationSource.h"
#include "Veltor.Mods.Yarv2/StorageValues/Limits/Deadline.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <memory>

namespace Veltor::Yarv2 {

using ManifestAnswer = ValueOutcome<std::shared_ptr<const Manifest>>;

ManifestAnswer UnsupportedAnswer();
// The interruption's result when there is one, else UnsupportedAnswer.
ManifestAnswer UnsupportedAnswerAfterCheck(const Deadline& deadline, const StorageClock* clock,
                                           const CancellationSource* cancellation);

} // namespace Veltor::Yarv2
