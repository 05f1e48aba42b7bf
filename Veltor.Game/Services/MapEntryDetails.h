#pragma once

// What the map cache knows of one map: the values its choices read, and the
// package the map's data lies in. Details are replaced as a whole, never
// changed in place, so a reader on another thread keeps a consistent copy.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class ContentPackage;
class RawImage;

struct MapEntryDetails {
    static constexpr int32_t AvailableStatus = 0;
    static constexpr int32_t UnknownStatus = 1;
    static constexpr int32_t SearchingStatus = 2;
    // Flag bit: the map may be chosen at random.
    static constexpr uint32_t RandomChoiceFlag = 1;

    int32_t Status = UnknownStatus;
    // A MapClassification value.
    int32_t Classification = 0;
    uint32_t Flags = RandomChoiceFlag;
    std::vector<std::string> Categories;
    // The playable flag of each player definition of the map, in map order.
    std::vector<bool> PlayablePlayers;
    int32_t Width = 0;
    int32_t Height = 0;
    std::string Title;
    // The package holding the map's data; null until the map is found.
    std::shared_ptr<ContentPackage> Package;
    // A preview image the map came with (decoded already); null when the
    // preview is read from the package.
    std::shared_ptr<const RawImage> PreviewImage;
};

} // namespace Veltor
