/*
 * Parses a Content-Disposition value in one forward pass and reduces the name it finds to a
 * storable file name. The parser handles quoting and escapes but doesn't judge the name; the
 * second function cuts off folders and applies the file name check.
 */
#include "Veltor.Game/Web/DownloadFileName.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"

namespace Veltor {

namespace {

bool DownloadFileNameIsSpace(char c) { return c == ' ' || c == '\t'; }

} // namespace

std::optional<std::string> ContentDispositionFileName(std::string_view value) {
    std::size_t i = 0;
    // Skip the disposition type.
    while (i < value.size() && value[i] != ';') ++i;
    while (i < value.size()) {
        // On entry to each round the index stands on a ';', which each path through the loop body
        // has to restore or else reach the end.
        ++i; // the ';'
        while (i < value.size() && DownloadFileNameIsSpace(value[i])) ++i;
        std::size_t nameStart = i;
        while (i < value.size() && value[i] != '=' && value[i] != ';') ++i;
        std::string_view name = value.substr(nameStart, i - nameStart);
        while (!name.empty() && DownloadFileNameIsSpace(name.back())) name.remove_suffix(1);
        // A parameter without '=' is dropped; the index stays on the ';' for the next round.
        if (i >= value.size() || value[i] == ';') continue;
        ++i; // the '='
        while (i < value.size() && DownloadFileNameIsSpace(value[i])) ++i;
        std::string parameter;
        if (i < value.size() && value[i] == '"') {
            ++i;
            bool closed = false;
            while (i < value.size()) {
                char c = value[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // The character after a backslash is taken literally, so "a\"b.zip" in quotes
                // yields a"b.zip. A ';' inside quotes is kept too.
                if (c == '\\' && i < value.size()) c = value[i++];
                parameter.push_back(c);
            }
            if (!closed) return std::nullopt;
            while (i < value.size() && value[i] != ';') ++i;
        } else {
            std::size_t start = i;
            while (i < value.size() && value[i] != ';') ++i;
            std::string_view token = value.substr(start, i - start);
            while (!token.empty() && DownloadFileNameIsSpace(token.back())) token.remove_suffix(1);
            parameter = std::string(token);
        }
        // The first match wins. The whole name is compared, so "filename*" is passed over.
        if (AsciiEqualsIgnoringCase(name, "filename")) return parameter;
    }
    return std::nullopt;
}

std::optional<std::string> DownloadFileName(std::string_view headerValue) {
    std::optional<std::string> name = ContentDispositionFileName(headerValue);
    if (!name) return std::nullopt;
    // The bare token dir/pack.zip becomes pack.zip; without a separator the whole name is used.
    std::size_t cut = name->find_last_of("/\\");
    std::string last = cut == std::string::npos ? *name : name->substr(cut + 1);
    if (!StorageKey::IsValidFileName(last)) return std::nullopt;
    return last;
}

} // namespace Veltor
