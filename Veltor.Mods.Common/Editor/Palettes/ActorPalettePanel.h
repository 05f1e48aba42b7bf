#pragma once

// The map editor's palette of entity types: every type of the map's rules
// that may be placed (no '^' in its name, a MapEditorPlaceableConfig, a
// MapEditorDataConfig with categories that offers it on the map's tile
// set), in the rules' order, shown as previews drawn for the chosen owner.
// A click on a row arms the entity brush of its type for that owner. The
// owner is chosen from the registry's players; when the players change
// and the chosen name is gone, the first player is chosen. The search
// matches a type's name and its translated display name, ignoring case
// (simple case folding, the same on every machine).
//
// Game thread only. Editor state: nothing here reaches a match.

#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Mods.Common/Editor/Palettes/ActorPaletteEntry.h"
#include "Veltor.Mods.Common/Editor/Palettes/EditorToolPanel.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class MapRules;
class SimEntity;
class TypeIndexedSet;
} // namespace Veltor

namespace Veltor::Common {

class MapEntityRegistry;

class ActorPalettePanel final : public EditorToolPanel {
public:
    static constexpr std::string_view ListId = "ACTORS_LIST";
    static constexpr std::string_view ItemTemplateId = "ACTOR_TEMPLATE";
    // A row's preview: a widget that is an EntityPreviewWidget.
    static constexpr std::string_view PreviewId = "ACTOR_PREVIEW";
    static constexpr std::string_view OwnerButtonId = "OWNERS_DROPDOWN";
    static constexpr std::string_view OwnerListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view OwnerRowLabelId = "LABEL";
    static constexpr int32_t OwnerListHeight = 270;
    // The type's identifier text; its argument "type" is the type's name.
    static constexpr std::string_view TypeTextKey = "label-editor-actor-type";
    static constexpr std::string_view TooltipSeparator = "\n";

    // The base's errors, the lookup's for a missing owner button;
    // NullReferenceError without a registry on the world's own entity or
    // rules on its map.
    ActorPalettePanel(WidgetNode& widget, LayoutContent* context, SimulationWorld& world, WorldRenderer& renderer);
    ~ActorPalettePanel() override;

    static std::unique_ptr<ActorPalettePanel> Create(WidgetNode& widget, LayoutContent* context, SimulationWorld& world,
                                                     WorldRenderer& renderer) {
        return std::make_unique<ActorPalettePanel>(widget, context, world, renderer);
    }

    const std::vector<ActorPaletteEntry>& Entries() const noexcept { return entries_; }
    const PlayerReference& Owner() const noexcept { return owner_; }
    ChoiceButtonControl& OwnerButton() const noexcept { return *ownerButton_; }

    // Chooses the owner, rebuilds the rows and gives a current entity brush
    // the owner.
    void SelectOwner(const PlayerReference& owner);
    // Takes the trimmed search text and offers the categories of what
    // matches.
    void OnSearchChanged();
    void RebuildItems() override;
    // Whether a search text of the entry holds SearchFilter, ignoring case.
    bool MatchesSearch(const ActorPaletteEntry& entry) const;
    // Adds the creation values a preview of the entry's type is drawn with.
    void FillPreviewValues(const ActorPaletteEntry& entry, TypeIndexedSet& values) const;

    // Whether the view's current tool is the entity brush of the type.
    bool Places(const EntityDescriptor& type) const;
    // The owners in the order the owner list shows them (by name).
    std::vector<PlayerReference> OwnersByName() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Lets go of the registry's callback, then detaches.
    void Dispose(bool disposing) override;

private:
    // Every part is found before anything is bound to the palette.
    ActorPalettePanel(WidgetNode& widget, LayoutContent* context, SimulationWorld& world, WorldRenderer& renderer,
                      std::shared_ptr<const MapRules> rules, MapEntityRegistry& registry,
                      ChoiceButtonControl& ownerButton);
    void Build();
    void BuildEntries();
    void OwnersChanged();
    // Lets go of the registry's callback and of the owner button.
    void Unbind();
    // The folded filter, folded again when the filter changed.
    const std::string& FoldedFilter() const;

    ChoiceButtonControl* ownerButton_;
    std::shared_ptr<const MapRules> rules_;
    std::vector<ActorPaletteEntry> entries_;
    MapEntityRegistry* registry_;
    // The world entity that owns the registry: the world may go before
    // its interface (a map left for another), and with it the registry.
    std::weak_ptr<SimEntity> registryOwner_;
    PlayerReference owner_;
    mutable std::string foldedFor_;
    mutable std::string foldedFilter_;
};

} // namespace Veltor::Common
