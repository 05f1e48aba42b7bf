#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/LayoutEntry.h"

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const LayoutEntry> LayoutEntry::Create(int32_t category, const std::optional<std::string>& name,
                                                       const std::optional<std::string>& targetName, bool isRequired) {
    if (category != 0 && category != 2)
        throw ArgumentOutOfRangeError("category", "A layout entry is of category 0 or 2.");
    ValidateSafeName(name, "name", false);
    ValidateSafeName(targetName, "targetName", false);
    if (*name != *targetName) throw ArgumentError("A layout entry is kept under its own name.", "targetName");
    if (!isRequired) throw ArgumentError("Every entry of a layout is required.", "isRequired");
    return std::shared_ptr<const LayoutEntry>(new LayoutEntry(category, *name, *targetName, isRequired));
}

} // namespace Veltor::Yarv2
