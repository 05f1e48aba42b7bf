#pragma once

// Tells the content's web service what the user is doing now: one GET of
// the service's address with the request kind and any further values as
// query parameters ("kind=<kind>&<key>=<value>..."). A kind equal to the one
// sent last is not sent again, so a screen may report its state as often as
// it likes. The request runs on a web worker and its answer is not read;
// a failure is logged and dropped. The address is a setting of the content,
// empty (off) unless it names one; nothing is sent while it is empty.
//
// Game thread only (the last kind and the address are not guarded).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class CompletionTask;
class HttpClient;
} // namespace Veltor

namespace Veltor::Common {

class WebRequestHelper {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view KindParameter = "kind";
    static constexpr std::string_view LogChannel = "web";
    // The kind the match menu reports when it returns to the map editor.
    static constexpr int32_t EditorReturnKind = 2;

    static const std::string& Address();
    static void SetAddress(std::string address);
    // The kind sent last; none before the first.
    static std::optional<int32_t> LastKind();

    // The request's task; null when nothing was sent (no client, no
    // address, or the kind sent last).
    static std::shared_ptr<CompletionTask> Send(std::unique_ptr<HttpClient> client, int32_t kind,
                                                const Values& values = {});

    // Waits for the requests under way, then forgets the address and the
    // last kind (tests).
    static void ResetForTesting();
};

} // namespace Veltor::Common
