/*
 * Encodes values as they are added and joins everything only in ToString, so the stored pairs
 * already hold their final text and are copied into the address unchanged.
 */
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"

namespace Veltor {

namespace {

bool UrlQueryBuilderIsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string PercentEscape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (char ch : text) {
        // A plain char may be signed: without the cast a byte such as 0xE9 could be negative, and
        // the shift below would index outside the digits. As unsigned it splits into 14 and 9,
        // giving "%E9".
        auto c = static_cast<unsigned char>(ch);
        if (UrlQueryBuilderIsUnreserved(c)) {
            result.push_back(ch);
        } else {
            result.push_back('%');
            result.push_back(hex[c >> 4]);
            result.push_back(hex[c & 0x0F]);
        }
    }
    return result;
}

void UrlQueryBuilder::Add(std::string key, std::string_view value) {
    parameters_.emplace_back(std::move(key), PercentEscape(value));
}

std::string UrlQueryBuilder::ToString() const {
    std::string result = base_;
    result.push_back('?');
    for (const auto& [key, value] : parameters_) {
        result += key;
        result.push_back('=');
        result += value;
        result.push_back('&');
    }
    return result;
}

} // namespace Veltor
