#pragma once

// Values kept per replay connection: where the replay came from (for a
// restart) and the received replay file to delete once the replay ends.
// The table never owns a connection and is safe to use from any thread;
// each entry has its own lock. An entry goes at the release that leaves it
// no file to delete, which the application core runs before it lets a
// replay's manager (and with it the connection) go.

#include <filesystem>
#include <functional>
#include <optional>

namespace Veltor {

class FrameConnection;

class ConnectionRegistry {
public:
    // Deletes a file; false when it could not (the release is tried again later).
    using FileRemoval = std::function<bool(const std::filesystem::path&)>;

    // ArgumentNullError for no connection.
    static void SetTarget(const FrameConnection* connection, const std::optional<std::filesystem::path>& source);
    static void SetReleasable(const FrameConnection* connection, std::filesystem::path path);
    // The registered source, else the replay connection's own source; none
    // for no connection or one that is not a replay.
    static std::optional<std::filesystem::path> TryGetEntry(const FrameConnection* connection);
    // Deletes the registered temporary file; an entry left with no file is
    // dropped. Nothing for no connection or no entry.
    static void Release(const FrameConnection* connection);

    // The removal Release uses; by default std::filesystem::remove (a file
    // already gone counts as removed). Tests replace it.
    static void SetFileRemoval(FileRemoval removal);
    static std::optional<std::filesystem::path> TemporaryFileOf(const FrameConnection* connection);
};

} // namespace Veltor
