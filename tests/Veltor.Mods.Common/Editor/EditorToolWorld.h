/*
 * Sets up a map-editing world for tests of editor tools and panels, and gives them short ways to
 * add entities, aim the pointer and count edits. The constructor gathers the component configs,
 * builds and shows the world, and then looks up the parts that tests reach for. A test places
 * things through Add, turns a cell into a screen point, sends a Pointer event there and reads the
 * effect from the history, the layer or the tool. KeptResources stands in for a resource layer
 * with plain maps that tests may read and fill directly.
 */
#pragma once

// The editor world of MapEntityWorld with what the editor's tools need on
// its world entity (the edit history, the render relay and a resource layer
// that keeps what it is told), its editor view, and pointer events at the
// screen position of a cell's centre or of a record.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/Viewport.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayerConfig.h"
#include "Veltor.Mods.Common/Editor/History/EditHistoryConfig.h"
#include "Veltor.Mods.Common/Editor/EditorRenderRelayConfig.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorSelectTool.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"

#include "Veltor.Game/Simulation/WorldFixtures.h"
#include "MapEntityWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace Veltor::Common::Testing {

// Per cell a type and a density; refuses the cells listed in refused.
class KeptResources final : public Object, public ResourceLayer {
public:
    int32_t MaxDensity(std::string_view) const override { return 10; }
    // A test puts a cell's bits into refused to make this say no; the resource type and the last
    // argument play no part.
    bool CanAddResource(std::string_view, PackedCell cell, bool) const override {
        return refused.find(cell.Bits()) == refused.end();
    }
    ResourceCellContents ContentsAt(PackedCell cell) const override {
        auto found = cells.find(cell.Bits());
        return found != cells.end() ? found->second : ResourceCellContents{};
    }
    // Overwrites the cell's type and adds to its density, so 3 more on a cell holding 4 leaves 7.
    // The whole amount is reported as added: neither refused nor the limit of 10 from MaxDensity
    // is applied here, so a caller has to ask first.
    int32_t AddResource(std::string_view type, PackedCell cell, int32_t amount) override {
        ResourceCellContents& held = cells[cell.Bits()];
        held.Type = std::string(type);
        held.Density += amount;
        return amount;
    }
    // Takes nothing away and reports 0; a cell is emptied through ClearResource.
    int32_t RemoveResource(std::string_view, PackedCell, int32_t) override { return 0; }
    void ClearResource(PackedCell cell) override { cells.erase(cell.Bits()); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<KeptResources>("TestKeptResources").Interface<ResourceLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    // Both containers are keyed by the cell's Bits, so a test that fills them directly must use
    // the same key, as in cells[PackedCell(3, 3).Bits()].
    std::map<int32_t, ResourceCellContents> cells;
    std::set<int32_t> refused;
};

inline std::vector<std::shared_ptr<ComponentConfig>> ToolWorldConfigs(bool resources) {
    // With resources false the world has no KeptResources, which lets a test see how a tool copes
    // without a resource layer.
    std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<EditHistoryConfig>(),
                                                          std::make_shared<EditorRenderRelayConfig>(),
                                                          std::make_shared<CellOverlayLayerConfig>()};
    if (resources)
        configs.push_back(std::make_shared<::Veltor::Testing::FactoryConfig>(
            [](EntityInitContext&) -> std::unique_ptr<Object> { return std::make_unique<KeptResources>(); }));
    return configs;
}

// The values an entity needs to be placed: its type, an owner, Neutral unless another is given,
// and the cell.
inline EntityInitValues PlacedAt(std::string type, PackedCell cell, std::string owner = "Neutral") {
    EntityInitValues values(std::move(type));
    values.Add(std::make_shared<OwnerInit>(std::move(owner)));
    values.Add(std::make_shared<LocationInit>(cell));
    return values;
}

// The history's messages, their arguments in the text.
inline void UseEditorTranslations() {
    ::Veltor::Testing::MemoryFileSystem files(
        {{"editor.ftl", "editor-history-selected-area = area { $x },{ $y } { $width }x{ $height }\n"
                        "editor-history-selected-entity = select { $id }\n"
                        "editor-history-selection-cleared = deselect\n"
                        "editor-history-cleared-area = clear { $x },{ $y } { $width }x{ $height }\n"
                        "editor-history-pasted = paste { $count }\n"
                        "editor-history-removed-entity = remove { $type } { $id }\n"
                        "editor-history-moved-entity = move { $id } { $from-x },{ $from-y } { $to-x },{ $to-y }\n"
                        "editor-history-removed-resource = remove { $type }\n"
                        "editor-history-painted-overlay = paint { $count } { $type }\n"
                        "editor-history-erased-overlay = erase { $count }\n"
                        "editor-history-cleared-overlay-type = clear { $count } { $type }\n"
                        "editor-history-placed-template = place { $id }\n"
                        "editor-history-filled-template = fill { $id }\n"
                        "editor-history-added-entity = add { $type } { $id }\n"
                        "editor-history-painted-resource = paint { $count } { $type }\n"
                        "editor-action-clear-state = clear all { $count }\n"
                        "editor-history-edited-entity = edit { $type } { $id }\n"
                        "editor-history-renamed-entity = rename { $type } { $old-id } { $new-id }\n"}});
    // The shared Localization is set up again for each EditorToolWorld. The text above covers
    // history and action messages, so other labels may come out as their bare keys.
    const std::vector<std::string> list = {"editor.ftl"};
    Localization::Shared().Initialize("en", list, files);
}

inline std::vector<std::shared_ptr<ComponentConfig>>
ToolWorldConfigs(bool resources, std::vector<std::shared_ptr<ComponentConfig>> more) {
    std::vector<std::shared_ptr<ComponentConfig>> configs = ToolWorldConfigs(resources);
    // The extra configs go after the standard ones, in the order given, and their pointers are
    // moved out of the parameter.
    for (auto& config : more) configs.push_back(std::move(config));
    return configs;
}

struct EditorToolWorld {
    explicit EditorToolWorld(bool resources = true) : EditorToolWorld(resources, {}) {}
    // With more parts on the world's entity, and the tile set and grid shape
    // of the map when given, and further kinds.
    EditorToolWorld(bool resources, std::vector<std::shared_ptr<ComponentConfig>> more,
                    const MapTileSet* tileSet = nullptr, std::string_view shapeRules = "TileSize: 60,30\n",
                    std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>> types = {})
        : w("", EditorPlayers, WorldKind::MapEditing, 20, ToolWorldConfigs(resources, std::move(more)), tileSet,
            shapeRules, std::move(types)) {
        // The view is created after the world is shown, from its renderer. The history is
        // required, so Get is used for it; the resource layer is optional and GetOrDefault leaves
        // layer null when resources is false.
        UseEditorTranslations();
        w.Show();
        history = &w.World().WorldEntity()->Get<EditHistory>();
        layer = w.World().WorldEntity()->GetOrDefault<KeptResources>();
        view = std::make_shared<EditorWorldViewControl>(*w.renderer);
        tool = view->DefaultTool().get();
    }

    MapEntityRegistry& Registry() const { return *w.registry; }
    // Registers an entity under the given name with the default owner of PlacedAt. The edit
    // history is not involved in this call.
    std::shared_ptr<EditorPlacedEntity> Add(std::string name, std::string type, PackedCell cell) {
        return Registry().Add(std::move(name), PlacedAt(std::move(type), cell), false);
    }
    // Goes in two steps, from the world position to the renderer's pixels and from there through
    // the viewport to scaled screen coordinates. Pointer events need the latter, so the result
    // follows the viewport.
    Int2Pair ScreenOf(Int3Position position) const {
        return w.renderer->Viewport().WorldToScreenScaled(w.renderer->ScreenPixelPosition(position));
    }
    Int2Pair ScreenOfCell(PackedCell cell) const { return ScreenOf(w.Map().CellCentre(cell)); }
    // The undo stack's size past the opening marker.
    std::size_t Entries() const { return history->UndoStack.size() - 1; }

    // Declared first so that it is destroyed last, after this struct's share of the view. The raw
    // pointers below own nothing: history and layer belong to the world's entity and tool to the
    // view. Entries relies on the opening marker being on the undo stack, so a stack of 3 reads as
    // 2 edits.
    MapEntityWorld w;
    EditHistory* history = nullptr;
    KeptResources* layer = nullptr;
    std::shared_ptr<EditorWorldViewControl> view;
    EditorSelectTool* tool = nullptr;
};

// Fills in a single event and sends nothing; a click takes separate events for press and release,
// both built here with the same position.
inline PointerInput Pointer(PointerEventKind kind, PointerButtons buttons, Int2Pair at,
                            ModifierKeys modifiers = ModifierKeys::None) {
    PointerInput input;
    input.Kind = kind;
    input.Buttons = buttons;
    input.Position = at;
    input.Modifiers = modifiers;
    return input;
}

} // namespace Veltor::Common::Testing
