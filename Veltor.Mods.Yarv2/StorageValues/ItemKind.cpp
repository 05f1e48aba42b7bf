#include "Veltor.Mods.Yarv2/StorageValues/ItemKind.h"

namespace Veltor::Yarv2 {

bool IsDefined(ItemKind value) noexcept { return !NameOf(value).empty(); }

std::string_view NameOf(ItemKind value) noexcept {
    switch (value) {
    case ItemKind::Item0: return "Item0";
    case ItemKind::Item1: return "Item1";
    case ItemKind::Item2: return "Item2";
    case ItemKind::Item3: return "Item3";
    case ItemKind::Item4: return "Item4";
    }
    return {};
}

} // namespace Veltor::Yarv2
