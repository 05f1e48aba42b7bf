#pragma once

// Posts the game host's description to the advertising service and, when the
// lobby asked to see the reply, turns it into status lines. The reply's first
// line reads "[<code>] <message>": code 0 is a plain acknowledgement, a
// negative code a refusal and a positive one a warning. Replies are capped
// and read by hand; what is logged or shown of them loses its control
// characters. A failure adds its line only when the players have not been
// told of one since the service last answered. The request flag is cleared
// at the end in every case; nothing is posted to the game thread, since the
// lobby reads the lines under their lock.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class AdvertiseStatus;
class CompletionTask;
class WebTaskRunner;

class AdvertiseServerTask {
public:
    static constexpr std::string_view LogChannel = "server";
    static constexpr std::string_view ReplyLine = "The advertising service answered.";
    static constexpr std::string_view FallbackMessage = "The advertising service gave no reason.";
    static constexpr std::string_view WarningLine = "Players outside your network may not be able to join.";
    static constexpr std::string_view FailureLine = "The advertising service could not be reached.";
    static constexpr int64_t MaxReplyBytes = 64 * 1024;

    struct Reply {
        int32_t Code = 0;
        std::string Message;
    };

    // Code 0 and no message for an empty reply; the fallback message when the
    // first line has no well-formed code.
    static Reply ParseReply(std::string_view reply);
    // The text of a known code, none for another.
    static std::optional<std::string_view> CodeText(int32_t code);
    // The text without control characters (tabs become blanks).
    static std::string Printable(std::string_view text);

    // ArgumentNullError without clients or status.
    AdvertiseServerTask(HttpClientFactory clients, std::string address, std::string requestData,
                        std::shared_ptr<AdvertiseStatus> status);

    void Run();

    // Sets RequestActive, then runs the task on a worker.
    static std::shared_ptr<CompletionTask> Start(WebTaskRunner& runner, HttpClientFactory clients, std::string address,
                                                 std::string requestData, std::shared_ptr<AdvertiseStatus> status);

private:
    HttpClientFactory clients_;
    std::string address_;
    std::string requestData_;
    std::shared_ptr<AdvertiseStatus> status_;
};

} // namespace Veltor
