/*
 * Runs one post to the advertising service on a worker and leaves the outcome in the shared status
 * object. Start raises the request flag and queues Run; Run sends, then lets ParseReply split the
 * reply and CodeText replace the service's wording for known codes. Text from the reply passes
 * through Printable before it is logged or stored. ReportReply is taken only after a send has
 * returned, so a failed post leaves it set for the next one.
 */
#include "Veltor.Game/Hosting/AdvertiseServerTask.h"

#include "Veltor.Game/Hosting/AdvertiseStatus.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <utility>

namespace Veltor {

// "[-2] Refused" gives Code -2 and "Refused". The early returns leave Code at 0, for which Run
// adds just the reply line.
AdvertiseServerTask::Reply AdvertiseServerTask::ParseReply(std::string_view reply) {
    Reply parsed;
    if (reply.empty()) return parsed;
    parsed.Message = std::string(FallbackMessage);
    // Without a newline, find gives npos and substr takes the whole reply; a carriage return left
    // before the newline is dropped later by Printable.
    std::string_view line = reply.substr(0, reply.find('\n'));
    if (line.empty() || line.front() != '[') return parsed;
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return parsed;
    std::string_view digits = line.substr(1, close - 1);
    int32_t code = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // from_chars takes no leading blank or plus sign, and `end` must reach the bracket, so "[+1]"
    // and "[1x]" are malformed.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return parsed;
    std::string_view message = line.substr(close + 1);
    while (!message.empty() && (message.front() == ' ' || message.front() == '\t')) message.remove_prefix(1);
    parsed.Code = code;
    parsed.Message = Printable(message);
    return parsed;
}

std::optional<std::string_view> AdvertiseServerTask::CodeText(int32_t code) {
    static constexpr std::array<std::pair<int32_t, std::string_view>, 5> texts{{
        {-1, "The advertising service could not connect back to your game."},
        {-2, "The advertising service refused the game's description."},
        {-3, "The advertising service does not know this content."},
        {1, "Your game is listed, but it did not answer the service's check."},
        {2, "Your game is listed, but its port looks forwarded to another machine."},
    }};
    for (const auto& [known, text] : texts)
        if (known == code) return text;
    return std::nullopt;
}

std::string AdvertiseServerTask::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass, which keeps UTF-8 text whole.
        auto u = static_cast<unsigned char>(c);
        if (c == '\t')
            out.push_back(' ');
        else if (u >= 0x20 && u != 0x7F)
            out.push_back(c);
    }
    return out;
}

AdvertiseServerTask::AdvertiseServerTask(HttpClientFactory clients, std::string address, std::string requestData,
                                         std::shared_ptr<AdvertiseStatus> status)
    : clients_(std::move(clients)), address_(std::move(address)), requestData_(std::move(requestData)),
      status_(std::move(status)) {
    if (!clients_) throw ArgumentNullError("clients");
    if (status_ == nullptr) throw ArgumentNullError("status");
}

void AdvertiseServerTask::Run() {
    try {
        HttpRequestExtras extras;
        extras.Body = requestData_;
        extras.ContentType = "text/plain; charset=utf-8";
        HttpResponse response = clients_()->SendWhole(address_, extras, MaxReplyBytes);
        status_->FailureShown = false;
        // Taken once: a final announcement may run beside another one.
        if (status_->ReportReply.exchange(false)) {
            std::string_view reply = response.BodyText();
            WriteLogLine(LogChannel, "Advertising reply: " + Printable(reply));
            Reply parsed = ParseReply(reply);
            status_->AddLine(std::string(ReplyLine));
            // Code 1 adds the reply line, its text and the warning; -2 adds the first two. An
            // unlisted code such as -7 shows the service's own message.
            if (parsed.Code != 0) status_->AddLine(std::string(CodeText(parsed.Code).value_or(parsed.Message)));
            if (parsed.Code > 0) status_->AddLine(std::string(WarningLine));
        }
    } catch (const std::exception& error) {
        WriteLogError(LogChannel, error);
        // Every lobby change posts again: an unreachable service would
        // otherwise fill the chat with the same line.
        if (!status_->FailureShown.exchange(true)) status_->AddLine(std::string(FailureLine));
    }
    // Cleared last, so that whoever sees the flag down finds this run's lines already added.
    status_->RequestActive = false;
}

std::shared_ptr<CompletionTask> AdvertiseServerTask::Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                           std::string address, std::string requestData,
                                                           std::shared_ptr<AdvertiseStatus> status) {
    auto task = std::make_shared<AdvertiseServerTask>(std::move(clients), std::move(address), std::move(requestData),
                                                      std::move(status));
    // Raised before the worker starts: set afterwards, it could overwrite the clearing by a quick
    // Run and stay up.
    task->status_->RequestActive = true;
    // The lambda's shared pointer keeps the task alive until Run is over.
    return runner.Start([task] { task->Run(); });
}

} // namespace Veltor
