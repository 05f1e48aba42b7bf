#include "Veltor.Mods.Yarv2/StorageFiles/Root/ProgressReporter.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

ProgressReporter::ProgressReporter(std::function<void(ProgressStage)> callback) : callback_(std::move(callback)) {
    if (!callback_) throw ArgumentNullError("callback", "A progress reporter needs a callback.");
}

void ReportProgress(const ProgressReporter& reporter, int32_t value) {
    const auto stage = static_cast<ProgressStage>(value);
    if (!IsDefined(stage)) throw ArgumentOutOfRangeError("value", fmt::format("{} is no progress stage.", value));
    reporter.Invoke(stage);
}

void ReportProgress(const ProgressReporter& reporter, ProgressStage stage) {
    ReportProgress(reporter, static_cast<int32_t>(stage));
}

} // namespace Veltor::Yarv2
