/*
 * Formats connection failures and builds the callback that reports them.
 */
#include "Veltor.Game/Network/HostConnectionCallbacks.h"

#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

namespace Veltor {

std::string HostConnectionCallbacks::ErrorLine(std::string_view clientName, std::string_view error) {
    return fmt::format("Connection to {} failed: {}", clientName, error);
}

std::function<void(const std::exception&)>
HostConnectionCallbacks::ErrorLogger(std::string clientName, std::shared_ptr<std::atomic<bool>> failed) {
    // The callback owns the name and a share of the flag, so it may outlive its creator's copies.
    return [clientName = std::move(clientName), failed = std::move(failed)](const std::exception& error) {
        WriteLogLine(LogChannel, ErrorLine(clientName, error.what()));
        // Set after the line is written; without a flag the callback only logs.
        if (failed) failed->store(true);
    };
}

} // namespace Veltor
