/*
 * Run downloads the mirror list, filters its lines down to web addresses, picks one at random and
 * queues DownloadFrom with it on the game thread. One mirror is chosen per run; there is no second
 * try here if its download fails later. Errors in reading or using the list are logged and
 * reported to the panel as one localized message.
 */
#include "Veltor.Game/Web/PickMirrorTask.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Web/PackageDownloadContext.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

namespace Veltor {

namespace {

// The carriage return counts as blank so that lines ending in "\r\n" lose it after the split at
// '\n'.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A control byte inside an address (a carriage return in the middle of a
// line, say) would travel into the download request: such a line is no
// address at all.
bool HasControlByte(std::string_view line) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, and a
    // line with UTF-8 text would count as having control bytes.
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

bool IsWebAddress(std::string_view line) {
    if (HasControlByte(line)) return false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (line.size() > scheme.size() && AsciiEqualsIgnoringCase(line.substr(0, scheme.size()), scheme)) return true;
    return false;
}

} // namespace

std::vector<std::string> PickMirrorTask::MirrorAddresses(std::string_view text) {
    std::vector<std::string> addresses;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // Without a further '\n', end is npos and the line takes all that is left, so a last line
        // with no line break still counts.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
        while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
        // Trimming has to come first, since the control-byte test would otherwise reject each line
        // that ends in a carriage return. Duplicates are kept, so a mirror listed twice is in the
        // draw twice.
        if (IsWebAddress(line)) addresses.emplace_back(line);
    }
    return addresses;
}

PickMirrorTask::PickMirrorTask(HttpClientFactory clients, std::shared_ptr<PackageDownloadContext> context,
                               int64_t maxListBytes)
    : clients_(std::move(clients)), context_(std::move(context)), maxListBytes_(maxListBytes) {
    if (!clients_) throw ArgumentNullError("clients");
    if (context_ == nullptr) throw ArgumentNullError("context");
}

void PickMirrorTask::Run() {
    const std::string& listAddress = context_->Info().MirrorListAddress;
    try {
        HttpResponse response = clients_()->GetWhole(listAddress, maxListBytes_);
        if (!response.Head.IsSuccess())
            throw IoError(fmt::format("The mirror list {} answered {}.", listAddress, response.Head.StatusCode));
        std::vector<std::string> addresses = MirrorAddresses(response.BodyText());
        // The empty list is turned away before the random pick, which needs at least one element.
        if (addresses.empty()) throw InvalidDataError("The mirror list " + listAddress + " names no address.");
        MtRandom random;
        std::string choice = RandomElement(addresses, random);
        QueueForNextTick([context = context_, choice = std::move(choice)] { context->DownloadFrom(choice); });
    } catch (const std::exception& error) {
        WriteLogLine(InstallLogChannel, "The mirror list could not be used:");
        WriteLogError(InstallLogChannel, error);
        // ReportError is called directly from the worker because the context allows it on any
        // thread, unlike DownloadFrom, which must be queued.
        context_->ReportError(LocalizeText(UnavailableKey));
    }
}

std::shared_ptr<CompletionTask> PickMirrorTask::Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                      std::shared_ptr<PackageDownloadContext> context) {
    auto task = std::make_shared<PickMirrorTask>(std::move(clients), std::move(context));
    // The lambda's shared pointer keeps the task, and with it the context, alive while Run works.
    return runner.Start([task] { task->Run(); });
}

} // namespace Veltor
