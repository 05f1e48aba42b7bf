#pragma once

// Fetches a package's mirror list (plain text, one address per line), picks
// one of its addresses at random and hands it to the panel's download step
// on the game thread. Lines are trimmed of blanks and a carriage return, so
// lists written with CRLF line ends work; blank lines, lines with a control
// byte left inside, and anything that is not an http or https address are
// never picked. A failure (no answer, an
// error status, a list above the cap or without a usable line) is logged
// and shown as the panel's mirror-list error.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class CompletionTask;
class PackageDownloadContext;
class WebTaskRunner;

class PickMirrorTask {
public:
    static constexpr std::string_view UnavailableKey = "package-mirror-list-unavailable";

    // The usable addresses of a mirror list, in order.
    static std::vector<std::string> MirrorAddresses(std::string_view text);

    // ArgumentNullError without clients or context.
    PickMirrorTask(HttpClientFactory clients, std::shared_ptr<PackageDownloadContext> context,
                   int64_t maxListBytes = 64 * 1024);

    void Run();

    static std::shared_ptr<CompletionTask> Start(WebTaskRunner& runner, HttpClientFactory clients,
                                                 std::shared_ptr<PackageDownloadContext> context);

private:
    HttpClientFactory clients_;
    std::shared_ptr<PackageDownloadContext> context_;
    int64_t maxListBytes_;
};

} // namespace Veltor
