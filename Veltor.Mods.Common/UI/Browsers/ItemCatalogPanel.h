#pragma once

// A window that browses the catalogued entity types of the rules: every
// type with a catalog entry and a preview (and no marker value hiding it)
// is listed under its category, the categories by their text and the
// entries by their order. Choosing an entry shows its preview, its
// portrait, its name, its production time, cost and supply sum (unless
// the entry hides them), its requirements and its description. The close
// button releases the shown game, closes the window and runs the caller's
// exit action.
//
// Portraits are PNG files named after the type, decoded under the default
// image limits; one that is not the default portrait's size, or that
// cannot be decoded, is logged and the default shown. The portrait's sheet is released when the panel is
// disposed. Only reads the world.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class EntityDescriptor;
class LayoutContent;
class RawImage;
class ReadOnlyLookup;
class Sheet;
class SimulationWorld;
class SpriteFrame;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class CatalogEntryConfig;

class ItemCatalogPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view ItemListId = "ITEM_LIST";
    static constexpr std::string_view HeaderTemplateId = "HEADER";
    static constexpr std::string_view EntryTemplateId = "ENTRY";
    static constexpr std::string_view PreviewFrameId = "PREVIEW_FRAME";
    static constexpr std::string_view PreviewId = "PREVIEW";
    static constexpr std::string_view PortraitId = "PORTRAIT";
    static constexpr std::string_view DetailsId = "DETAILS";
    static constexpr std::string_view DetailsIconId = "ICON";
    static constexpr std::string_view DescriptionId = "DESCRIPTION";
    static constexpr std::string_view ProductionId = "PRODUCTION";
    static constexpr std::string_view CostId = "COST";
    static constexpr std::string_view TimeId = "TIME";
    static constexpr std::string_view SumIconId = "SUM_ICON";
    static constexpr std::string_view SumId = "SUM";
    static constexpr std::string_view CloseId = "CLOSE_BUTTON";
    static constexpr std::string_view DefaultPortraitPath = "portraits/default.png";
    static constexpr std::string_view PortraitSuffix = "-portrait.png";
    static constexpr std::string_view RequiresKey = "catalog-requires";
    static constexpr std::string_view RequiresArgument = "prerequisites";
    static constexpr std::string_view RequiresSeparator = ", ";
    // Between the requirements line and the description.
    static constexpr std::string_view RequiresEnd = "\n\n";
    static constexpr std::string_view LogChannel = "catalog";

    using Entry = std::pair<const EntityDescriptor*, const CatalogEntryConfig*>;

    // The widget's lookup error for a missing list, template, details area
    // or description label, and for a missing label of a present
    // production block; the file layer's error without the default
    // portrait (when the window shows portraits).
    ItemCatalogPanel(WidgetNode& widget, SimulationWorld& world, LayoutContent& content, std::function<void()> onExit);
    ~ItemCatalogPanel() override;
    static std::unique_ptr<ItemCatalogPanel> Create(WidgetNode& widget, SimulationWorld* const& world,
                                                    LayoutContent& content, const std::function<void()>& onExit);

    // In the rules' order.
    const std::vector<Entry>& Entries() const noexcept { return entries_; }
    const EntityDescriptor* SelectedItem() const noexcept { return selected_; }
    // Null without a portrait picture.
    const std::shared_ptr<const SpriteFrame>& PortraitSprite() const noexcept { return portraitSprite_; }

    // Fills the details for the type, which must be an entry.
    void SelectItem(const EntityDescriptor& descriptor);

    // The localised name of the type's first shown name, looked up in
    // lower case; the name itself for a type the rules lack or one
    // without a shown name.
    static std::string DisplayName(const ReadOnlyLookup& rules, const std::string& name);
    // The type's production time in ticks: its duration (its cost for -1)
    // times the duration percentage of the first queue of the type (or,
    // without one, of one of the type's own queue types) among the rules'
    // queues (100 without one), times its own percentage; 0 without
    // production.
    static int32_t ProductionTime(const ReadOnlyLookup& rules, const EntityDescriptor& descriptor,
                                  const std::optional<std::string>& queueType);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    struct Details;

    void ShowPortrait(const std::string& name);

    SimulationWorld* world_;
    LayoutContent* content_;
    std::vector<Entry> entries_;
    std::shared_ptr<Details> details_;
    const EntityDescriptor* selected_ = nullptr;
    std::shared_ptr<WidgetNode> firstRow_;
    std::unique_ptr<RawImage> defaultPortrait_;
    std::shared_ptr<const SpriteFrame> portraitSprite_;
    std::weak_ptr<WidgetNode> portraitNode_;
    std::vector<std::shared_ptr<Sheet>> disposables_;
};

} // namespace Veltor::Common
