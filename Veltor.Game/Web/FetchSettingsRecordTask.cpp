/*
 * The constructor copies the address and key from the owner, so Run can download and parse without
 * asking the panel for anything. Run's result is an optional node: it stays empty after a failed
 * download, a parse error or a wrong leading key. The queued lambda then loads the node if there
 * is one, and in either case ends with the check that shows the failure text.
 */
#include "Veltor.Game/Web/FetchSettingsRecordTask.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace Veltor {

namespace {

void FetchSettingsRecordTaskLogFailure(const std::exception& error) {
    WriteLogLine(FetchSettingsRecordTask::LogChannel, "The settings document could not be loaded:");
    WriteLogError(FetchSettingsRecordTask::LogChannel, error);
}

// Settings the panel already holds stay in view when a later fetch fails. The width leaves the
// left margin on both sides: a text 200 wide with a margin of 12 gives 224.
void ShowFailureIfEmpty(SettingsRecordOwner& owner) {
    if (owner.HasSettings()) return;
    std::string message = LocalizeText(FetchSettingsRecordTask::FailureKey);
    owner.ShowFailure(message, owner.MeasureText(message) + 2 * owner.MarginLeft());
}

} // namespace

FetchSettingsRecordTask::FetchSettingsRecordTask(HttpClientFactory clients, std::shared_ptr<SettingsRecordOwner> owner,
                                                 int64_t maxAnswerBytes)
    : clients_(std::move(clients)), owner_(std::move(owner)), maxAnswerBytes_(maxAnswerBytes) {
    if (!clients_) throw ArgumentNullError("clients");
    if (owner_ == nullptr) throw ArgumentNullError("owner");
    // These calls belong to the game thread, so they are made here and not in Run, which works on
    // the stored copies.
    address_ = owner_->BaseAddress() + owner_->DocumentName();
    key_ = owner_->SettingsKey();
}

void FetchSettingsRecordTask::Run() {
    std::optional<TextNode> node;
    try {
        HttpResponse response = clients_()->GetWhole(address_, maxAnswerBytes_);
        if (!response.Head.IsSuccess())
            throw IoError(fmt::format("{} answered {}.", address_, response.Head.StatusCode));
        MemoryStream body(std::move(response.Body));
        std::vector<TextEntry> entries = ParseTextStream(body, SharedText(address_), true);
        // Blank lines the parser keeps carry no key.
        auto first =
            std::find_if(entries.begin(), entries.end(), [](const TextEntry& e) { return e.Key().HasValue(); });
        if (first == entries.end()) throw FormatError(fmt::format("The document {} is empty.", address_));
        // Only the first keyed entry is considered, even if a later one has the right key. A
        // mismatch logs nothing and leaves node empty.
        if (first->Key() == key_) node = first->Node();
    } catch (const std::exception& error) {
        FetchSettingsRecordTaskLogFailure(error);
    }
    QueueForNextTick([owner = owner_, node = std::move(node)] {
        if (node) {
            try {
                // LoadSettings finishes before SetSettings is called, so when it throws, the
                // panel's current settings are not replaced. The error is caught here so that the
                // check below still runs.
                owner->SetSettings(owner->LoadSettings(*node));
                owner->Refresh();
            } catch (const std::exception& error) {
                FetchSettingsRecordTaskLogFailure(error);
            }
        }
        ShowFailureIfEmpty(*owner);
    });
}

std::shared_ptr<CompletionTask> FetchSettingsRecordTask::Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                               std::shared_ptr<SettingsRecordOwner> owner) {
    auto task = std::make_shared<FetchSettingsRecordTask>(std::move(clients), std::move(owner));
    return runner.Start([task] { task->Run(); });
}

} // namespace Veltor
