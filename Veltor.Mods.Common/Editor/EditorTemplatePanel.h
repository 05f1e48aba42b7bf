#pragma once

// The map editor's palette of terrain templates: one entry per template of
// the map's tile set, in the tile set's order, and one list row per entry
// that arms the template brush for the entry's template. A row shows as
// selected while the view's current tool is the template brush of its
// template; its tooltip is the template's id.
//
// Game thread only. The view and the world renderer must outlive the panel,
// and the panel its rows.

#include "Veltor.Mods.Common/Editor/TemplateEntry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EditorWorldViewControl;
class ListRowControl;
class TerrainTileSet;

class EditorTemplatePanel {
public:
    // The id of a row's preview (a SpritePreviewControl; a row may have
    // none).
    static constexpr std::string_view PreviewId = "TILE_PREVIEW";

    // InvalidOperationError when the map's terrain information provides no
    // templates.
    EditorTemplatePanel(EditorWorldViewControl& view, WorldRenderer& renderer);

    static TemplateEntry MakeEntry(std::shared_ptr<const TileTemplate> tileTemplate);
    static const std::vector<std::string>& EntryCategories(const TemplateEntry& entry);

    const TerrainTileSet& TileSet() const noexcept { return *tileSet_; }
    const std::vector<TemplateEntry>& Entries() const noexcept { return entries_; }
    EditorWorldViewControl& View() const noexcept { return *view_; }

    // A visible clone of the item template for the entry. The preview is
    // drawn at scale 1, or shrunk to the template's width less the list's
    // item spacing when its own width is larger. NullReferenceError for a
    // null template or one whose clone is no list row.
    std::shared_ptr<ListRowControl> MakeRow(const TemplateEntry& entry, const WidgetNode* itemTemplate,
                                            int32_t itemSpacing, int32_t previewWidth);

    // Whether the view's current tool is the template brush of the id.
    bool Paints(uint16_t templateId) const;
    // Makes a new template brush of the id the view's current tool (the
    // view disposes the one it replaces).
    void ArmBrush(uint16_t templateId);

    // The one visibility test every row shares: always true.
    static const std::function<bool()>& RowVisible();

private:
    EditorWorldViewControl* view_;
    WorldRenderer* renderer_;
    const TerrainTileSet* tileSet_;
    std::vector<TemplateEntry> entries_;
};

} // namespace Veltor::Common
