/*
 * Converts a host notice between its six strings and six top-level data-tree entries. Both
 * directions walk Keys and the array from FieldsOf by the same index.
 */
#include "Veltor.Game/Network/Messages/HostNoticeRecord.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"

#include <vector>

namespace Veltor {

namespace {

// The order must match Keys, since index i pairs a key with its field; a swap here would put a
// title under another key.
std::array<std::string*, 6> FieldsOf(HostNoticeRecord& record) {
    return {&record.Id, &record.Kind, &record.Title, &record.Text, &record.Link, &record.Expires};
}

} // namespace

std::optional<HostNoticeRecord> HostNoticeRecord::TryDecode(std::string_view text, std::string_view sourceName) {
    std::vector<TextEntry> entries = ParseTextString(text, SharedText(sourceName), true);
    HostNoticeRecord record;
    std::array<std::string*, 6> fields = FieldsOf(record);
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        int32_t at = TextNode::IndexOfKey(entries, Keys[i]);
        if (at < 0) return std::nullopt;
        const SharedText& value = entries[static_cast<std::size_t>(at)].Node().Value();
        // A key without a value counts as present and leaves its field empty, while a missing key
        // rejects the whole notice.
        if (value) *fields[i] = std::string(value.View());
    }
    return record;
}

std::string HostNoticeRecord::Encode() const {
    // FieldsOf needs a mutable record, and this method is const.
    HostNoticeRecord copy = *this;
    std::array<std::string*, 6> fields = FieldsOf(copy);
    std::vector<TextEntry> entries;
    for (std::size_t i = 0; i < Keys.size(); ++i)
        entries.emplace_back(SharedText(Keys[i]), SharedText(*fields[i]), SharedText());
    return WriteTextNodesToString(entries);
}

} // namespace Veltor
