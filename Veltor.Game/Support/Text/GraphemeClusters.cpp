/*
 * Walks UTF-8 text one code point at a time and cuts it wherever utf8proc reports a grapheme
 * boundary. The pieces are views that borrow the caller's storage and together cover every byte in
 * order.
 */
#include "Veltor.Game/Support/Text/GraphemeClusters.h"

#include <utf8proc.h>

namespace Veltor {

std::vector<std::string_view> SplitGraphemeClusters(std::string_view text) {
    std::vector<std::string_view> clusters;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    utf8proc_ssize_t start = 0, at = 0;
    // -1 means there is no code point to compare with, at the start of the text or just after an
    // ill-formed byte.
    utf8proc_int32_t previous = -1;
    // The break rules for emoji sequences and flags look back further than
    // one code point; utf8proc keeps that in the state between calls.
    utf8proc_int32_t breakState = 0;
    while (at < size) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &codePoint);
        // An undecodable byte closes the open cluster, becomes its own and resets the break state,
        // so nothing joins across it.
        if (length <= 0) {
            if (at > start) clusters.emplace_back(text.data() + start, static_cast<std::size_t>(at - start));
            clusters.emplace_back(text.data() + at, 1);
            start = at = at + 1;
            previous = -1;
            breakState = 0;
            continue;
        }
        if (previous >= 0 && utf8proc_grapheme_break_stateful(previous, codePoint, &breakState)) {
            clusters.emplace_back(text.data() + start, static_cast<std::size_t>(at - start));
            start = at;
        }
        previous = codePoint;
        at += length;
    }
    // The loop emits a cluster only when the next one begins, so the last is still open here.
    if (at > start) clusters.emplace_back(text.data() + start, static_cast<std::size_t>(at - start));
    return clusters;
}

} // namespace Veltor
