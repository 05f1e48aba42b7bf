/*
 * Keeps colours inside the configured ranges and apart from two given sets, and fills the two
 * drop-down panels that change them. The checks come down to MakeValid: a colour or a random draw
 * becomes hue, saturation and value, is tested by IsTooSimilar, and is replaced by a drawn
 * candidate if it fails. Both panels raise ColourChanged on the shared configuration before the
 * caller hears of the result: the palette reports each pick at once, the chooser its last colour
 * on closing. Panel handlers hold references to the configuration, so it must outlive any open
 * panel.
 */
#include "Veltor.Mods.Common/UI/Colours/ColourPicker.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"
#include "Veltor.Mods.Common/Match/PreviewValueSource.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourSwatch.h"
#include "Veltor.Mods.Common/UI/Previews/EntityPreviewWidget.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>

namespace Veltor::Common {

namespace {

// Values past the second are ignored. The name ends up in the message, which RuleSetLoaded passes
// on as a content error.
std::pair<float, float> LimitsOf(const std::vector<float>& range, std::string_view name) {
    if (range.size() < 2)
        throw IndexOutOfRangeError(
            fmt::format("The colour picker's {} needs a minimum and a maximum; it has {} values.", name, range.size()));
    return {range[0], range[1]};
}

// With the default range 0.3 to 0.95, 1.0 becomes 0.95 and 0.1 becomes 0.3. The upper bound is
// applied last, so it wins if the bounds cross.
float ColourPickerClamp(float x, float low, float high) { return std::min(std::max(x, low), high); }

} // namespace

// Reads the rules alone, so no world has to exist, unlike ColourPicker::Of. When the world
// descriptor carries several such configurations, the first one counts.
const ColourPickerConfig* ColourPickerConfig::OfWorld(const MapRules& rules) {
    const ReadOnlyLookup* descriptors = rules.EntityDescriptors();
    const EntityDescriptor* world =
        descriptors != nullptr ? descriptors->TryGetValue(std::string(GridMap::WorldDescriptorName)) : nullptr;
    if (world == nullptr) return nullptr;
    const std::vector<ColourPickerConfig*>& pickers = world->ConfigsOfType<ColourPickerConfig>();
    return pickers.empty() ? nullptr : pickers.front();
}

// One close colour is enough, and an empty set is never too similar. The comparison is strict: a
// distance exactly equal to the threshold passes.
bool ColourPickerConfig::IsTooSimilar(ArgbColor colour, std::span<const ArgbColor> colours) const {
    const int32_t r1 = colour.R(), g1 = colour.G(), b1 = colour.B();
    for (ArgbColor other : colours) {
        const int32_t r2 = other.R(), g2 = other.G(), b2 = other.B();
        // Red and blue are weighted by the mean red of the pair. Grey 200 against grey 180 gives
        // rmean 190 and a sum of 1096 + 1600 + 901 = 3597, distance about 60: too similar at
        // threshold 80. Against grey 170 the sum is 8096, distance about 90, which passes.
        const int32_t rmean = (r1 + r2) / 2;
        const int32_t dR = r1 - r2, dG = g1 - g2, dB = b1 - b2;
        const int32_t sum =
            ShiftRightLogical((512 + rmean) * dR * dR, 8) + 4 * dG * dG + ShiftRightLogical((767 - rmean) * dB * dB, 8);
        if (std::sqrt(static_cast<double>(sum)) < static_cast<double>(SimilarityThreshold)) return true;
    }
    return false;
}

// A request that passes costs no draws. Otherwise each attempt takes exactly three, rejected or
// not, so the generator's position afterwards depends on both sets and on the threshold. The
// callback is called at most once.
ArgbColor ColourPickerConfig::MakeValid(float hue, float saturation, float value, MtRandom& random,
                                        std::span<const ArgbColor> first, std::span<const ArgbColor> second,
                                        const MessageCallback& callback) const {
    const auto [sMin, sMax] = SaturationLimits();
    const auto [vMin, vMax] = ValueLimits();
    const ArgbColor requested =
        ArgbColor::FromHsv(hue, ColourPickerClamp(saturation, sMin, sMax), ColourPickerClamp(value, vMin, vMax));
    const bool firstFails = IsTooSimilar(requested, first);
    if (!firstFails && !IsTooSimilar(requested, second)) return requested;
    // The first set is named when both fail. This key is only sent together with a found
    // candidate; if the search runs out, NoValidColourKey is sent instead.
    const std::string_view key = firstFails ? TooCloseToFirstKey : TooCloseToSecondKey;

    // Ever wider steps around the requested hue: -1, +1, -2, +2, ... +200.
    for (int32_t i = 2; i < 402; ++i) {
        // Here i = 2, 3, 4, 5 gives k = -1, 1, -2, 2. With r1 = 0.5 the hue moves by k * 0.07, and
        // the 0.2 keeps it moving even when r1 is 0. Only the hue stays near the request:
        // saturation and value are drawn from their whole ranges.
        const int32_t k = i % 2 == 1 ? i / 2 : -(i / 2);
        const float r1 = random.NextFloat();
        const float s = sMin + random.NextFloat() * (sMax - sMin);
        const float v = vMin + random.NextFloat() * (vMax - vMin);
        const float h = hue + (static_cast<float>(k) * 0.1f) * (r1 + 0.2f);
        const ArgbColor candidate = ArgbColor::FromHsv(h, s, v);
        if (IsTooSimilar(candidate, first) || IsTooSimilar(candidate, second)) continue;
        if (callback) callback(key);
        return candidate;
    }
    // The last resort is returned without a similarity test. It draws saturation, value, then hue,
    // a different order from RandomValidColour, and swapping the lines would change the colour for
    // the same generator state.
    if (callback) callback(NoValidColourKey);
    const float s = sMin + random.NextFloat() * (sMax - sMin);
    const float v = vMin + random.NextFloat() * (vMax - vMin);
    const float h = random.NextFloat();
    return ArgbColor::FromHsv(h, s, v);
}

ArgbColor ColourPickerConfig::MakeValidColour(ArgbColor colour, MtRandom& random, std::span<const ArgbColor> first,
                                              std::span<const ArgbColor> second,
                                              const MessageCallback& callback) const {
    const HsvFloats hsv = ArgbColor::RgbToHsv(colour.R(), colour.G(), colour.B());
    return MakeValid(hsv.H, hsv.S, hsv.V, random, first, second, callback);
}

// Presets are returned exactly as configured, not held to the saturation and value ranges. The
// shuffle draws from the generator before any preset is tested, so even a first match advances it.
ArgbColor ColourPickerConfig::RandomPresetColour(MtRandom& random, std::span<const ArgbColor> first,
                                                 std::span<const ArgbColor> second) const {
    for (ArgbColor preset : ShuffleSequence(PresetColours, random))
        if (!IsTooSimilar(preset, first) && !IsTooSimilar(preset, second)) return preset;
    return RandomValidColour(random, first, second);
}

ArgbColor ColourPickerConfig::RandomValidColour(MtRandom& random, std::span<const ArgbColor> first,
                                                std::span<const ArgbColor> second) const {
    const auto [sMin, sMax] = SaturationLimits();
    const auto [vMin, vMax] = ValueLimits();
    // Separate statements fix the order of the draws; as arguments of a single call their order
    // would be unspecified in C++. The results already lie in the ranges, so the clamping in
    // MakeValid leaves them alone.
    const float h = random.NextFloat();
    const float s = sMin + random.NextFloat() * (sMax - sMin);
    const float v = vMin + random.NextFloat() * (vMax - vMin);
    return MakeValid(h, s, v, random, first, second);
}

std::pair<float, float> ColourPickerConfig::SaturationLimits() const {
    return LimitsOf(SaturationRange, "SaturationRange");
}

std::pair<float, float> ColourPickerConfig::ValueLimits() const { return LimitsOf(ValueRange, "ValueRange"); }

void ColourPickerConfig::ShowPresetDropDown(ChoiceButtonControl& button, ArgbColor current,
                                            std::function<void(ArgbColor)> onChange) const {
    button.RemovePanel();
    WidgetArgs none;
    std::shared_ptr<WidgetNode> panel = WidgetRoot::Instance().LoadWidget(PresetPanelId, nullptr, none);
    const std::size_t shown = std::min(PresetColours.size(), MaxPresetsShown);
    // All swatch handlers share this one function object, so state kept inside the callback is
    // common to them.
    auto changed = std::make_shared<std::function<void(ArgbColor)>>(std::move(onChange));
    for (std::size_t i = 0; i < shown; ++i) {
        const ArgbColor preset = PresetColours[i];
        // Ids run from SWATCH_0 to at most SWATCH_8. A template with fewer swatches simply shows
        // fewer presets.
        WidgetNode* swatch = panel->GetById(fmt::format("{}{}", SwatchIdPrefix, i));
        if (swatch == nullptr) continue;
        if (auto* colour = TypeCast<ColourSwatch>(swatch)) {
            colour->SetColourSource([preset] { return preset; });
            // Compares the whole packed value, alpha included, with the colour current at opening;
            // later changes do not move the highlight.
            colour->SetHighlightTest([preset, current] { return preset.Argb == current.Argb; });
        }
        // The button is captured by reference and must outlive the panel. Removing the panel comes
        // last because this handler belongs to it, so no capture is used afterwards.
        if (auto* click = swatch->GetById<ClickableControl>(SwatchButtonId))
            click->SetClickAction([this, preset, changed, &button] {
                ColourChanged.Raise(preset);
                if (*changed) (*changed)(preset);
                button.RemovePanel();
            });
    }
    button.AttachPanel(std::move(panel), {});
}

namespace {

// Both ShowColourDropDown overloads end here; renderer may be null.
void ShowChooser(const ColourPickerConfig& config, ChoiceButtonControl& button, ArgbColor current,
                 const std::string& faction, SimulationWorld& world, WorldRenderer* renderer,
                 std::function<void(ArgbColor)> onClose) {
    button.RemovePanel();
    // The panel's colour while it is shown: the last one chosen.
    auto chosen = std::make_shared<ArgbColor>(current);
    WidgetArgs args;
    // Declared as std::function, not auto, because std::any stores the exact type: a reader asking
    // for std::function<void(ArgbColor)> would not find a bare lambda. The same goes for setup
    // below.
    const std::function<void(ArgbColor)> changed = [&config, chosen](ArgbColor c) {
        *chosen = c;
        config.ColourChanged.Raise(c);
    };
    // The faction name is copied, since the caller's string may be gone when the preview is set
    // up; config and world are references and must still exist then.
    const ColourPickerConfig::PreviewSetup setup = [&config, faction, &world](EntityPreviewWidget& widget) {
        config.SetUpPreview(widget, faction, world);
    };
    args.Set(std::string(ColourPickerConfig::ChangeArgument), std::any(changed));
    args.Set(std::string(ColourPickerConfig::InitialColourArgument), std::any(current));
    args.Set(std::string(ColourPickerConfig::PreviewSetupArgument), std::any(setup));
    args.Set(std::string(ColourPickerConfig::RendererArgument), std::any(renderer));
    args.Set(std::string(ColourPickerConfig::WorldArgument), std::any(&world));
    std::shared_ptr<WidgetNode> panel =
        WidgetRoot::Instance().LoadWidget(ColourPickerConfig::ChooserPanelId, nullptr, args);
    // Shares chosen with the change handler above, so closing reads the latest colour without
    // asking the panel.
    button.AttachPanel(std::move(panel), [chosen, onClose = std::move(onClose)] {
        if (onClose) onClose(*chosen);
    });
}

} // namespace

void ColourPickerConfig::ShowColourDropDown(ChoiceButtonControl& button, ArgbColor current, const std::string& faction,
                                            WorldRenderer& renderer, std::function<void(ArgbColor)> onClose) const {
    ShowChooser(*this, button, current, faction, renderer.World(), &renderer, std::move(onClose));
}

void ColourPickerConfig::ShowColourDropDown(ChoiceButtonControl& button, ArgbColor current, const std::string& faction,
                                            SimulationWorld& world, std::function<void(ArgbColor)> onClose) const {
    // The chooser's preview draws for a renderer: the one that shows this
    // world, when one does (the settings and prompts open over the shell
    // map's).
    WorldRenderer* shown = ApplicationCore::Presenter();
    if (shown != nullptr && &shown->World() != &world) shown = nullptr;
    ShowChooser(*this, button, current, faction, world, shown, std::move(onClose));
}

void ColourPickerConfig::SetUpPreview(EntityPreviewWidget& widget, const std::string& faction,
                                      SimulationWorld& world) const {
    // An empty faction name skips the table and goes straight to PreviewEntity.
    const std::string* type = faction.empty() ? nullptr : FactionPreviewEntities.Find(faction);
    if (type == nullptr && PreviewEntity) type = &*PreviewEntity;
    if (type == nullptr)
        throw KeyNotFoundError(fmt::format("The colour picker has no preview entity for the faction '{}'.", faction));
    const ReadOnlyLookup* descriptors = world.EntityDescriptors();
    const EntityDescriptor* descriptor = descriptors != nullptr ? descriptors->TryGetValue(*type) : nullptr;
    if (descriptor == nullptr)
        throw KeyNotFoundError(fmt::format("The colour picker's preview entity '{}' is no entity type.", *type));
    TypeIndexedSet values;
    const SimEntity* worldEntity = world.WorldEntity();
    // Without a world entity or an owner the preview is still shown, only without these two
    // values.
    if (ParticipantObject* owner = worldEntity != nullptr ? worldEntity->Owner() : nullptr) {
        values.Add(std::make_shared<OwnerInit>(*owner));
        values.Add(std::make_shared<FactionInit>(owner->FactionName()));
    }
    // Runs after the owner and faction are added, so each source receives a set that already holds
    // them.
    for (const PreviewValueSource* source : descriptor->ConfigsOfType<PreviewValueSource>())
        source->AddPreviewValues(PreviewValueSource::ColourPickerKind, values);
    widget.SetPreview(*descriptor, values);
}

// The limits are discarded; the calls are made for their exception, so a short range stops the
// rules from loading rather than failing at the first colour check.
void ColourPickerConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) {
    try {
        SaturationLimits();
        ValueLimits();
    } catch (const IndexOutOfRangeError& e) {
        throw ContentError(e.what());
    }
}

// The created object keeps a plain pointer to this configuration, which must therefore outlive it.
std::unique_ptr<Object> ColourPickerConfig::Create(EntityInitContext&) const {
    return std::make_unique<ColourPicker>(this);
}

const TypeInfo& ColourPickerConfig::StaticType() {
    using C = ColourPickerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ColourPickerConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("SaturationRange", &C::SaturationRange)
                                      .Field("ValueRange", &C::ValueRange)
                                      .Field("PresetColours", &C::PresetColours)
                                      .Field("PreviewEntity", &C::PreviewEntity)
                                      .Field("FactionPreviewEntities", &C::FactionPreviewEntities)
                                      .Field("SimilarityThreshold", &C::SimilarityThreshold)
                                      .Creatable();
    return info;
}

// Goes through the live world entity's ColourPicker; null when the world has no entity or the
// entity has no such object.
const ColourPickerConfig* ColourPicker::Of(const SimulationWorld& world) {
    const SimEntity* entity = world.WorldEntity();
    const ColourPicker* picker = entity == nullptr ? nullptr : entity->GetOrDefault<ColourPicker>();
    return picker == nullptr ? nullptr : &picker->Config();
}

const TypeInfo& ColourPicker::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ColourPicker>("ColourPicker");
    return info;
}

} // namespace Veltor::Common
