/*
 * Stores the diagnostic reports of the metric manager as JSON files. Starting creates a sink,
 * saves the reports that are already there and then subscribes it for new ones; stopping
 * unsubscribes it. The current sink is shared by both entry points and guarded by one lock.
 */
#include "Veltor.iOS/Apple/MetricKitSink.h"

#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Crypto/RandomGuid.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.iOS/Apple/MetricManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

namespace Veltor::iOS {

namespace {

constexpr const char* DiagnosticsChannel = "diagnostics";

// The UUID text in its upper-case form, as the system names these files.
std::string NewUuidText() {
    std::string text = NewRandomGuidText();
    // toupper is undefined for negative values, hence the unsigned parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Created at first use, so the entry points do not depend on the order of static initialisation.
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<VeltorMetricKitSink>& CurrentSink() {
    static std::shared_ptr<VeltorMetricKitSink> sink;
    return sink;
}

} // namespace

void VeltorMetricKitSink::Persist(const std::vector<DiagnosticPayload>& payloads) const {
    if (directory_.empty()) return; // started without a folder: nowhere to store
    const std::filesystem::path folder(directory_);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored); // a failure shows in the writes
    for (const DiagnosticPayload& payload : payloads) {
        // Caught per report, so that one failed write does not lose the rest.
        try {
            WriteFileAtomically(folder / fmt::format("metrickit-{}.json", NewUuidText()), payload.JsonRepresentation());
        } catch (const std::exception& e) {
            WriteLogLine(DiagnosticsChannel, fmt::format("A diagnostic report could not be stored: {}", e.what()));
        }
    }
}

} // namespace Veltor::iOS

using Veltor::iOS::CurrentSink;
using Veltor::iOS::MetricManager;
using Veltor::iOS::SinkLock;
using Veltor::iOS::VeltorMetricKitSink;

extern "C" void VeltorStartMetricKitDiagnostics(const char* directory) {
    // A null folder becomes an empty one, with which Persist stores nothing.
    auto sink = std::make_shared<VeltorMetricKitSink>(directory != nullptr ? directory : "");
    {
        // Held only for the assignment; file writes and manager calls run outside the lock.
        std::lock_guard lock(SinkLock());
        CurrentSink() = sink;
    }
    sink->Persist(MetricManager::Shared().PastDiagnosticPayloads());
    MetricManager::Shared().AddSubscriber(sink);
}

extern "C" void VeltorStopMetricKitDiagnostics() {
    std::shared_ptr<VeltorMetricKitSink> sink;
    {
        std::lock_guard lock(SinkLock());
        // Taken out under the lock, so a second stop finds no sink and does nothing.
        sink = std::move(CurrentSink());
        CurrentSink().reset();
    }
    if (sink) MetricManager::Shared().RemoveSubscriber(sink);
}
