#pragma once

// The checks that journal records and kind sets share: journal file names
// with their number, kind lists and sorted name lists. Each raises an
// argument error naming the caller's parameter.

#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

// A journal file name and the number written in it.
struct JournalFileName {
    std::string_view Name;
    int64_t Number = 0;
};

// A journal name whose own 20 digits give the number it is checked against.
JournalFileName ParseJournalFileName(std::string_view text, std::string_view paramName);

// Strictly ascending defined kinds; with requireAll exactly every kind.
std::vector<ItemKind> ValidateKindList(const std::vector<ItemKind>& values, std::string_view paramName,
                                       bool requireNonEmpty, bool requireAll);

// The checker takes (text, parameter name) and answers the accepted text or
// raises.
using TextChecker = std::function<std::string_view(std::string_view, std::string_view)>;
// Every text through the checker, in strictly ascending ordinal order.
std::vector<std::string> NormaliseSortedTexts(const std::vector<std::string>& texts, std::string_view paramName,
                                              const TextChecker& checker, bool requireNonEmpty);

} // namespace Veltor::Yarv2
