/*
 * Run reads the credential from the environment, checks that the address may receive it, sends the
 * request and reduces the JSON answer to one text. Errors derived from std::exception are logged
 * and turned into an empty text, so the panel's callback is queued with or without a credential,
 * and after success or failure. LabelOfRecord and MayCarryCredential are static and use no task
 * state.
 */
#include "Veltor.Game/Web/FetchRemoteLabelTask.h"

#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>

#include <cstdlib>

namespace Veltor {

namespace {

// The host of an http(s) address, without user part or port.
std::string_view HostOf(std::string_view address) {
    std::size_t start = address.find("://");
    if (start == std::string_view::npos) return {};
    std::string_view rest = address.substr(start + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 host holds colons itself, so it is cut at ']' and keeps its brackets, which
    // is why the caller compares with "[::1]". Without a ']' the npos + 1 wraps to 0 and the host
    // is empty.
    if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

} // namespace

FetchRemoteLabelTask::FetchRemoteLabelTask(HttpClientFactory clients, RemoteLabelSettings settings, LabelResult result)
    : clients_(std::move(clients)), settings_(std::move(settings)), result_(std::move(result)) {
    if (!clients_) throw ArgumentNullError("clients");
    if (!result_) throw ArgumentNullError("result");
}

bool FetchRemoteLabelTask::MayCarryCredential(std::string_view address) {
    if (AsciiStartsWithIgnoringCase(address, "https://")) return !HostOf(address).empty();
    if (!AsciiStartsWithIgnoringCase(address, "http://")) return false;
    std::string_view host = HostOf(address);
    if (AsciiEqualsIgnoringCase(host, "localhost") || host == "[::1]") return true;
    in_addr ip{};
    return inet_pton(AF_INET, std::string(host).c_str(), &ip) == 1 && (ntohl(ip.s_addr) >> 24) == 127;
}

std::string FetchRemoteLabelTask::LabelOfRecord(std::string_view json) {
    // Members are picked by position, so the record must keep the document's order; plain
    // nlohmann::json would sort them by key.
    nlohmann::ordered_json record;
    try {
        record = nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        throw FormatError(fmt::format("The label record is no JSON: {}", error.what()));
    }
    if (!record.is_object() || record.empty() || !record.begin().value().is_object())
        throw FormatError("The label record holds no entry object.");
    const nlohmann::ordered_json& entry = record.begin().value();
    // The size is checked first because member() advances an iterator without a bounds check.
    if (entry.size() < 3) throw FormatError("The label entry has fewer than three members.");
    auto member = [&entry](int index) {
        auto it = entry.begin();
        std::advance(it, index);
        if (!it.value().is_string())
            throw FormatError(fmt::format("Member {} of the label entry is no text.", index + 1));
        return it.value().get<std::string>();
    };
    // Both members must be strings, even when only one is used. {"a":{"id":7,"n":"ann","d":"Ann
    // B"}} gives "Ann B"; with "d" empty it gives "ann".
    std::string second = member(1);
    std::string third = member(2);
    return third.empty() ? second : third;
}

void FetchRemoteLabelTask::Run() {
    std::string text;
    const char* credential = std::getenv(settings_.CredentialVariable.c_str());
    if (credential != nullptr && *credential != '\0') {
        try {
            // This check comes before a client is made or the header is built, so a refused
            // address causes no request.
            if (!MayCarryCredential(settings_.Address))
                throw InvalidOperationError(
                    "The label address is neither https nor this machine; the credential stays here.");
            HttpRequestExtras extras;
            extras.Headers.emplace_back("Authorization", settings_.Scheme + " " + credential);
            HttpResponse response = clients_()->SendWhole(settings_.Address, extras, settings_.MaxAnswerBytes);
            if (!response.Head.IsSuccess())
                throw IoError(fmt::format("The label service answered {}.", response.Head.StatusCode));
            text = LabelOfRecord(response.BodyText());
        } catch (const std::exception& error) {
            text.clear();
            WriteLogLine(LogChannel, "The remote label could not be fetched:");
            WriteLogError(LogChannel, error);
        }
    }
    QueueForNextTick([result = result_, text = std::move(text)] { result(text); });
}

std::shared_ptr<CompletionTask> FetchRemoteLabelTask::Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                            RemoteLabelSettings settings, LabelResult result) {
    auto task = std::make_shared<FetchRemoteLabelTask>(std::move(clients), std::move(settings), std::move(result));
    return runner.Start([task] { task->Run(); });
}

} // namespace Veltor
