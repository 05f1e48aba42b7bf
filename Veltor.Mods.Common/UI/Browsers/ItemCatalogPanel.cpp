/*
 * Drives a catalog window: the constructor finds the controls, gathers the descriptors fit for
 * listing, fills the list and selects the item of the first entry row. A click on a row finds the
 * descriptor by its name and hands it to SelectItem, which sets the preview, portrait, figures and
 * text. The control pointers sit in Details, the accepted descriptors in entries_ and the current
 * choice in selected_, which the row and visibility callbacks read. Those callbacks capture the
 * panel itself, so it must live as long as the controls may call them. Dispose releases the
 * portrait's sheet and detaches the picture from it.
 */
#include "Veltor.Mods.Common/UI/Browsers/ItemCatalogPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Content/LayoutContent.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/GraphicsUtil.h"
#include "Veltor.Game/Graphics/Rendering/QuadBatchRenderer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Match/PreviewValueSource.h"
#include "Veltor.Mods.Common/Markers/NamedValueMarker.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"
#include "Veltor.Mods.Common/Production/CatalogEntryConfig.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"
#include "Veltor.Mods.Common/UI/Browsers/CategoryListPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/CategoryListSelectors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Previews/EntityPreviewWidget.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Previews/RenderablePreviewControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace Veltor::Common {

namespace ItemCatalogPanelDetail {

// The first name config with its display flag set wins, in the descriptor's order; null when none
// has it.
const ViewerNameComponentConfig* CatalogShownName(const EntityDescriptor& descriptor) {
    for (const ViewerNameComponentConfig* name : descriptor.ConfigsOfType<ViewerNameComponentConfig>())
        if (name->DisplayFlag()) return name;
    return nullptr;
}

// A label's text, fixed until the next selection.
void CatalogShowText(TextLabelControl& label, std::string text) {
    // The lambda owns its copy of the text, so the label does not depend on the caller's string.
    label.TextSource = [text = std::move(text)]() -> std::optional<std::string> { return text; };
}

} // namespace ItemCatalogPanelDetail

// Raw pointers to controls that the widget tree owns. Icon, Portrait and Production stay null when
// the layout lacks them, so each is tested before use. Cost, Time, SumIcon and Sum are filled in
// only together with Production, and a test of Production covers all four.
struct ItemCatalogPanel::Details {
    ScrollAreaControl* Panel = nullptr;
    RenderablePreviewControl* Icon = nullptr;
    TextLabelControl* Description = nullptr;
    const LabelFace* DescriptionFont = nullptr;
    EntityPreviewWidget* Preview = nullptr;
    PictureControl* Portrait = nullptr;
    WidgetNode* Production = nullptr;
    TextLabelControl* Cost = nullptr;
    TextLabelControl* Time = nullptr;
    WidgetNode* SumIcon = nullptr;
    TextLabelControl* Sum = nullptr;
};

// The lookups come before the list is emptied and before a callback that captures the panel is
// installed. A missing required control therefore throws while no control refers to the half-built
// panel.
ItemCatalogPanel::ItemCatalogPanel(WidgetNode& widget, SimulationWorld& world, LayoutContent& content,
                                   std::function<void()> onExit)
    : world_(&world), content_(&content), details_(std::make_shared<Details>()) {
    using namespace ItemCatalogPanelDetail;
    Details& d = *details_;
    ScrollAreaControl& list = widget.GetByIdOrFail<ScrollAreaControl>(ItemListId);
    // Held here: emptying the list drops them from it.
    const std::shared_ptr<WidgetNode> header = widget.GetByIdOrFail(HeaderTemplateId).shared_from_this();
    const std::shared_ptr<WidgetNode> entry = widget.GetByIdOrFail(EntryTemplateId).shared_from_this();
    WidgetNode& frame = widget.GetByIdOrFail(PreviewFrameId);
    WidgetNode& preview = widget.GetByIdOrFail(PreviewId);
    d.Preview = dynamic_cast<EntityPreviewWidget*>(&preview);
    if (d.Preview == nullptr) throw InvalidCastError(fmt::format("{} shows no entity preview.", preview.Label()));
    ClickableControl& close = widget.GetByIdOrFail<ClickableControl>(CloseId);
    d.Panel = &widget.GetByIdOrFail<ScrollAreaControl>(DetailsId);
    d.Icon = d.Panel->FindDescendantAs<RenderablePreviewControl>(DetailsIconId);
    d.Description = &d.Panel->GetByIdOrFail<TextLabelControl>(DescriptionId);
    d.DescriptionFont = &LabelFonts::Get(d.Description->FontName);

    d.Portrait = widget.FindDescendantAs<PictureControl>(PortraitId);
    // The default portrait fixes the size for all portraits. One sheet and one sprite are made for
    // it here, and ShowPortrait later overwrites their pixels for each selection instead of making
    // new ones.
    if (d.Portrait != nullptr) {
        std::unique_ptr<Stream> stream = content.FileSystem().Open(DefaultPortraitPath);
        defaultPortrait_ = std::make_unique<RawImage>(*stream, *ImageDecodeLimits::Default());
        // The sheet's sides are rounded up to powers of two while the sprite covers only the
        // image: a 100 x 60 portrait gets a 128 x 64 sheet, with the sprite in its 100 x 60 corner
        // at zero.
        const Int2Pair size(defaultPortrait_->Width(), defaultPortrait_->Height());
        auto sheet =
            std::make_shared<Sheet>(Sheet::FullColourKind, Int2Pair(QuadBatchRenderer::NextPowerOfTwo(size.X),
                                                                    QuadBatchRenderer::NextPowerOfTwo(size.Y)));
        disposables_.push_back(sheet);
        sheet->GetData();
        portraitSprite_ = std::make_shared<const SpriteFrame>(
            SpriteFrame::CreateDefaultOffset(sheet, Int2Pair::Zero, size, SpriteFrame::FullColourChannel, 1.0f));
        // The picture shares ownership of the sprite, so it can go on drawing without reaching
        // into the panel. The weak pointer taken next lets Dispose find out whether the picture
        // still exists.
        d.Portrait->SpriteSource = [sprite = portraitSprite_] { return sprite; };
        portraitNode_ = d.Portrait->weak_from_this();
    }

    d.Production = d.Panel->GetById(ProductionId);
    if (d.Production != nullptr) {
        d.Cost = &d.Production->GetByIdOrFail<TextLabelControl>(CostId);
        d.Time = &d.Production->GetByIdOrFail<TextLabelControl>(TimeId);
        d.SumIcon = &d.Production->GetByIdOrFail(SumIconId);
        d.Sum = &d.Production->GetByIdOrFail<TextLabelControl>(SumId);
    }
    list.RemoveChildren();

    // Every lookup is done: from here on the controls call back into the
    // panel.
    const auto selectedSet = [this] { return selected_ != nullptr; };
    // Asked anew at each call, so frame and preview appear as soon as SelectItem sets selected_,
    // and both stay hidden when the catalog has no rows.
    frame.IsVisible = selectedSet;
    preview.IsVisible = selectedSet;

    CategoryListSelectors::EntryTable table;
    if (const ReadOnlyLookup* rules = world.EntityDescriptors())
        for (const auto& [name, descriptor] : *rules) {
            // A descriptor is passed over when it has no preview sprite source, when one of its
            // named value markers carries a non-empty value, or when it has no catalog config.
            if (descriptor->ConfigsOfType<PreviewSpriteSource>().empty()) continue;
            const auto& markers = descriptor->ConfigsOfType<NamedValueMarkerConfig>();
            if (std::any_of(markers.begin(), markers.end(),
                            [](const NamedValueMarkerConfig* marker) { return !marker->Value.empty(); }))
                continue;
            const CatalogEntryConfig* config = descriptor->GetConfigOrDefault<CatalogEntryConfig>();
            if (config == nullptr) continue;
            // Recorded before the category test below: an entry whose category holds a marker
            // character gets no row, yet SelectItem still accepts it.
            entries_.emplace_back(descriptor.get(), config);
            // Categories with a marker character are not listed.
            if (!CategoryListSelectors::PlainNameTest(config->Category)) continue;
            CategoryListEntry listed{config->Category, config->Order, {}};
            // Each flagged, non-empty name is stored as primary, so the first of them becomes the
            // row's name. An entry without one is still listed.
            for (const ViewerNameComponentConfig* shown : descriptor->ConfigsOfType<ViewerNameComponentConfig>())
                if (shown->DisplayFlag() && !shown->Name.empty()) listed.Descriptions.push_back({true, shown->Name});
            table.emplace_back(descriptor->Name(), std::move(listed));
        }

    // Rows know their entry only by the descriptor's name, so this maps it back. The click action
    // keeps its own copy of the lambda, because this local ends with the constructor. An unknown
    // key gives null and the click does nothing.
    const auto find = [this](const std::string& key) -> const EntityDescriptor* {
        for (const Entry& e : entries_)
            if (e.first->Name() == key) return e.first;
        return nullptr;
    };
    CategoryListPanel::Populate(
        list, header.get(), entry.get(), table,
        [this](const std::string& key) { return selected_ != nullptr && selected_->Name() == key; },
        [this, find](const std::string& key) {
            if (const EntityDescriptor* descriptor = find(key)) SelectItem(*descriptor);
        });
    // The first entry row comes right after the first header.
    if (list.Children().size() > 1) {
        // More than one child means a header and at least one entry, since a category exists only
        // through its entries.
        firstRow_ = list.Children()[1];
        // Repeats the grouping of the list to find the key of the first entry row. With x in B at
        // 1, y in A at 5 and z in A at 2, the categories are A, B and the entries of A are z, y,
        // so z is selected.
        const std::vector<std::string> categories = CategoryListSelectors::Categories(table);
        const std::string first = CategoryListSelectors::EntriesOf(table, categories.front()).front().first;
        if (const EntityDescriptor* descriptor = find(first)) SelectItem(*descriptor);
    }

    close.SetClickAction([onExit = std::move(onExit)] {
        // Closing destroys this button and the action with it.
        std::function<void()> exit = onExit;
        ApplicationCore::LeaveMatchReleaseGame();
        WidgetRoot::Instance().CloseWindow();
        if (exit) exit();
    });
}

ItemCatalogPanel::~ItemCatalogPanel() = default;

std::unique_ptr<ItemCatalogPanel> ItemCatalogPanel::Create(WidgetNode& widget, SimulationWorld* const& world,
                                                           LayoutContent& content,
                                                           const std::function<void()>& onExit) {
    // The constructor takes the world by reference, so a null pointer has to be refused before it
    // is dereferenced.
    if (world == nullptr) throw ArgumentNullError("world");
    return std::make_unique<ItemCatalogPanel>(widget, *world, content, onExit);
}

// Needs the default portrait and the sprite, which exist only when the layout has a portrait
// control; SelectItem checks for both the control and the sprite first. The item's own image
// replaces the default only if its file opens, decodes and has the right size.
void ItemCatalogPanel::ShowPortrait(const std::string& name) {
    const RawImage* shown = defaultPortrait_.get();
    // Declared at this level because shown may point into it until the pixels are copied at the
    // end.
    std::unique_ptr<RawImage> found;
    std::unique_ptr<Stream> stream;
    const std::string file = name + std::string(PortraitSuffix);
    if (content_->FileSystem().TryOpen(file, stream)) {
        // A file the decoder refuses (beyond the limits, or broken) is no
        // reason to lose the selection: the default stands in for it.
        try {
            found = std::make_unique<RawImage>(*stream, *ImageDecodeLimits::Default());
        } catch (const FormatError& e) {
            WriteLogLine(LogChannel, fmt::format("{}: the portrait {} cannot be read: {}", name, file, e.what()));
        } catch (const OverflowError& e) {
            WriteLogLine(LogChannel, fmt::format("{}: the portrait {} cannot be read: {}", name, file, e.what()));
        }
        // The sprite's area was laid out for the default portrait, so the size must match exactly.
        // With a default of 64 x 48, an image of 64 x 50 is logged and the default is shown.
        if (found != nullptr && found->Width() == shown->Width() && found->Height() == shown->Height()) {
            shown = found.get();
        } else if (found != nullptr) {
            WriteLogLine(LogChannel, fmt::format("{}: the portrait is not of the default portrait's size.", name));
            WriteLogLine(LogChannel, fmt::format("Expected {} x {}, found {} x {}.", shown->Width(), shown->Height(),
                                                 found->Width(), found->Height()));
        }
    }
    // Done for the default image too, because the sheet still holds the pixels of the item
    // selected before.
    GraphicsUtil::CopyPixels(*portraitSprite_, *shown);
    portraitSprite_->GetSheet()->MarkDirty();
}

// Brings all controls in line with one entry. The descriptor is matched by address, not by name,
// and one outside entries_ throws before selected_ or a control has changed.
void ItemCatalogPanel::SelectItem(const EntityDescriptor& descriptor) {
    using namespace ItemCatalogPanelDetail;
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&descriptor](const Entry& e) { return e.first == &descriptor; });
    if (found == entries_.end())
        throw ArgumentError(fmt::format("'{}' is no entry of the catalog.", descriptor.Name()), "descriptor");
    const CatalogEntryConfig& config = *found->second;
    selected_ = &descriptor;
    Details& d = *details_;

    const SimEntity* worldEntity = world_->WorldEntity();
    ParticipantObject* worldOwner = worldEntity != nullptr ? worldEntity->Owner() : nullptr;
    ParticipantObject* owner = nullptr;
    // The first participant with the configured name owns the preview. An empty name or one that
    // matches nobody leaves the world's owner, and if that is missing too, no owner value is
    // added.
    if (!config.PreviewOwner.empty())
        for (ParticipantObject* participant : world_->Participants())
            if (participant->InternalName() == config.PreviewOwner) {
                owner = participant;
                break;
            }
    if (owner == nullptr) owner = worldOwner;
    TypeIndexedSet values;
    if (owner != nullptr) values.Add(std::make_shared<OwnerInit>(*owner));
    // The faction is taken from the world's owner, also when another participant was chosen as
    // owner above.
    if (worldOwner != nullptr) values.Add(std::make_shared<FactionInit>(worldOwner->FactionName()));
    // Runs after the owner and faction are in the set, so the sources receive a set that already
    // holds them.
    for (const PreviewValueSource* source : descriptor.ConfigsOfType<PreviewValueSource>())
        source->AddPreviewValues(PreviewValueSource::ColourPickerKind, values);
    d.Preview->SetPreview(descriptor, values);
    // The lambda copies the number, so the preview does not refer back to the config.
    d.Preview->SetScaleSource([scale = config.Scale] { return scale; });

    if (d.Portrait != nullptr && portraitSprite_ != nullptr) ShowPortrait(descriptor.Name());
    if (d.Icon != nullptr) d.Icon->SetItem(descriptor.Name());

    const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
    const ReadOnlyLookup* rules = world_->EntityDescriptors();
    if (d.Production != nullptr) {
        // Copied into the callback, so the visibility stays as decided here until the next
        // selection. When the group is hidden its labels keep their old texts, which the next
        // shown item overwrites.
        const bool shown = producible != nullptr && !config.HideProduction;
        d.Production->IsVisible = [shown] { return shown; };
        if (shown) {
            const int32_t ticks = rules != nullptr ? ProductionTime(*rules, descriptor, config.ProductionQueue) : 0;
            CatalogShowText(*d.Time, FormatTicksAsClock(ticks, world_->Timestep()));
            const PriceConfig* price = descriptor.GetConfigOrDefault<PriceConfig>();
            CatalogShowText(*d.Cost, fmt::format("{}", price != nullptr ? price->Cost : 0));
            // Only parts enabled with no flags set are counted. Parts of 100 and -30 show 70,
            // while 50 and -50 cancel out to 0 and hide both the label and its icon.
            int64_t sum = 0;
            for (const SupplyContributionComponentConfig* part :
                 descriptor.ConfigsOfType<SupplyContributionComponentConfig>())
                if (part->EnabledWithNoFlags()) sum += part->Amount;
            const bool hasSum = sum != 0;
            CatalogShowText(*d.Sum, fmt::format("{}", sum));
            d.Sum->IsVisible = [hasSum] { return hasSum; };
            d.SumIcon->IsVisible = [hasSum] { return hasSum; };
        }
    }

    std::string text;
    if (producible != nullptr) {
        std::string joined;
        for (const std::string& name : producible->Prerequisites) {
            const std::string shown = rules != nullptr ? DisplayName(*rules, name) : name;
            // The test is made on the name to be shown. A prerequisite such as "~b" that matches
            // no descriptor comes back unchanged and is dropped, so "a", "~b", "c" yields a and c
            // with one separator between them.
            if (shown.starts_with('~') || shown.starts_with('!')) continue;
            if (!joined.empty()) joined += RequiresSeparator;
            joined += shown;
        }
        // If no prerequisite is left to show, the whole requirement line is omitted.
        if (!joined.empty()) text = LocalizeText(RequiresKey, {RequiresArgument, joined}) + std::string(RequiresEnd);
    }
    if (!config.Description.empty())
        text += WrapTextToWidth(LocalizeText(config.Description), d.Description->Bounds.Width, *d.DescriptionFont);
    // The height must be measured before the text is moved into the label on the next line, and
    // set before the reflow, which lays out the panel's children from their bounds.
    d.Description->Bounds.Height = d.DescriptionFont->Measure(text).Y;
    CatalogShowText(*d.Description, std::move(text));
    if (d.Panel->Layout != nullptr) d.Panel->Layout->Reflow();
    // The panel may still be scrolled down from the item before; the new one starts at its top.
    d.Panel->ScrollToTop(false);
}

// The lookup uses the lower-case form of the name. Without a descriptor, or without a name flagged
// for display, the given name comes back in its own spelling.
std::string ItemCatalogPanel::DisplayName(const ReadOnlyLookup& rules, const std::string& name) {
    const EntityDescriptor* descriptor = rules.TryGetValue(ToLowerInvariant(name));
    if (descriptor == nullptr) return name;
    const ViewerNameComponentConfig* shown = ItemCatalogPanelDetail::CatalogShownName(*descriptor);
    return shown != nullptr ? LocalizeText(shown->Name) : name;
}

// The result is base x queue percent x item percent / 10000, where 10000 undoes the two
// percentages. Dividing last means the fraction is cut off only once: a base of 150 at 50 and 50
// percent is 375000 / 10000, so 37.
int32_t ItemCatalogPanel::ProductionTime(const ReadOnlyLookup& rules, const EntityDescriptor& descriptor,
                                         const std::optional<std::string>& queueType) {
    const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
    if (producible == nullptr) return 0;
    int64_t base = producible->BuildDuration;
    // A duration of -1 stands for the price: with a cost of 800, a queue at 50 percent and an item
    // at 100 percent, the time is 800 x 50 x 100 / 10000 = 400 ticks. Without a price the base is
    // 0.
    if (base == -1) {
        const PriceConfig* price = descriptor.GetConfigOrDefault<PriceConfig>();
        base = price != nullptr ? price->Cost : 0;
    }
    int64_t queuePercent = 100;
    // A given queue type is the only one that counts; otherwise any type the item lists will do.
    const auto matches = [&](const ProductionQueueConfig& queue) {
        return queueType ? queue.QueueType() == *queueType : producible->QueueTypes.contains(queue.QueueType());
    };
    // The first matching queue in the order of the rules decides, and the flag carries the inner
    // loop's break to the outer one. With no match the percentage stays at 100 and leaves the time
    // unchanged.
    bool found = false;
    for (const auto& [name, candidate] : rules) {
        for (const ProductionQueueConfig* queue : candidate->ConfigsOfType<ProductionQueueConfig>())
            if (matches(*queue)) {
                queuePercent = queue->QueueTimePercent;
                found = true;
                break;
            }
        if (found) break;
    }
    // In 64 bits: large durations and percentages must not wrap around.
    const int64_t ticks = base * queuePercent * producible->BuildDurationPercent / 10000;
    // Results outside the 32-bit range stop at its limits; a plain cast would turn a huge time
    // into an unrelated number.
    return static_cast<int32_t>(
        std::clamp<int64_t>(ticks, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Repeating the call releases nothing twice, since the list of sheets is emptied. The raw Portrait
// pointer is used only while the weak pointer can still be locked, because the window may have
// destroyed the picture already.
void ItemCatalogPanel::Dispose(bool disposing) {
    if (!disposing) return;
    for (const std::shared_ptr<Sheet>& sheet : disposables_) sheet->Dispose();
    disposables_.clear();
    // The picture outlives the panel when the window is kept: it must not
    // hold the released sheet.
    if (const std::shared_ptr<WidgetNode> picture = portraitNode_.lock())
        details_->Portrait->SpriteSource = [] { return std::shared_ptr<const SpriteFrame>(); };
    // An empty sprite also makes SelectItem leave out the portrait, so a later selection does not
    // write to the released sheet.
    portraitSprite_.reset();
}

// The argument keys must stay in the order of Create's parameters: widget, world, content, exit
// action. The description is made at the first call and the same reference is returned afterwards.
const TypeInfo& ItemCatalogPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ItemCatalogPanel>("ItemCatalogPanel")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, WidgetArgKeys::Content, OnExitArgument},
                         &ItemCatalogPanel::Create);
    return info;
}

} // namespace Veltor::Common
