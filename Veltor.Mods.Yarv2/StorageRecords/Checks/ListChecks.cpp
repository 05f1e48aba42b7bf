#include "Veltor.Mods.Yarv2/StorageRecords/Checks/ListChecks.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"
#include "Veltor.Mods.Yarv2/StorageValues/TextOrder.h"

#include "Veltor.Game/Support/Errors.h"

#include <charconv>
#include <limits>

namespace Veltor::Yarv2 {

namespace {

constexpr size_t JournalFileNameLength = 55;
constexpr int32_t DefinedItemKindCount = 5;

} // namespace

JournalFileName ParseJournalFileName(std::string_view text, std::string_view paramName) {
    const std::string message = "The text is not a journal file name.";
    if (text.size() != JournalFileNameLength || !text.starts_with(StorageVocabulary::JournalPrefix) || text[22] != '-')
        throw ArgumentError(message, std::string(paramName));
    std::string_view digits = text.substr(2, 20);
    if (!AllDecimalDigits(digits)) throw ArgumentError(message, std::string(paramName));
    // Twenty digits can exceed what a sequence number holds; such a name
    // numbers no journal file.
    uint64_t number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() ||
        number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        throw ArgumentError(message, std::string(paramName));
    auto value = static_cast<int64_t>(number);
    return {ParseJournalName(text, value, paramName), value};
}

std::vector<ItemKind> ValidateKindList(const std::vector<ItemKind>& values, std::string_view paramName,
                                       bool requireNonEmpty, bool requireAll) {
    if (requireNonEmpty && values.empty())
        throw ArgumentError("The kind list may not be empty.", std::string(paramName));
    if (requireAll && values.size() != static_cast<size_t>(DefinedItemKindCount))
        throw ArgumentError("The kind list must name every kind.", std::string(paramName));
    std::vector<ItemKind> kinds;
    kinds.reserve(values.size());
    for (ItemKind value : values) {
        if (!IsDefined(value) || (!kinds.empty() && value <= kinds.back()))
            throw ArgumentError("The kinds must be defined and strictly ascending.", std::string(paramName));
        kinds.push_back(value);
    }
    // Five strictly ascending defined kinds are every kind in order; the
    // walk above has already made sure of it.
    return kinds;
}

std::vector<std::string> NormaliseSortedTexts(const std::vector<std::string>& texts, std::string_view paramName,
                                              const TextChecker& checker, bool requireNonEmpty) {
    if (requireNonEmpty && texts.empty())
        throw ArgumentError("The name list may not be empty.", std::string(paramName));
    std::vector<std::string> checked;
    checked.reserve(texts.size());
    for (const std::string& text : texts) {
        std::string value(checker(text, paramName));
        if (!checked.empty() && CompareOrdinal(checked.back(), value) >= 0)
            throw ArgumentError("The names must be strictly ascending.", std::string(paramName));
        checked.push_back(std::move(value));
    }
    return checked;
}

} // namespace Veltor::Yarv2
