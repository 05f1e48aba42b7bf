/*
 * Runs a GET through the client and writes the body to the stream in pieces, with the head and
 * body handlers sharing the total, the count and the cancel flag. A stop seen in either handler
 * sets the flag, and the error is raised after the last progress call.
 */
#include "Veltor.Game/Web/DownloadCopy.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <algorithm>

namespace Veltor {

namespace {

// Raised inside the body handler to end the transfer; never leaves this file.
struct CopyCancelled {};

} // namespace

HttpResponseHead CopyResponseWithProgress(HttpClient& client, const std::string& address, int64_t maxBodyBytes,
                                          std::stop_token cancel, Stream& output, const DownloadProgress& progress) {
    HttpResponseHead head;
    int64_t total = -1;
    int64_t copied = 0;
    bool cancelled = false;
    auto onHead = [&](const HttpResponseHead& h) {
        head = h;
        total = h.ContentLength >= 0 ? h.ContentLength : -1;
        if (cancel.stop_requested()) {
            cancelled = true;
            return false;
        }
        return true;
    };
    auto onBody = [&](std::span<const uint8_t> bytes) {
        while (!bytes.empty()) {
            if (cancel.stop_requested()) {
                cancelled = true;
                throw CopyCancelled{};
            }
            const std::size_t n = std::min(bytes.size(), DownloadCopyBufferSize);
            output.Write(bytes.first(n));
            copied += static_cast<int64_t>(n);
            bytes = bytes.subspan(n);
            // With a total of 20000 and a first piece of 8192, 40.96 becomes 40. The total must be
            // above zero because it is the divisor.
            if (total > 0 && progress)
                progress(total, copied,
                         static_cast<int32_t>(static_cast<double>(copied) / static_cast<double>(total) * 100.0));
        }
    };
    try {
        client.Get(address, maxBodyBytes, onHead, onBody);
    } catch (const CopyCancelled&) {
        // Reported below, after the final callback.
    }
    // Catches a stop requested after the last piece was written, when no handler was left to
    // notice it.
    if (!cancelled && cancel.stop_requested()) cancelled = true;
    if (progress) progress(total, copied, 100);
    if (cancelled) throw OperationCanceledError("The download was cancelled.");
    return head;
}

} // namespace Veltor
