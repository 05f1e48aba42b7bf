/*
 * Keeps one process-wide table from a connection's address to a shared entry with its two paths.
 * The table's lock guards the map and the removal function, and an entry's lock guards its paths.
 * The functions let go of the table's lock before they take an entry's lock, so the two are not
 * held together and cannot deadlock. Release deletes the file under the entry's lock alone, which
 * leaves lookups of other connections free to go on meanwhile.
 */
#include "Veltor.Game/Application/Matches/ConnectionRegistry.h"

#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Support/Errors.h"

#include <map>
#include <memory>
#include <mutex>

namespace Veltor {

namespace {

// Shared ownership lets a thread that has found an entry finish with it after Release has taken it
// out of the table.
struct Entry {
    std::mutex Lock;
    std::optional<std::filesystem::path> SourceOverride;
    std::optional<std::filesystem::path> TemporaryFile;
};

struct Table {
    std::mutex Lock;
    std::map<const FrameConnection*, std::shared_ptr<Entry>> Entries;
    ConnectionRegistry::FileRemoval Removal;
};

Table& Registry() {
    static Table table;
    return table;
}

std::shared_ptr<Entry> Find(const FrameConnection* connection) {
    Table& table = Registry();
    std::lock_guard guard(table.Lock);
    auto it = table.Entries.find(connection);
    return it == table.Entries.end() ? nullptr : it->second;
}

std::shared_ptr<Entry> FindOrAdd(const FrameConnection* connection) {
    Table& table = Registry();
    std::lock_guard guard(table.Lock);
    // Indexing adds a null pointer for a new address; it is filled under the same lock, so Find
    // cannot return a half-made entry.
    std::shared_ptr<Entry>& entry = table.Entries[connection];
    if (!entry) entry = std::make_shared<Entry>();
    return entry;
}

bool RemoveFile(const std::filesystem::path& path) {
    std::error_code error;
    // This overload reports failure through the error code instead of throwing, and the code
    // rather than the return value decides the result.
    std::filesystem::remove(path, error);
    return !error;
}

} // namespace

void ConnectionRegistry::SetTarget(const FrameConnection* connection,
                                   const std::optional<std::filesystem::path>& source) {
    if (connection == nullptr) throw ArgumentNullError("connection");
    if (!source) throw ArgumentNullError("source");
    std::shared_ptr<Entry> entry = FindOrAdd(connection);
    std::lock_guard guard(entry->Lock);
    entry->SourceOverride = source;
}

void ConnectionRegistry::SetReleasable(const FrameConnection* connection, std::filesystem::path path) {
    if (connection == nullptr) throw ArgumentNullError("connection");
    std::shared_ptr<Entry> entry = FindOrAdd(connection);
    std::lock_guard guard(entry->Lock);
    entry->TemporaryFile = std::move(path);
}

std::optional<std::filesystem::path> ConnectionRegistry::TryGetEntry(const FrameConnection* connection) {
    if (connection == nullptr) return std::nullopt;
    if (std::shared_ptr<Entry> entry = Find(connection)) {
        std::lock_guard guard(entry->Lock);
        if (entry->SourceOverride) return entry->SourceOverride;
    }
    // Reached also when an entry exists but holds only a temporary file.
    if (const auto* replay = dynamic_cast<const ReplayConnection*>(connection)) return replay->Source();
    return std::nullopt;
}

std::optional<std::filesystem::path> ConnectionRegistry::TemporaryFileOf(const FrameConnection* connection) {
    std::shared_ptr<Entry> entry = Find(connection);
    if (!entry) return std::nullopt;
    std::lock_guard guard(entry->Lock);
    return entry->TemporaryFile;
}

void ConnectionRegistry::Release(const FrameConnection* connection) {
    if (connection == nullptr) return;
    std::shared_ptr<Entry> entry = Find(connection);
    if (!entry) return;
    FileRemoval removal;
    {
        Table& table = Registry();
        std::lock_guard guard(table.Lock);
        // Copied under the lock so that it can be called without it, even if SetFileRemoval
        // replaces it in between.
        removal = table.Removal ? table.Removal : RemoveFile;
    }
    bool keep = false;
    {
        std::lock_guard guard(entry->Lock);
        if (entry->TemporaryFile) {
            // On failure the path stays in the entry and the entry stays in the table, so a later
            // Release of this connection can try again.
            if (removal(*entry->TemporaryFile))
                entry->TemporaryFile.reset();
            else
                keep = true;
        }
    }
    // A connection's address may be reused once it is gone: an entry that
    // holds nothing more to do must not outlive it.
    if (!keep) {
        Table& table = Registry();
        std::lock_guard guard(table.Lock);
        auto it = table.Entries.find(connection);
        // The lock was free since Find, so the address may have a newer entry by now; only the one
        // released here is erased.
        if (it != table.Entries.end() && it->second == entry) table.Entries.erase(it);
    }
}

void ConnectionRegistry::SetFileRemoval(FileRemoval removal) {
    Table& table = Registry();
    std::lock_guard guard(table.Lock);
    // An empty function brings back the default removal.
    table.Removal = std::move(removal);
}

} // namespace Veltor
