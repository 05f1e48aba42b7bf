#pragma once

// Two small settings holders whose text fields start at fixed texts, so
// that rules that give none of them still read sensible values.
//
// The six-text holder is also the content's version service: Website is the
// address of the service that is told the loaded content's identifier and
// version, and Revision keeps the status its last answer gave (a
// VersionCheckStatus). The check is a user setting, off by default, and the
// address is ours: out of the box it points at this machine.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Web/HttpClient.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class ContentManifest;
class WebTaskRunner;
} // namespace Veltor

namespace Veltor::Common {

enum class VersionCheckStatus : int32_t {
    // No check has been answered (or every check failed).
    NotChecked = 0,
    // The service answered with none of the three answers.
    Answered = 1,
    AnswerOne = 2,
    AnswerTwo = 3,
    AnswerThree = 4,
};

class TwoTextDefaults : public Object {
public:
    std::string Title = "Untitled";
    std::optional<std::string> Subtitle;
    std::string Description = "No description.";

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SixTextDefaults : public Object {
public:
    std::string Title = "Untitled";
    std::string Author = "Unknown author";
    std::string Description = "No description.";
    std::string Category = "General";
    std::string Version = "1.0";
    std::string Website = "https://127.0.0.1:8340/version";

    // The service's answers for AnswerOne, AnswerTwo and AnswerThree,
    // compared exactly with the whole body.
    static constexpr std::array<std::string_view, 3> Answers = {"update-available", "unsupported", "withdrawn"};
    // The answer is one word: a longer body fails the check.
    static constexpr int64_t MaxAnswerBytes = 4 * 1024;
    static constexpr int32_t ConnectTimeoutMilliseconds = 5000;
    static constexpr int32_t TimeoutMilliseconds = 15000;

    // The status of the last answered check (a VersionCheckStatus), set at
    // the logic step after the answer came.
    int32_t Revision() const noexcept { return revision_; }
    void SetRevision(int32_t revision) noexcept { revision_ = revision; }

    // Website with, in this order, check=1, the engine's version, the
    // content's identifier and the content's version.
    static std::string CheckAddress(std::string_view website, std::string_view engineVersion,
                                    std::string_view contentId, std::string_view contentVersion);
    // Answered unless the body is exactly one of the Answers; the response
    // status is not looked at.
    static VersionCheckStatus StatusForAnswer(std::string_view body);
    // The check on the calling thread: one GET of the address, and the
    // answer's status queued for the next logic step, where it is written
    // when the service still exists. Every error is dropped and leaves the
    // status as it was.
    static void RunCheck(std::weak_ptr<SixTextDefaults> service, const HttpClientFactory& clients,
                         const std::string& address);
    // Nothing unless enabled (the user's CheckContentVersion setting).
    // Otherwise reads the address from the service and the content's
    // identifier and version from the manifest, and runs the check on a
    // worker; returns at once and keeps no task.
    static void StartCheck(const std::shared_ptr<SixTextDefaults>& service, bool enabled, WebTaskRunner& runner,
                           HttpClientFactory clients, std::string_view engineVersion, const ContentManifest& manifest);
    // Clients over https with verified certificates and the check's
    // timeouts.
    static HttpClientFactory CheckClients();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t revision_ = 0;
};

} // namespace Veltor::Common
