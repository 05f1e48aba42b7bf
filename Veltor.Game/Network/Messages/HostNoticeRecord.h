#pragma once

// A notice the game host pushes to the user interface during a match (an
// announcement with a title, a body and a link): data-tree text with one
// top-level entry for each of six keys. The dispatcher decodes it and the
// frame command manager raises its host notice event with the record.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

struct HostNoticeRecord {
    static constexpr std::array<std::string_view, 6> Keys = {"Id", "Kind", "Title", "Text", "Link", "Expires"};

    std::string Id;
    std::string Kind;
    std::string Title;
    std::string Text;
    std::string Link;
    std::string Expires;

    // None when an entry of the six is missing; a key given twice keeps its
    // first value. Malformed text raises the parser's error.
    static std::optional<HostNoticeRecord> TryDecode(std::string_view text, std::string_view sourceName);
    std::string Encode() const;

    friend bool operator==(const HostNoticeRecord&, const HostNoticeRecord&) = default;
};

} // namespace Veltor
