/*
 * Rewrites lists of integers in two passes over an entity rule: the first finds the lists and
 * computes their new numbers, the second writes them as text. The grid shape of the content
 * supplies the tile size and scale, so the same text gives different results on different grids.
 * The arithmetic stands apart in a static function that needs no content.
 */
#include "Veltor.Mods.Common/Migration/Rules/Values/RescaleOffsetsRule.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <utility>

namespace Veltor::Common {

// Each entry key is combined with each property key, so an exit's LocalOffset is converted just
// like its SpawnOffset.
RescaleOffsetsRule::RescaleOffsetsRule()
    : EntryKeys{"Armament", "Exit", "Overlay"}, PropertyKeys{"LocalOffset", "SpawnOffset"} {}

std::string RescaleOffsetsRule::Name() const { return "Offsets in world units"; }
std::string RescaleOffsetsRule::Description() const {
    return "Converts the offsets of armaments, exits and overlays from tile pixels into world units.";
}

// With a scale of 1024 and tiles of 24 by 20, the list 12, -5, 3 becomes 512, -256, 128: the third
// number is at an even place and uses the width again. An empty list comes back empty without a
// division.
std::vector<int32_t> RescaleOffsetsRule::Rescale(std::vector<int32_t> offsets, Int2Size tileSize, int32_t tileScale) {
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Wraps in 32 bits, as the content's integers do.
        const int32_t product = tileScale * offsets[i];
        // Dividing last keeps the precision: 1 pixel gives 1024 / 24 = 42, while 1 / 24 first
        // would give 0.
        offsets[i] = Divide(product, i % 2 == 0 ? tileSize.Width : tileSize.Height);
    }
    return offsets;
}

Generator<std::string> RescaleOffsetsRule::MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) {
    const std::shared_ptr<const GridShape> shape = content.Shape();
    // Checked before any entry is looked at, so a content without a shape raises even for an
    // entity rule that has no offsets.
    if (shape == nullptr) throw NullReferenceError("The content has no grid shape to rescale offsets with.");
    const Int2Size tileSize = shape->TileSize();
    const int32_t tileScale = shape->TileScale();
    // All lists first, so that a bad one leaves the entity rule untouched.
    std::vector<std::pair<MutableTextEntry*, std::vector<int32_t>>> rescaled;
    for (const std::string& entryKey : EntryKeys)
        for (MutableTextEntry* entry : MigrationNodeOps::ChildrenWithKey(node, entryKey, true, true))
            for (const std::string& propertyKey : PropertyKeys)
                for (MutableTextEntry* property : MigrationNodeOps::ChildrenWithKey(*entry, propertyKey, true, true))
                    rescaled.emplace_back(property, Rescale(MigrationNodeOps::ValueAs<std::vector<int32_t>>(*property),
                                                            tileSize, tileScale));
    // The pointers from the first pass are still good here, since that pass only read the entries.
    for (auto& [property, offsets] : rescaled)
        MigrationNodeOps::SetValueText(*property, SharedText(TypedObjectSaver::FormatValueAsText(offsets)));
    co_return;
}

const TypeInfo& RescaleOffsetsRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RescaleOffsetsRule>("RescaleOffsetsRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
