#pragma once

// The map editor's palette of terrain templates: one entry per template of
// the map's tile set, in the tile set's order, filed under the template's
// categories (offered in the tile set's editor order, unlisted ones last,
// equal places in the order first met), and one list row per entry shown
// that arms the template brush for the entry's template. A row shows as
// selected while the view's current tool is the template brush of its
// template; its tooltip is the template's id, which is also what the
// search looks in (ignoring case, so "1" finds 1, 10 and 21).
//
// Game thread only. The view and the world renderer must outlive the panel,
// and the panel its rows.

#include "Veltor.Mods.Common/Editor/Palettes/EditorToolPanel.h"
#include "Veltor.Mods.Common/Editor/Palettes/TemplateEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class ListRowControl;
class TerrainTileSet;

class EditorTemplatePanel final : public EditorToolPanel {
public:
    static constexpr std::string_view ListId = "TILETEMPLATE_LIST";
    static constexpr std::string_view ItemTemplateId = "TILEPREVIEW_TEMPLATE";
    // The id of a row's preview (a SpritePreviewControl; a row may have
    // none, and then keeps the template's size).
    static constexpr std::string_view PreviewId = "TILE_PREVIEW";
    // Optional: a label of the row, which names the template by its
    // categories (the id is its hint).
    static constexpr std::string_view RowLabelId = "TILE_LABEL";

    // The base's errors; InvalidOperationError naming the tile set when the
    // map's terrain information provides no templates.
    EditorTemplatePanel(WidgetNode& widget, LayoutContent* context, SimulationWorld& world, WorldRenderer& renderer);

    static std::unique_ptr<EditorTemplatePanel> Create(WidgetNode& widget, LayoutContent* context,
                                                       SimulationWorld& world, WorldRenderer& renderer) {
        return std::make_unique<EditorTemplatePanel>(widget, context, world, renderer);
    }

    static TemplateEntry MakeEntry(std::shared_ptr<const TileTemplate> tileTemplate);
    static const std::vector<std::string>& EntryCategories(const TemplateEntry& entry);

    const TerrainTileSet& TileSet() const noexcept { return *tileSet_; }
    const std::vector<TemplateEntry>& Entries() const noexcept { return entries_; }

    // The category's place in the tile set's editor order; the largest
    // int32 for one it does not list.
    int32_t CategoryOrder(std::string_view category) const;
    void OnSearchChanged();
    void RebuildItems() override;
    // Whether a search text of the entry holds SearchFilter, ignoring case.
    bool MatchesSearch(const TemplateEntry& entry) const;

    // A visible clone of the item template for the entry, sized from its
    // preview.
    std::shared_ptr<ListRowControl> MakeRow(const TemplateEntry& entry);
    // The scale of a preview naturalWidth wide in a row rowWidth wide: 1
    // when it fits, else the row's width less the spacing over its width.
    static float PreviewScale(int32_t naturalWidth, int32_t rowWidth, int32_t itemSpacing);
    // The image of the terrain's preview model that shows the template:
    // its images are numbered by template id.
    static int32_t ImageOf(uint16_t templateId) { return templateId; }

    // Whether the view's current tool is the template brush of the id.
    bool Paints(uint16_t templateId) const;
    // Makes a new template brush of the id the view's current tool (the
    // view disposes the one it replaces).
    void ArmBrush(uint16_t templateId);

    // The one visibility test every row shares: always true.
    static const std::function<bool()>& RowVisible();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The terrain is checked before anything is bound to the palette.
    EditorTemplatePanel(const TerrainTileSet& tileSet, WidgetNode& widget, LayoutContent* context,
                        SimulationWorld& world, WorldRenderer& renderer);
    // The distinct categories of the entries, in category order.
    std::vector<std::string> OrderedCategories(const std::vector<const TemplateEntry*>& entries) const;

    const TerrainTileSet* tileSet_;
    std::vector<TemplateEntry> entries_;
};

} // namespace Veltor::Common
