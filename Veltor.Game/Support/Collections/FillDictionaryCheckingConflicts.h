#pragma once

// Fills a dictionary from a sequence and reports every key that occurs more
// than once in one error, instead of failing at the first:
//
//     FillDictionaryCheckingConflicts(children,
//         [](const TextEntry& e) { return OptionalKey(e); },   // std::optional<K>; empty skips the element
//         [](const TextEntry& e) { return &e; },
//         "Duplicate keys:", table,
//         [](std::string_view key) { return std::string(key); },
//         [](const TextEntry* e) { return e->ToString(); });
//
// The target (std::unordered_map-like: clear, reserve, try_emplace) is
// emptied and sized to the source first. On a conflict it raises one
// ContentError made of the description and, for each repeated key in the
// order of its first occurrence, the key's text and the texts of all elements
// with that key; the target then holds the first element of each key.

#include "Veltor.Game/Support/Errors.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltor {

template <class Source, class KeySelector, class ElementSelector, class Map, class KeyToText, class ElementToText>
void FillDictionaryCheckingConflicts(const Source& source, KeySelector keyOf, ElementSelector elementOf,
                                     std::string_view description, Map& target, KeyToText keyText,
                                     ElementToText elementText) {
    target.clear();
    target.reserve(static_cast<std::size_t>(std::size(source)));
    bool conflict = false;
    for (const auto& item : source) {
        auto key = keyOf(item);
        if (!key) continue;
        if (!target.try_emplace(*key, elementOf(item)).second) conflict = true;
    }
    if (!conflict) return;

    using Key = typename Map::key_type;
    std::unordered_map<Key, std::vector<const std::remove_reference_t<decltype(*std::begin(source))>*>,
                       typename Map::hasher, typename Map::key_equal>
        groups;
    std::vector<Key> order;
    for (const auto& item : source) {
        auto key = keyOf(item);
        if (!key) continue;
        auto [it, added] = groups.try_emplace(*key);
        if (added) order.push_back(*key);
        it->second.push_back(&item);
    }
    std::string message(description);
    for (const Key& key : order) {
        const auto& items = groups.find(key)->second;
        if (items.size() < 2) continue;
        message += ' ';
        message += keyText(key);
        message += ':';
        for (const auto* item : items) {
            message += ' ';
            message += elementText(elementOf(*item));
        }
        message += ';';
    }
    if (!message.empty() && message.back() == ';') message.back() = '.';
    throw ContentError(message);
}

} // namespace Veltor
