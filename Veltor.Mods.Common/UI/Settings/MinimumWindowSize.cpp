/*
 * Reads the smallest window from a content manifest and turns a screen height into the size levels
 * on offer. Of hands out the manifest's own section or one shared set of defaults, so callers need
 * no null check.
 */
#include "Veltor.Mods.Common/UI/Settings/MinimumWindowSize.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

const MinimumWindowSize& MinimumWindowSize::Of(const ContentManifest& manifest) {
    if (const auto* section = manifest.Get<MinimumWindowSize>()) return *section;
    static const MinimumWindowSize defaults;
    return defaults;
}

// The comparison is strict: with the default heights, 1080 gives {1, 2, 3}, while exactly 1000
// gives {1, 2}.
std::vector<int32_t> MinimumWindowSize::SizeLevelsFor(int32_t screenHeight) const {
    // A missing height offers nothing past it.
    const auto above = [this, screenHeight](std::size_t i) {
        return i < SizeLevelHeights.size() && SizeLevelHeights[i] < screenHeight;
    };
    std::vector<int32_t> levels{1};
    if (above(0)) levels.push_back(2);
    if (above(1)) levels.push_back(3);
    // Level 0 goes last whatever its number: with the switch on, 1440 gives {1, 2, 3, 0}.
    if (OffersSmallestLevel && above(2)) levels.push_back(0);
    return levels;
}

const TypeInfo& MinimumWindowSize::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MinimumWindowSize>("MinimumWindowSize")
                                      .Base<ContentSection>()
                                      .Field("Width", &MinimumWindowSize::Width)
                                      .Field("Height", &MinimumWindowSize::Height)
                                      .Field("SizeLevelHeights", &MinimumWindowSize::SizeLevelHeights)
                                      .Field("OffersSmallestLevel", &MinimumWindowSize::OffersSmallestLevel)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
