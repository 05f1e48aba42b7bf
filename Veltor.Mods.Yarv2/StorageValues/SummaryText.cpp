/*
 * Refuses texts by their UTF-8 byte count, with the single-text check doing the work for the
 * optional and list forms.
 */
#include "Veltor.Mods.Yarv2/StorageValues/SummaryText.h"

#include "Veltor.Mods.Yarv2/StorageValues/StrictUtf8.h"
#include "Veltor.Mods.Yarv2/StorageValues/SummaryWriter.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

void CheckSummaryText(std::string_view text, std::string_view paramName) {
    // Counting also validates, so an ill-formed text is refused here before its length matters.
    int64_t bytes = StrictUtf8::ByteCount(text, paramName);
    if (bytes == 0) throw ArgumentError("A summary text may not be empty.", std::string(paramName));
    // Exactly 65536 bytes still pass; 65537 do not.
    if (bytes > static_cast<int64_t>(SummaryWriter::MaxTextBytes))
        throw ArgumentError("A summary text is longer than 65536 bytes.", std::string(paramName));
}

void CheckRequiredSummaryText(const std::optional<std::string>& text, std::string_view paramName) {
    if (!text) throw ArgumentNullError(std::string(paramName));
    CheckSummaryText(*text, paramName);
}

void CheckSummaryTextList(const std::vector<std::string>& texts, size_t maxCount, std::string_view paramName) {
    // The count is tested before any text is read; an empty list passes.
    if (texts.size() > maxCount)
        throw ArgumentOutOfRangeError(std::string(paramName), "The summary list holds too many texts.");
    for (const std::string& text : texts) CheckSummaryText(text, paramName);
}

} // namespace Veltor::Yarv2
