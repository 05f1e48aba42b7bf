#pragma once

// The keys a group of message files defines: each message's id, and
// "<id>.<attribute>" for each of its attributes (terms are not keys). Each
// file is opened through the file source and parsed as Fluent text; a file
// that does not open, and each entry that does not parse, is reported
// through the callback with the list section that names the files, the
// file and the line, and the other files and entries still count.

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {
class ReadOnlyFileSystem;
}

namespace Veltor::Common {

class MessageKeySet {
public:
    using Report = std::function<void(std::string_view message)>;

    MessageKeySet(std::string_view listSection, std::span<const std::string> messageFiles,
                  const ReadOnlyFileSystem& files, const Report& onError);

    bool Contains(std::string_view key) const { return keys_.find(key) != keys_.end(); }
    const std::set<std::string, std::less<>>& Keys() const noexcept { return keys_; }

private:
    std::set<std::string, std::less<>> keys_;
};

} // namespace Veltor::Common
