/*
 * Builds the palette's entries once from the map's rules and turns them into list rows again
 * whenever the owner or the search text changes. BuildEntries filters the descriptors and prepares
 * tooltips and folded search terms; RebuildItems then filters those entries by SelectedCategories
 * and SearchFilter. The button's label, the row previews and the brush a row arms all read owner_,
 * so a change of owner goes through SelectOwner. The callbacks given to the registry and the
 * button capture the panel, so Unbind takes them back before it goes.
 */
#include "Veltor.Mods.Common/Editor/Palettes/ActorPalettePanel.h"

#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapPlayerSet.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/CaseFolding.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorEntityBrush.h"
#include "Veltor.Mods.Common/Editor/Layers/EditorPlacedEntity.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorDataConfig.h"
#include "Veltor.Mods.Common/Editor/Palettes/MapEditorPlaceableConfig.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/DisplayNameSource.h"
#include "Veltor.Mods.Common/Match/PreviewValueSource.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Previews/EntityPreviewWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

namespace Veltor::Common {

namespace ActorPalettePanelDetail {

const std::shared_ptr<const MapRules>& RulesOf(SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr || map->Rules() == nullptr || map->Rules()->EntityDescriptors() == nullptr)
        throw NullReferenceError("The entity palette needs a map with rules.");
    return map->Rules();
}

PlayerReference FirstOwner(const MapEntityRegistry& registry) {
    const auto& players = registry.Owners().Players();
    if (players.Empty()) return PlayerReference();
    return players.begin()->second;
}

std::string NameOf(const PlayerReference& owner) { return owner.Name.value_or(""); }

ArgbColor ColourOf(const PlayerReference& owner) { return owner.Colour.value_or(ArgbColor()); }

std::vector<std::string> SortedDistinct(std::vector<std::string> texts) {
    // std::unique only drops equal neighbours, so the sort has to come first: {B, A, B} becomes
    // {A, B, B} and then {A, B}.
    std::stable_sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

bool SharesCategory(const ActorPaletteEntry& entry, const std::set<std::string>& selected) {
    return std::any_of(entry.Categories.begin(), entry.Categories.end(),
                       [&selected](const std::string& c) { return selected.count(c) != 0; });
}

} // namespace ActorPalettePanelDetail

// The rules, registry and owner button are looked up as arguments of the private constructor, so a
// lookup that throws does so before the base class is built and before any callback is set.
ActorPalettePanel::ActorPalettePanel(WidgetNode& widget, LayoutContent* context, SimulationWorld& world,
                                     WorldRenderer& renderer)
    : ActorPalettePanel(widget, context, world, renderer, ActorPalettePanelDetail::RulesOf(world),
                        RequireWorldEntityPart<MapEntityRegistry>(world, "The entity palette"),
                        widget.GetByIdOrFail<ChoiceButtonControl>(OwnerButtonId)) {}

ActorPalettePanel::ActorPalettePanel(WidgetNode& widget, LayoutContent* context, SimulationWorld& world,
                                     WorldRenderer& renderer, std::shared_ptr<const MapRules> rules,
                                     MapEntityRegistry& registry, ChoiceButtonControl& ownerButton)
    : EditorToolPanel(widget, context, world, renderer, ListId, ItemTemplateId), ownerButton_(&ownerButton),
      rules_(std::move(rules)), registry_(&registry) {
    // Taken before Build because Unbind, on the failure path too, tests this weak reference before
    // it touches the registry.
    if (SimEntity* owner = world.WorldEntity()) registryOwner_ = owner->weak_from_this();
    // A constructor that throws has no destructor run for it, so whatever Build has bound so far
    // must be undone here.
    try {
        Build();
    } catch (...) {
        // Nothing the registry or the button keeps calls a palette that
        // was never made.
        Unbind();
        throw;
    }
}

void ActorPalettePanel::Build() {
    owner_ = ActorPalettePanelDetail::FirstOwner(*registry_);
    registry_->SetOwnersChanged([this] { OwnersChanged(); }, this);

    // Reads owner_ each time it is asked, so SelectOwner need not tell the button.
    ownerButton_->LabelTextSource = [this]() -> std::optional<std::string> {
        return ActorPalettePanelDetail::NameOf(owner_);
    };
    ownerButton_->LabelColourSource = [this] { return ActorPalettePanelDetail::ColourOf(owner_); };
    ownerButton_->PressStarted = [this](const PointerInput&) {
        // The options are made from the registry's players on each press, so they cannot be left
        // over from an earlier one.
        ownerButton_->ShowOptions<PlayerReference>(
            OwnerListTemplateId, OwnerListHeight, OwnersByName(),
            [this](const PlayerReference& owner, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
                const std::string name = ActorPalettePanelDetail::NameOf(owner);
                // The row counts as selected by name, so the mark still fits after the registry
                // has replaced its players.
                auto row = ListRowControl::FromTemplate(
                    &rowTemplate, [this, name] { return ActorPalettePanelDetail::NameOf(owner_) == name; },
                    [this, owner] { SelectOwner(owner); });
                auto& label = row->GetByIdOrFail<TextLabelControl>(OwnerRowLabelId);
                label.TextSource = [name]() -> std::optional<std::string> { return name; };
                const ArgbColor colour = ActorPalettePanelDetail::ColourOf(owner);
                label.TextColourSource = [colour] { return colour; };
                return row;
            });
    };

    // Entries must exist before the categories are gathered, and both before RebuildItems, which
    // shows rows only for selected categories.
    BuildEntries();
    std::vector<std::string> categories;
    for (const ActorPaletteEntry& entry : entries_)
        categories.insert(categories.end(), entry.Categories.begin(), entry.Categories.end());
    AllCategories = ActorPalettePanelDetail::SortedDistinct(std::move(categories));
    SelectedCategories.insert(AllCategories.begin(), AllCategories.end());
    ShownCategories = AllCategories;

    SearchField().OnTextEdited = [this] { OnSearchChanged(); };
    RebuildItems();
}

ActorPalettePanel::~ActorPalettePanel() { Unbind(); }

void ActorPalettePanel::Dispose(bool disposing) {
    // registry_ is a plain pointer and dangles once the world entity is gone, so the weak
    // reference is asked first. The destructor's Unbind releases by the same key again, so
    // ReleaseOwnersChanged has to accept a key it has already let go.
    if (!registryOwner_.expired()) registry_->ReleaseOwnersChanged(this);
    EditorToolPanel::Dispose(disposing);
}

void ActorPalettePanel::Unbind() {
    if (!registryOwner_.expired()) registry_->ReleaseOwnersChanged(this);
    // The old callbacks hold the panel, so they are replaced with ones that capture nothing and
    // can still be called. The button is reached through a plain pointer and must outlive the
    // panel.
    ownerButton_->LabelTextSource = []() -> std::optional<std::string> { return std::string(); };
    ownerButton_->LabelColourSource = [] { return ArgbColor(); };
    ownerButton_->PressStarted = [](const PointerInput&) {};
}

void ActorPalettePanel::BuildEntries() {
    const std::string& tileSet = rules_->TileSet().Id();
    for (const auto& [key, descriptor] : *rules_->EntityDescriptors()) {
        const EntityDescriptor& type = *descriptor;
        if (type.Name().find('^') != std::string::npos) continue;
        if (!type.HasConfig<MapEditorPlaceableConfig>()) continue;
        const MapEditorDataConfig* data = type.GetConfigOrDefault<MapEditorDataConfig>();
        // A type without editor data or without a category list is skipped here; the dereference
        // of Categories below relies on it.
        if (data == nullptr || !data->Categories || !data->OfferedOn(tileSet)) continue;

        ActorPaletteEntry entry;
        // Points into the rules, which rules_ keeps alive along with the entries.
        entry.Type = &type;
        entry.Categories = *data->Categories;
        const std::string typeText = LocalizeText(TypeTextKey, {"type", type.Name()});
        entry.SearchTerms.push_back(type.Name());
        // With a display name the tooltip is that name above the type text; without one it is the
        // type text alone. The tooltip is formatted before the shown name is moved into the search
        // terms.
        if (const DisplayNameSource* name = EditorPlacedEntity::ShownNameSource(type)) {
            std::string shown = LocalizeText(name->DisplayNameKey());
            entry.TooltipText = fmt::format("{}{}{}", shown, TooltipSeparator, typeText);
            entry.SearchTerms.push_back(std::move(shown));
        } else {
            entry.TooltipText = typeText;
        }
        for (const std::string& term : entry.SearchTerms) entry.FoldedTerms.push_back(FoldCaseInvariant(term));
        entries_.push_back(std::move(entry));
    }
}

void ActorPalettePanel::OwnersChanged() {
    const std::string name = ActorPalettePanelDetail::NameOf(owner_);
    const auto& players = registry_->Owners().Players();
    // Owners are matched by name. With Neutral chosen, a new set {Neutral, Red} changes nothing,
    // while {Blue, Red} selects its first player. With no players the old owner stays.
    for (const auto& [key, player] : players)
        if (ActorPalettePanelDetail::NameOf(player) == name) return;
    if (!players.Empty()) SelectOwner(players.begin()->second);
}

std::vector<PlayerReference> ActorPalettePanel::OwnersByName() const {
    std::vector<PlayerReference> owners;
    for (const auto& [key, player] : registry_->Owners().Players()) owners.push_back(player);
    // Names compare byte by byte, so Zulu comes before alpha; the stable sort keeps players of
    // equal name in registry order.
    std::stable_sort(owners.begin(), owners.end(), [](const PlayerReference& a, const PlayerReference& b) {
        return ActorPalettePanelDetail::NameOf(a) < ActorPalettePanelDetail::NameOf(b);
    });
    return owners;
}

void ActorPalettePanel::SelectOwner(const PlayerReference& owner) {
    // Set before the rebuild, because FillPreviewValues takes the new rows' values from owner_,
    // not from the argument.
    owner_ = owner;
    RebuildItems();
    if (auto* brush = dynamic_cast<EditorEntityBrush*>(View().CurrentTool().get())) {
        EditorPlacedEntity& preview = brush->Preview();
        // The brush's preview is given the owner, its name and its faction separately, so all
        // three must be replaced together or it would mix the old owner with the new.
        preview.SetOwner(owner_);
        preview.ReplaceValue(std::make_shared<OwnerInit>(ActorPalettePanelDetail::NameOf(owner_)));
        preview.ReplaceValue(std::make_shared<FactionInit>(owner_.Faction.value_or("")));
    }
}

const std::string& ActorPalettePanel::FoldedFilter() const {
    // RebuildItems may ask for the filter once per entry, so the folded text is cached. foldedFor_
    // holds the unfolded text that foldedFilter_ was made from; the two must be written together.
    if (foldedFor_ != SearchFilter) {
        foldedFor_ = SearchFilter;
        foldedFilter_ = FoldCaseInvariant(SearchFilter);
    }
    return foldedFilter_;
}

bool ActorPalettePanel::MatchesSearch(const ActorPaletteEntry& entry) const {
    const std::string& filter = FoldedFilter();
    // A match anywhere inside one term is enough, so "ank" finds "Tank". Filter and terms must go
    // through the same folding to be comparable.
    return std::any_of(entry.FoldedTerms.begin(), entry.FoldedTerms.end(),
                       [&filter](const std::string& term) { return term.find(filter) != std::string::npos; });
}

void ActorPalettePanel::OnSearchChanged() {
    SearchFilter = std::string(TrimWhiteSpace(SearchField().Text()));
    ShownCategories.clear();
    if (!SearchFilter.empty()) {
        std::vector<std::string> categories;
        for (const ActorPaletteEntry& entry : entries_)
            if (MatchesSearch(entry))
                categories.insert(categories.end(), entry.Categories.begin(), entry.Categories.end());
        // A matching entry adds all its categories, and entries may share them, hence the removal
        // of repeats. SelectedCategories is not touched, so a row needs a selected category as
        // well as a match.
        ShownCategories = ActorPalettePanelDetail::SortedDistinct(std::move(categories));
    } else {
        ShownCategories = AllCategories;
    }
    RebuildItems();
}

void ActorPalettePanel::FillPreviewValues(const ActorPaletteEntry& entry, TypeIndexedSet& values) const {
    values.Add(std::make_shared<OwnerInit>(ActorPalettePanelDetail::NameOf(owner_)));
    // An owner without a faction gives an empty faction text, not a missing value.
    values.Add(std::make_shared<FactionInit>(owner_.Faction.value_or("")));
    for (const PreviewValueSource* source : entry.Type->ConfigsOfType<PreviewValueSource>())
        source->AddPreviewValues(PreviewValueSource::MapEditorPaletteKind, values);
}

bool ActorPalettePanel::Places(const EntityDescriptor& type) const {
    const auto* brush = dynamic_cast<const EditorEntityBrush*>(View().CurrentTool().get());
    return brush != nullptr && &brush->EntityType() == &type;
}

void ActorPalettePanel::RebuildItems() {
    // Cleared before the early return, so an empty selection leaves an empty list and not the old
    // rows.
    ItemList().RemoveChildren();
    if (SelectedCategories.empty()) return;
    const int32_t templateWidth = ItemTemplate().Bounds.Width;
    for (const ActorPaletteEntry& entry : entries_) {
        if (!ActorPalettePanelDetail::SharesCategory(entry, SelectedCategories)) continue;
        if (!SearchFilter.empty() && !MatchesSearch(entry)) continue;

        TypeIndexedSet values;
        FillPreviewValues(entry, values);
        const EntityDescriptor* type = entry.Type;
        auto row = ListRowControl::FromTemplate(
            &ItemTemplate(), [this, type] { return Places(*type); },
            [this, type] {
                // Reads owner_ at the click, so the brush gets the owner chosen by then.
                View().SetCurrentTool(std::make_shared<EditorEntityBrush>(View(), *type, owner_, Renderer()));
            });

        WidgetNode& previewNode = row->GetByIdOrFail(PreviewId);
        auto* preview = dynamic_cast<EntityPreviewWidget*>(&previewNode);
        if (preview == nullptr)
            throw InvalidCastError(fmt::format("The entity palette's preview '{}' is a {}, which shows no entity.",
                                               PreviewId, previewNode.Type().Name()));
        preview->SetPreview(*type, values);
        const Int2Pair ideal = preview->IdealSize();
        float scale = 1.0f;
        // Previews are only shrunk, never enlarged. With a template width of 100 and a spacing of
        // 4, an ideal size of 192 by 96 gives 96 / 192 = 0.5 and so a preview of 96 by 48; at a
        // width of 100 or less the scale stays 1.
        if (ideal.X > templateWidth)
            scale = static_cast<float>(templateWidth - ItemList().ItemSpacing) / static_cast<float>(ideal.X);
        preview->SetScaleSource([scale] { return scale; });
        previewNode.Bounds.Width = static_cast<int32_t>(scale * static_cast<float>(ideal.X));
        previewNode.Bounds.Height = static_cast<int32_t>(scale * static_cast<float>(ideal.Y));
        // The preview's offset serves as the margin on both sides: 96 by 48 at offset (2, 3) makes
        // a row of 100 by 54.
        row->Bounds.Width = previewNode.Bounds.Width + 2 * previewNode.Bounds.X;
        row->Bounds.Height = previewNode.Bounds.Height + 2 * previewNode.Bounds.Y;
        row->IsVisible = [] { return true; };
        row->HintTextSource = [text = entry.TooltipText]() -> std::optional<std::string> { return text; };
        ItemList().AddChild(row);
    }
}

const TypeInfo& ActorPalettePanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ActorPalettePanel>("ActorPalettePanelLogic")
            .Base<EditorToolPanel>()
            .Constructor({WidgetArgKeys::Widget, WidgetArgKeys::Content, WorldArgument, RendererArgument},
                         &ActorPalettePanel::Create);
    return info;
}

} // namespace Veltor::Common
