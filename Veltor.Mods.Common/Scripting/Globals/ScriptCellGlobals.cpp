/*
 * Packs cells that lie on a numbered layer and rejects layers the map lacks. NewOnLayer builds the
 * ground cell with New, adds the layer byte, then checks the byte against the world's movement
 * layers. The small name table above it serves the error text alone and has no part in deciding
 * which layers are valid.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCellGlobals.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"
#include "Veltor.Mods.Common/Movement/Layers/ElevatedCellLayer.h"
#include "Veltor.Mods.Common/Movement/Layers/FootprintSectionLayer.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayer.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

namespace {

// The layer bytes the rules' layers carry, each with the name a script
// reads in the listing of a map's layers.
struct NamedCellLayer {
    uint8_t Value;
    std::string_view Name;
};
// Kept apart from the table below because the listing starts with the ground itself, without
// finding it among the map's layers.
constexpr NamedCellLayer GroundCellLayer{0, "Ground"};
constexpr NamedCellLayer NamedCellLayers[] = {
    {FootprintSectionLayer::Layer, "FootprintSection"},
    {OffsetHeightLayer::Layer, "OffsetHeight"},
    {ElevatedCellLayer::Layer, "Elevated"},
};

std::string_view CellLayerName(uint8_t value) {
    for (const NamedCellLayer& named : NamedCellLayers)
        if (named.Value == value) return named.Name;
    // A layer missing from the table is still listed by its byte, under this name.
    return "unnamed";
}

// The ground reads as "0 (Ground)"; fmt prints a uint8_t as a number, not as a character.
std::string DescribedCellLayer(uint8_t value, std::string_view name) { return fmt::format("{} ({})", value, name); }

} // namespace

PackedCell ScriptCellGlobals::NewOnLayer(int32_t x, int32_t y, uint8_t layer) const {
    // New leaves the low 8 bits zero, so the OR sets the layer without touching x or y. For x 3, y
    // 5 and layer 2, 0x300500 becomes 0x300502.
    const PackedCell cell(New(x, y).Bits() | layer);
    if (layer == 0) return cell;
    const std::vector<CustomMovementLayer*>& layers = WorldCellMap::MovementLayersOf(Context().World());
    // The layer byte is the index into the list. The size test has to come first, and a null slot
    // counts as a layer the map does not define.
    if (layer < layers.size() && layers[layer] != nullptr) return cell;
    // The ground first, then every layer the map defines, by its own byte.
    std::string defined = DescribedCellLayer(GroundCellLayer.Value, GroundCellLayer.Name);
    for (const CustomMovementLayer* present : layers)
        if (present != nullptr)
            defined += ", " + DescribedCellLayer(present->LayerByte(), CellLayerName(present->LayerByte()));
    // With no other layers present, asking for 9 gives "The map defines no cell layer 9; its
    // layers are: 0 (Ground)."
    throw ScriptError(fmt::format("The map defines no cell layer {}; its layers are: {}.", layer, defined));
}

const TypeInfo& ScriptCellGlobals::StaticType() {
    using T = ScriptCellGlobals;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ScriptCellGlobals")
            .Base<ScriptGlobalTable>()
            .Marker(FieldDocumentationText{"New", "The ground cell at the column x and the row y."})
            .Marker(FieldDocumentationText{
                "NewOnLayer",
                "The cell at x and y on the numbered cell layer (0 is the ground); an error names the layers the map defines."})
            .Marker(FieldDocumentationText{"Zero", "The cell at column 0 and row 0 on the ground."})
            .Marker(ScriptGlobalNameMarker{"Cell"})
            .PublicConstructor(&T::Make)
            .Method("New", &T::New, {Param("x"), Param("y")})
            .Method("NewOnLayer", &T::NewOnLayer, {Param("x"), Param("y"), Param("layer")})
            .Method("Zero", &T::Zero);
    return info;
}

} // namespace Veltor::Common
