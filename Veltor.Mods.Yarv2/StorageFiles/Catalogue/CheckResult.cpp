#include "Veltor.Mods.Yarv2/StorageFiles/Catalogue/CheckResult.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

CheckResult::CheckResult(bool ok, std::optional<StorageResult> result) : ok_(ok), result_(std::move(result)) {
    const bool accepted = ok_ ? !result_ : result_ && IsAcceptedFailure(*result_);
    if (!accepted) throw ArgumentError("A check ends in success or in one of its accepted failures.", "result");
}

CheckResult CheckResult::Failure(std::optional<StorageResult> result) {
    if (!result) throw ArgumentNullError("result");
    return CheckResult(false, std::move(result));
}

bool CheckResult::IsAcceptedFailure(const StorageResult& result) noexcept {
    if (result.Value() || result.Subject()) return false;
    const auto kind = static_cast<int32_t>(result.Kind());
    const auto code = static_cast<int32_t>(result.Code());
    return (kind == 0 && code == 0) || (kind == 10 && code == 4) || (kind == 25 && (code == 14 || code == 15)) ||
           (kind == 27 && (code == 12 || code == 14));
}

} // namespace Veltor::Yarv2
