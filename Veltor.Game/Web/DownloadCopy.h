#pragma once

// Copies a downloaded body into a stream while reporting progress. The body
// is handled in pieces of at most 8192 bytes; after each piece, when the
// length is known, the callback gets (total, copied, percent) with the
// percent truncated; after the copy it gets (total, copied, 100) once more,
// whether or not the total was known and also when the copy was cancelled.
// A cancelled copy then raises OperationCanceledError: stopping between
// pieces is never reported as success. The bytes copied before a failure
// stay in the output.

#include "Veltor.Game/Web/HttpClient.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

namespace Veltor {

class Stream;

// (total bytes or -1, copied bytes, percent)
using DownloadProgress = std::function<void(int64_t total, int64_t copied, int32_t percent)>;

constexpr std::size_t DownloadCopyBufferSize = 8192;

// Returns the response head; the body is copied whatever the status.
HttpResponseHead CopyResponseWithProgress(HttpClient& client, const std::string& address, int64_t maxBodyBytes,
                                          std::stop_token cancel, Stream& output, const DownloadProgress& progress);

} // namespace Veltor
