#pragma once

// The callback that long storage operations tell their steps to. Every
// value passes through ReportProgress, which refuses a value that names no
// stage before the callback ever sees it.

#include "Veltor.Mods.Yarv2/StorageValues/Records/ProgressStage.h"

#include <cstdint>
#include <functional>

namespace Veltor::Yarv2 {

class ProgressReporter {
public:
    // ArgumentNullError without a callback.
    explicit ProgressReporter(std::function<void(ProgressStage)> callback);

    void Invoke(ProgressStage stage) const { callback_(stage); }

private:
    std::function<void(ProgressStage)> callback_;
};

// ArgumentOutOfRangeError for a value that is no defined stage; otherwise
// the reporter's callback runs with it (and may raise to stop the caller).
void ReportProgress(const ProgressReporter& reporter, int32_t value);
void ReportProgress(const ProgressReporter& reporter, ProgressStage stage);

} // namespace Veltor::Yarv2
