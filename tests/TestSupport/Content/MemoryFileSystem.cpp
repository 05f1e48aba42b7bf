/*
 * Looks names up in a locked map and hands out streams over copies of the text. Open goes through
 * TryOpen and takes no lock itself, because the mutex is not recursive.
 */
#include "TestSupport/Content/MemoryFileSystem.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

namespace Veltor::Testing {

void MemoryFileSystem::Set(const std::string& name, std::string text) {
    std::lock_guard guard(lock_);
    files_[name] = std::move(text);
}

std::unique_ptr<Stream> MemoryFileSystem::Open(std::string_view name) const {
    std::unique_ptr<Stream> stream;
    if (!TryOpen(name, stream)) throw FileNotFoundError("File not found: " + std::string(name), std::string(name));
    return stream;
}

bool MemoryFileSystem::TryOpen(std::string_view name, std::unique_ptr<Stream>& stream) const {
    std::lock_guard guard(lock_);
    auto it = files_.find(name);
    if (it == files_.end()) return false;
    // The bytes are copied under the lock, so a later Set doesn't change a stream already opened.
    stream = std::make_unique<MemoryStream>(std::vector<uint8_t>(it->second.begin(), it->second.end()), false);
    return true;
}

bool MemoryFileSystem::Exists(std::string_view name) const {
    std::lock_guard guard(lock_);
    // Recorded before the lookup, so misses and repeated questions are kept too; Open and TryOpen
    // record nothing.
    existsQueries_.emplace_back(name);
    return files_.find(name) != files_.end();
}

std::vector<std::string> MemoryFileSystem::ExistsQueries() const {
    std::lock_guard guard(lock_);
    return existsQueries_;
}

} // namespace Veltor::Testing
