/*
 * Fills and lays out the tooltip for the production icon that a provider callback names. The
 * constructor finds the labels and icons, remembers their initial layout and installs callbacks;
 * the host's draw callback then runs State::Update, which measures the texts and sizes the widget
 * only when the type, hotkey or supply state has changed. Labels read their strings from a shared
 * text record written by that pass, while the cost and supply colours are worked out from the
 * current balances whenever they are asked for. Invalidate forces a new pass.
 */
#include "Veltor.Mods.Common/UI/Palette/ProductionTooltipPanel.h"

#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyChord.h"
#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace ProductionTooltipPanelDetail {

// What the labels show, from the latest pass that laid the tooltip out.
struct ProductionTooltipTexts {
    // Held apart from State and shared with the label callbacks, so these can read their strings
    // without owning State or its widget pointers.
    std::string Name, Hotkey, Requires, Description, Cost, Time, Supply;
    int32_t CostValue = 0;
    int32_t SupplySum = 0;
    bool HotkeyShown = false;
    bool RequiresShown = false;
    bool SupplyShown = false;
    bool TimeShort = false;
};

// The first name configuration that is shown; null for none.
const ViewerNameComponentConfig* ProductionTooltipShownName(const EntityDescriptor& type) {
    for (const ViewerNameComponentConfig* name : type.ConfigsOfType<ViewerNameComponentConfig>())
        if (name->DisplayFlag()) return name;
    return nullptr;
}

// Saturates instead of wrapping: a 64-bit sum of 3000000000 becomes 2147483647.
int32_t ProductionTooltipClamp(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace ProductionTooltipPanelDetail

struct ProductionTooltipPanel::State {
    IconSource Provider;
    SimulationWorld* World = nullptr;
    const ReadOnlyLookup* Rules = nullptr;
    const SupplyBalanceComponent* Supply = nullptr;
    const ResourceAccount* Account = nullptr;
    std::weak_ptr<WidgetNode> Widget;
    TextLabelControl* Name = nullptr;
    TextLabelControl* Hotkey = nullptr;
    TextLabelControl* Requires = nullptr;
    TextLabelControl* Description = nullptr;
    TextLabelControl* Cost = nullptr;
    TextLabelControl* Time = nullptr;
    TextLabelControl* SupplyLabel = nullptr;
    WidgetNode* CostIcon = nullptr;
    WidgetNode* TimeIcon = nullptr;
    WidgetNode* SupplyIcon = nullptr;
    // The faces used to measure must be those of the labels, or the computed widths would not
    // match the drawn text.
    const LabelFace* NameFont = nullptr;
    const LabelFace* RequiresFont = nullptr;
    const LabelFace* DescriptionFont = nullptr;
    // These three are read from the widgets once, before the first pass. Update overwrites the
    // same bounds, so reading them again later would add up the offsets from pass to pass.
    int32_t IconGap = 0;
    int32_t DescriptionTop = 0;
    int32_t DescriptionBaseHeight = 0;
    LastResultCache<int32_t, std::string> TimeTextCache;

    // The inputs of the last completed layout. Null matches no type, so the first pass always
    // runs, and Invalidate uses the same value to force another.
    const EntityDescriptor* LastType = nullptr;
    KeyChord LastHotkey = KeyChord::Invalid;
    SupplyState LastSupply = SupplyState::Normal;
    int32_t Rebuilds = 0;

    std::shared_ptr<ProductionTooltipPanelDetail::ProductionTooltipTexts> Texts =
        std::make_shared<ProductionTooltipPanelDetail::ProductionTooltipTexts>();

    // The world is captured by reference and must outlive this state. Timestep counts as
    // milliseconds and seconds are rounded up: at 40 ms, 100 ticks give 4 seconds and 101 ticks
    // (4.04) give 5.
    explicit State(const SimulationWorld& world)
        : TimeTextCache([&world](const int32_t& ticks) {
              const float seconds =
                  std::ceil(static_cast<float>(world.Timestep()) * static_cast<float>(ticks) / 1000.0f);
              return FormatClockText(static_cast<int32_t>(seconds), true);
          }) {}

    // A participant without a supply component counts as normal, and as never short in the check
    // below.
    SupplyState CurrentSupply() const { return Supply != nullptr ? Supply->State() : SupplyState::Normal; }
    bool SupplyShort() const { return Supply != nullptr && Supply->Supply() < Supply->Demand(); }

    // Asks the provider afresh each time, so the tooltip disappears as soon as there is no icon or
    // the icon has no descriptor.
    bool IsShown() const {
        const IconGridIcon* icon = Provider();
        return icon != nullptr && icon->Descriptor != nullptr;
    }

    // Tries the name as a type first, in lower case, and only then as something types provide. A
    // type found directly but without a shown name gives back the given text; providers are not
    // searched in that case.
    std::string DisplayName(const std::string& typeName) const {
        const EntityDescriptor* type = Rules != nullptr ? Rules->TryGetValue(AsciiLowerCase(typeName)) : nullptr;
        // A name that several types provide ("factory") is shown as the
        // first of them that has a shown name, not as the identifier.
        if (type == nullptr && Rules != nullptr)
            for (const auto& [key, candidate] : *Rules) {
                // The type is set only for a candidate that also has a shown name, so a provider
                // without one does not end the search.
                for (const PrerequisiteSourceConfig* source : candidate->ConfigsOfType<PrerequisiteSourceConfig>())
                    if (source->Name && AsciiLowerCase(*source->Name) == AsciiLowerCase(typeName) &&
                        ProductionTooltipPanelDetail::ProductionTooltipShownName(*candidate) != nullptr)
                        type = candidate.get();
                if (type != nullptr) break;
            }
        // Unknown names come back unchanged, prefix included, which Update relies on to drop
        // hidden requirements.
        if (type == nullptr) return typeName;
        const ViewerNameComponentConfig* name = ProductionTooltipPanelDetail::ProductionTooltipShownName(*type);
        return name != nullptr ? LocalizeText(name->Name) : typeName;
    }

    ArgbColor CostColour() const {
        if (Account == nullptr) return ArgbColor(NormalColour);
        // Widened before adding, so two large balances cannot overflow. Cash of 900 and resources
        // of 200 make 1100: a cost of 1100 is normal, 1200 is short.
        const int64_t available = static_cast<int64_t>(Account->Cash()) + Account->Resources();
        return available < Texts->CostValue ? ArgbColor(ShortColour) : ArgbColor(NormalColour);
    }

    // Only consumers are marked, and only when the surplus does not cover
    // them.
    ArgbColor SupplyColour(int32_t sum) const {
        if (Supply == nullptr || sum > 0) return ArgbColor(NormalColour);
        // The sum is negative for a consumer, and negating it in 64 bits is safe even for the
        // smallest int32. With supply 100 and demand 80 the surplus is 20: a sum of -20 is still
        // covered, -30 is marked.
        const int64_t surplus = static_cast<int64_t>(Supply->Supply()) - Supply->Demand();
        return surplus < -static_cast<int64_t>(sum) ? ArgbColor(ShortColour) : ArgbColor(NormalColour);
    }

    void Update();
};

// Leaves the previous layout untouched if there is no icon, no descriptor or no widget. Otherwise
// it works from the texts to their widths and then to the positions, since the right-hand column
// starts after the widest text on the left.
void ProductionTooltipPanel::State::Update() {
    using namespace ProductionTooltipPanelDetail;
    const IconGridIcon* icon = Provider();
    if (icon == nullptr || icon->Descriptor == nullptr) return;
    const std::shared_ptr<WidgetNode> widget = Widget.lock();
    if (widget == nullptr) return;
    const EntityDescriptor& type = *icon->Descriptor;
    const KeyChord hotkey = icon->Hotkey != nullptr ? icon->Hotkey->GetValue() : KeyChord::Invalid;
    const SupplyState supply = CurrentSupply();
    // Runs on each draw callback, so an unchanged tooltip must leave early. Other inputs of the
    // texts, such as the price, are read again only when one of these three differs or after
    // Invalidate.
    if (&type == LastType && hotkey.SameAs(LastHotkey) && supply == LastSupply) return;

    ProductionTooltipTexts& texts = *Texts;
    // The name's left edge serves as the horizontal margin throughout the layout.
    const int32_t x = Name->Bounds.X;
    const ProducibleConfig* producible = type.GetConfigOrDefault<ProducibleConfig>();
    ProductionQueue* queue = icon->Source.Get();

    const ViewerNameComponentConfig* shownName = ProductionTooltipShownName(type);
    // Without a shown name the type's own identifier is used.
    texts.Name = shownName != nullptr ? LocalizeText(shownName->Name) : type.Name();
    const int32_t nameWidth = NameFont->Measure(texts.Name).X;
    Name->Bounds.Width = nameWidth;

    // The queue's price goes before the configured one; with neither, the cost is 0.
    if (queue != nullptr)
        texts.CostValue = queue->PriceOf(type);
    else if (const PriceConfig* price = type.GetConfigOrDefault<PriceConfig>(); price != nullptr)
        texts.CostValue = price->Cost;
    else
        texts.CostValue = 0;

    int32_t nameLine = nameWidth;
    texts.HotkeyShown = hotkey.IsValid();
    if (texts.HotkeyShown) {
        texts.Hotkey = fmt::format("{}{}{}", HotkeyPrefix, KeyChordDisplayText(hotkey), HotkeySuffix);
        const int32_t hotkeyWidth = NameFont->Measure(texts.Hotkey).X;
        // The name starts at x, so this leaves a gap of x behind it: with x = 5 and a name 100
        // wide, the name ends at 105 and the hotkey starts at 110.
        Hotkey->Bounds.X = nameWidth + 2 * x;
        Hotkey->Bounds.Width = hotkeyWidth;
        nameLine = nameWidth + hotkeyWidth + 2 * x;
    }

    // Hidden requirements keep their raw names: they name no type.
    std::vector<std::string> required;
    if (producible != nullptr)
        for (const std::string& name : producible->Prerequisites) {
            std::string shown = DisplayName(name);
            // Tested on the display text, so a prefixed name is dropped only if no type or
            // provider turned it into a proper name.
            if (!shown.starts_with('~') && !shown.starts_with('!')) required.push_back(std::move(shown));
        }
    int32_t requiresWidth = 0;
    texts.RequiresShown = !required.empty();
    // The requirements line sits above the description and pushes it down by its own height. Both
    // branches start from the remembered top, so the description moves back up when the line goes
    // away.
    if (texts.RequiresShown) {
        std::string joined;
        for (const std::string& name : required) {
            if (!joined.empty()) joined += RequiresSeparator;
            joined += name;
        }
        texts.Requires = LocalizeText(RequiresKey, {RequiresArgument, joined});
        requiresWidth = RequiresFont->Measure(texts.Requires).X;
        Description->Bounds.Y = DescriptionTop + Requires->Bounds.Height;
    } else {
        Description->Bounds.Y = DescriptionTop;
    }

    int32_t supplyWidth = 0;
    texts.SupplyShown = false;
    if (Supply != nullptr) {
        // Summed in 64 bits and clamped afterwards, so many contributions cannot overflow. Only
        // parts enabled without any flags count.
        int64_t sum = 0;
        for (const SupplyContributionComponentConfig* part : type.ConfigsOfType<SupplyContributionComponentConfig>())
            if (part->EnabledWithNoFlags()) sum += part->Amount;
        texts.SupplySum = ProductionTooltipClamp(sum);
        texts.Supply = fmt::format("{}", texts.SupplySum);
        // A sum of zero hides the label and its icon, though the width of "0" still counts for the
        // right-hand column.
        texts.SupplyShown = texts.SupplySum != 0;
        supplyWidth = NameFont->Measure(texts.Supply).X;
    }

    // Needs both a queue and a producible configuration; otherwise the time is 0.
    int32_t ticks = queue != nullptr && producible != nullptr ? queue->FramesFor(type, *producible) : 0;
    const bool supplyShort = SupplyShort();
    // Without a queue there is no slower rate to read; its time is 0 then.
    const int32_t percent = supplyShort && queue != nullptr ? queue->QueueConfig().ShortSupplyTimePercent : 100;
    // Multiplied in 64 bits before dividing: 200 ticks at 150 percent become 300. At 100 percent
    // nothing changes, and the time is then not coloured as short.
    if (supplyShort) ticks = ProductionTooltipClamp(static_cast<int64_t>(ticks) * percent / 100);
    texts.Time = TimeTextCache.Get(ticks);
    texts.TimeShort = supplyShort && percent > 100;
    const int32_t timeWidth = NameFont->Measure(texts.Time).X;

    texts.Cost = fmt::format("{}", texts.CostValue);
    const int32_t costWidth = NameFont->Measure(texts.Cost).X;

    const std::string* descriptionKey = producible != nullptr ? &producible->Description : nullptr;
    // An empty description key is not looked up; the text stays empty.
    texts.Description = descriptionKey != nullptr && !descriptionKey->empty() ? LocalizeText(*descriptionKey) : "";
    const Int2Pair descriptionSize = DescriptionFont->Measure(texts.Description);
    Description->Bounds.Width = descriptionSize.X;
    // Grows from the remembered base height, not from the current one, which already contains the
    // last text.
    Description->Bounds.Height = DescriptionBaseHeight + descriptionSize.Y;

    // Left is the widest of the name line, requirements and description; right is the widest of
    // the three values beside the icons.
    const int32_t left = std::max({nameLine, requiresWidth, descriptionSize.X});
    const int32_t right = std::max({supplyWidth, timeWidth, costWidth});
    const int32_t iconX = left + 2 * x;
    CostIcon->Bounds.X = SupplyIcon->Bounds.X = TimeIcon->Bounds.X = iconX;
    const int32_t textX = iconX + TimeIcon->Bounds.Width + IconGap;
    Cost->Bounds.X = SupplyLabel->Bounds.X = Time->Bounds.X = textX;
    // The sum leaves a margin of x at the right. With x = 5, left 120, right 40, an icon 16 wide
    // and a gap of 4, icons start at 130 and values at 150; these end at 190 and the widget is 195
    // wide.
    widget->Bounds.Width = left + right + 3 * x + TimeIcon->Bounds.Width + IconGap;
    const WidgetNode& lowest = texts.SupplyShown ? *SupplyIcon : *TimeIcon;
    // The taller column decides. The cost icon's top offset is repeated below the lowest visible
    // icon, and the description gets x below it. An icon at 25 that is 16 high, with the cost icon
    // at 5, needs 46; a description at 30 that is 40 high needs 75, so 75 wins.
    widget->Bounds.Height = std::max(lowest.Bounds.Y + lowest.Bounds.Height + CostIcon->Bounds.Y,
                                     x + Description->Bounds.Y + Description->Bounds.Height);

    // Recorded last, so a pass that ends in an exception is not taken for finished and the next
    // call tries again.
    LastType = &type;
    LastHotkey = hotkey;
    LastSupply = supply;
    ++Rebuilds;
}

ProductionTooltipPanel::ProductionTooltipPanel(WidgetNode& widget, TooltipHostControl& host,
                                               ParticipantObject* participant, IconSource provider) {
    // Both checks come before the participant is dereferenced and before any widget is changed.
    if (participant == nullptr) throw ArgumentNullError("participant");
    if (!provider) throw ArgumentNullError("provider");
    state_ = std::make_shared<State>(participant->World());
    State& s = *state_;
    s.Provider = std::move(provider);
    s.World = &participant->World();
    s.Rules = s.World->EntityDescriptors();
    s.Supply = SupplyBalanceComponent::Of(participant);
    s.Account = ResourceAccount::Of(participant);
    s.Widget = widget.weak_from_this();
    // These lookups fail if a widget is missing, so Update can use the pointers without null
    // checks.
    s.Name = &widget.GetByIdOrFail<TextLabelControl>(NameLabelId);
    s.Hotkey = &widget.GetByIdOrFail<TextLabelControl>(HotkeyLabelId);
    s.Requires = &widget.GetByIdOrFail<TextLabelControl>(RequiresLabelId);
    s.Description = &widget.GetByIdOrFail<TextLabelControl>(DescriptionLabelId);
    s.Cost = &widget.GetByIdOrFail<TextLabelControl>(CostLabelId);
    s.Time = &widget.GetByIdOrFail<TextLabelControl>(TimeLabelId);
    s.SupplyLabel = &widget.GetByIdOrFail<TextLabelControl>(SupplyLabelId);
    s.CostIcon = &widget.GetByIdOrFail(CostIconId);
    s.TimeIcon = &widget.GetByIdOrFail(TimeIconId);
    s.SupplyIcon = &widget.GetByIdOrFail(SupplyIconId);
    s.NameFont = &LabelFonts::Get(s.Name->FontName);
    s.RequiresFont = &LabelFonts::Get(s.Requires->FontName);
    s.DescriptionFont = &LabelFonts::Get(s.Description->FontName);
    // Has to be read before the first Update, which moves the time icon to the right-hand column.
    s.IconGap = s.TimeIcon->Bounds.X;
    s.DescriptionTop = s.Description->Bounds.Y;
    s.DescriptionBaseHeight = s.Description->Bounds.Height;
    s.LastSupply = s.CurrentSupply();

    // Callbacks that need State hold it weakly, so the widgets do not keep it alive. Once it is
    // gone, colours fall back to normal and the tooltip is hidden.
    const std::weak_ptr<State> weak = state_;
    const auto texts = s.Texts;
    s.Name->TextSource = [texts]() -> std::optional<std::string> { return texts->Name; };
    s.Hotkey->TextSource = [texts]() -> std::optional<std::string> { return texts->Hotkey; };
    s.Hotkey->IsVisible = [texts] { return texts->HotkeyShown; };
    s.Requires->TextSource = [texts]() -> std::optional<std::string> { return texts->Requires; };
    s.Requires->IsVisible = [texts] { return texts->RequiresShown; };
    s.Description->TextSource = [texts]() -> std::optional<std::string> { return texts->Description; };
    s.Cost->TextSource = [texts]() -> std::optional<std::string> { return texts->Cost; };
    s.Time->TextSource = [texts]() -> std::optional<std::string> { return texts->Time; };
    s.Time->TextColourSource = [texts] { return ArgbColor(texts->TimeShort ? ShortColour : NormalColour); };
    s.Cost->TextColourSource = [weak] {
        const std::shared_ptr<State> live = weak.lock();
        return live != nullptr ? live->CostColour() : ArgbColor(NormalColour);
    };
    // Without a supply component these callbacks are not set, and Update leaves the supply text
    // empty.
    if (s.Supply != nullptr) {
        s.SupplyLabel->TextSource = [texts]() -> std::optional<std::string> { return texts->Supply; };
        s.SupplyLabel->TextColourSource = [weak, texts] {
            const std::shared_ptr<State> live = weak.lock();
            return live != nullptr ? live->SupplyColour(texts->SupplySum) : ArgbColor(NormalColour);
        };
        s.SupplyLabel->IsVisible = [texts] { return texts->SupplyShown; };
        s.SupplyIcon->IsVisible = [texts] { return texts->SupplyShown; };
    }
    widget.IsVisible = [weak] {
        const std::shared_ptr<State> live = weak.lock();
        return live != nullptr && live->IsShown();
    };
    // The host puts its idle callback back when it hides the tooltip.
    host.DrawCallback = [weak] {
        if (const std::shared_ptr<State> live = weak.lock()) live->Update();
    };
}

ProductionTooltipPanel::~ProductionTooltipPanel() = default;

std::unique_ptr<ProductionTooltipPanel> ProductionTooltipPanel::Create(WidgetNode& widget, TooltipHostControl& host,
                                                                       ParticipantObject* const& participant,
                                                                       const IconSource& provider) {
    // The provider is copied here and the constructor moves that copy into State, so the caller's
    // object stays usable.
    return std::make_unique<ProductionTooltipPanel>(widget, host, participant, provider);
}

bool ProductionTooltipPanel::IsShown() const { return state_->IsShown(); }
std::string ProductionTooltipPanel::DisplayName(const std::string& typeName) const {
    return state_->DisplayName(typeName);
}
void ProductionTooltipPanel::Update() { state_->Update(); }
// No descriptor has a null address, so the next Update that has an icon and a widget lays
// everything out again.
void ProductionTooltipPanel::Invalidate() { state_->LastType = nullptr; }
int32_t ProductionTooltipPanel::Rebuilds() const { return state_->Rebuilds; }
ArgbColor ProductionTooltipPanel::CostColour() const { return state_->CostColour(); }
ArgbColor ProductionTooltipPanel::SupplyColour(int32_t sum) const { return state_->SupplyColour(sum); }
// Uses the flag from the last layout, unlike the cost and supply colours, which read current
// balances.
ArgbColor ProductionTooltipPanel::TimeColour() const {
    return ArgbColor(state_->Texts->TimeShort ? ShortColour : NormalColour);
}

// The four argument names follow the order of Create's parameters: widget, host, participant, icon
// provider.
const TypeInfo& ProductionTooltipPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ProductionTooltipPanel>("ProductionTooltipPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, TooltipHostControl::HostArgument,
                          IconGridControl::TooltipParticipantArgument, IconGridControl::TooltipIconArgument},
                         &ProductionTooltipPanel::Create);
    return info;
}

} // namespace Veltor::Common
