/*
 * Sends a small report to a configured address and remembers its kind, so that repeats are
 * dropped. Address, last kind and worker live in one shared state; Send checks it, builds the
 * query and hands the request to the worker, which logs a failure.
 */
#include "Veltor.Mods.Common/Helpers/WebRequestHelper.h"

#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"
#include "Veltor.Game/Web/HttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

#include <exception>

namespace Veltor::Common {

namespace WebRequestHelperDetail {

// The answer is not used; a small cap keeps a talkative service cheap.
constexpr int64_t MaxAnswerBytes = 4096;

struct HelperState {
    std::string address;
    std::optional<int32_t> lastKind;
    // Made on the first request; one worker keeps the reports in order.
    std::unique_ptr<WebTaskRunner> runner;
};

// Built on first use, so callers do not depend on the order in which globals are initialised.
HelperState& State() {
    static HelperState state;
    return state;
}

} // namespace WebRequestHelperDetail

using WebRequestHelperDetail::State;

const std::string& WebRequestHelper::Address() { return State().address; }

void WebRequestHelper::SetAddress(std::string address) { State().address = std::move(address); }

std::optional<int32_t> WebRequestHelper::LastKind() { return State().lastKind; }

std::shared_ptr<CompletionTask> WebRequestHelper::Send(std::unique_ptr<HttpClient> client, int32_t kind,
                                                       const Values& values) {
    auto& state = State();
    if (client == nullptr || state.address.empty() || state.lastKind == kind) return nullptr;
    // Recorded before the request runs, so a report that fails still counts as sent, and the same
    // kind goes out again only after another kind or a reset.
    state.lastKind = kind;
    UrlQueryBuilder query(state.address);
    query.Add(std::string(KindParameter), kind);
    for (const auto& [key, value] : values) query.Add(key, value);
    if (!state.runner) state.runner = std::make_unique<WebTaskRunner>(1);
    // The task shares the client and holds its own copy of the address, so it depends neither on
    // the caller nor on a later SetAddress.
    std::shared_ptr<HttpClient> shared = std::move(client);
    return state.runner->Start([shared, address = query.ToString()] {
        try {
            (void)shared->GetWhole(address, WebRequestHelperDetail::MaxAnswerBytes);
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel, fmt::format("The report to {} failed: {}", address, error.what()));
        }
    });
}

void WebRequestHelper::ResetForTesting() {
    auto& state = State();
    // The runner goes first, while the rest of the state is still in place; the next Send makes a
    // new one.
    state.runner.reset();
    state.address.clear();
    state.lastKind.reset();
}

} // namespace Veltor::Common
