#pragma once

// The configuration of a participant's visibility layer: the two lobby
// options that switch the fog of war and the explored map. The lobby reads
// the options' flags and values; the layer reads the chosen values when the
// world has loaded.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {

class EntityInitContext;
class GridMap;
class VisibilityLayer;

// One on/off option that the lobby offers for a match.
struct LobbyToggleOption {
    std::string Id; // the key of the option in the match's global settings
    std::string Label;
    std::string Description;
    bool Default = false;
    bool Locked = false; // the lobby shows the option but does not let it change
    bool Visible = true; // the lobby lists the option
    int32_t DisplayOrder = 0;
};

class VisibilityLayerConfig : public ComponentConfig {
public:
    VisibilityLayerConfig();

    LobbyToggleOption FogOption;
    LobbyToggleOption ExploredMapOption;

    // A new layer over the map of the entity's world. InvalidOperationError
    // for a world without a map.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // A new layer over the map, for an entity built from given components.
    std::unique_ptr<VisibilityLayer> Create(const GridMap& map) const;
    // The options the lobby offers: the explored map first, then the fog.
    std::vector<LobbyToggleOption> LobbyOptions() const { return {ExploredMapOption, FogOption}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
