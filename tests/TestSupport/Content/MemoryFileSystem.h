/*
 * Offers texts through the read-only file system interface while the test can still add or replace
 * them with Set. One mutex guards both the files and the record of queries.
 */
#pragma once

#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"

#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Veltor::Testing {

// Text files held in memory, by exact name. Records every name Exists is
// asked about.
class MemoryFileSystem final : public ReadOnlyFileSystem {
public:
    MemoryFileSystem() = default;
    MemoryFileSystem(std::initializer_list<std::pair<const std::string, std::string>> files) : files_(files) {}

    void Set(const std::string& name, std::string text);

    std::unique_ptr<Stream> Open(std::string_view name) const override;
    bool TryOpen(std::string_view name, std::unique_ptr<Stream>& stream) const override;
    bool Exists(std::string_view name) const override;

    std::vector<std::string> ExistsQueries() const;

private:
    mutable std::mutex lock_;
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> files_;
    // Mutable because Exists, a const method, appends to it.
    mutable std::vector<std::string> existsQueries_;
};

} // namespace Veltor::Testing
