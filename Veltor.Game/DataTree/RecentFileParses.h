#pragma once

// What the files parsed last gave, by name with the bytes they held: content
// is read again each time a map opens, and mostly as it was. A result is
// taken again only for the same name with the same bytes, so a changed file,
// or another file of the same name (a map's own), is parsed afresh. Results
// must never change once made, as they are handed to every reader. The most
// recently used entries are kept, up to the count given. Safe to use from
// several threads.

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {

template <class Bytes, class Result>
class RecentFileParses {
public:
    explicit RecentFileParses(std::size_t kept) : kept_(kept) {}

    // The result kept for the name, when it was made of these bytes.
    std::optional<Result> Find(const std::string& name, const Bytes& bytes) {
        std::lock_guard lock(lock_);
        const auto found = Locate(name);
        if (found == entries_.end() || found->Held != bytes) return std::nullopt;
        std::rotate(entries_.begin(), found, found + 1);
        return entries_.front().Made;
    }

    // Keeps the result of the name's bytes, in place of any it had.
    void Keep(const std::string& name, Bytes bytes, Result made) {
        std::lock_guard lock(lock_);
        if (const auto found = Locate(name); found != entries_.end()) entries_.erase(found);
        entries_.insert(entries_.begin(), Entry{name, std::move(bytes), std::move(made)});
        if (entries_.size() > kept_) entries_.pop_back();
    }

private:
    struct Entry {
        std::string Name;
        Bytes Held;
        Result Made;
    };
    typename std::vector<Entry>::iterator Locate(const std::string& name) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.Name == name; });
    }

    std::size_t kept_;
    std::mutex lock_;
    std::vector<Entry> entries_;
};

} // namespace Veltor
