/*
 * Prepares a lobby option's display texts once, in the constructor: label, description and value
 * captions go through Translate and are kept as finished strings. The id, the value keys and the
 * default value stay untranslated, so lookups by value do not depend on the player's language.
 */
#include "Veltor.Game/Session/LobbyOption.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

namespace {

const Localization& Require(const Localization* translations) {
    if (translations == nullptr) throw NullReferenceError("A lobby option needs a translation context.");
    return *translations;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, because an empty text is
    // found at every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

std::string LobbyOption::Translate(const Localization& translations, const std::string& text) {
    std::string translated;
    return translations.TryLocalizeText(text, translated) ? translated : text;
}

LobbyOption::LobbyOption(const Localization* translations, std::string id, std::string name,
                         std::optional<std::string> description, bool flagB, int32_t number, const ValueTable& values,
                         std::string defaultValue, bool flagA)
    : id_(std::move(id)), defaultValue_(std::move(defaultValue)), flagA_(flagA), flagB_(flagB), number_(number) {
    const Localization& context = Require(translations);
    name_ = Translate(context, name);
    // Line breaks are replaced after translating, since the translation itself may bring the
    // escaped form in. An absent description stays absent rather than becoming an empty text.
    if (description) description_ = ReplaceAll(Translate(context, *description), EscapedLineBreak, "\n");
    for (const auto& [key, text] : values) values_.Add(key, Translate(context, text));
}

} // namespace Veltor
