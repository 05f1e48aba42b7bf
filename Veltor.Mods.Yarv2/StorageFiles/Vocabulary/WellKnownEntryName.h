#pragma once

// The six files every storage location may hold, each with the category of
// entry it belongs to: two of category 0, one of 1, two of 2, one of 3.
// They are the store's own file names as they lie in their folder (the part
// after the kind's folder), so every part of the library spells them alike
// and each is a safe name.

#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

struct WellKnownEntryName {
    std::string_view Name;
    int32_t Category;

    static constexpr std::array<WellKnownEntryName, 6> All() {
        const auto& names = StorageVocabulary::StoreFileNames;
        return {{{names[0], 0}, {names[1], 0}, {names[2], 1}, {names[3], 2}, {names[4], 2}, {names[5], 3}}};
    }
};

} // namespace Veltor::Yarv2
