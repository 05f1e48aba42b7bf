/*
 * Guards both ends of an outcome: Failure refuses to be built without a result, and Error refuses
 * to be read when there is none.
 */
#include "Veltor.Mods.Yarv2/StorageValues/StorageOutcome.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

void ThrowNoErrorOnSuccess() { throw InvalidOperationError("A succeeded outcome has no error."); }

void ThrowAbsentOutcomeError() { throw ArgumentNullError("error"); }

StorageOutcome StorageOutcome::Failure(std::optional<StorageResult> error) {
    // Without this check an absent error would read as success.
    if (!error) ThrowAbsentOutcomeError();
    return StorageOutcome(std::move(error));
}

const StorageResult& StorageOutcome::Error() const {
    if (!error_) ThrowNoErrorOnSuccess();
    return *error_;
}

} // namespace Veltor::Yarv2
