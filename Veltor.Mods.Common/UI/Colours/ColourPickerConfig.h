#pragma once

// The rules for participant colours, a configuration of the world's entity:
// the saturation and value a colour may have, how close two colours may
// come before they count as the same, the preset palette, and the entity
// that previews a colour. It checks a requested colour against the colours
// it must stay apart from and, when the request fails, finds a valid one
// nearby with the generator given; it also builds the two colour drop-downs.
//
// The draws and their order are part of the result: callers may pass the
// world's shared generator, which every participant must advance alike.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class MapRules;
class MtRandom;
class SimulationWorld;
class WorldRenderer;
}

namespace Veltor::Common {

class ChoiceButtonControl;
class EntityPreviewWidget;

class ColourPickerConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    // The message keys MakeValid hands its callback: the request was too
    // close to a colour of the first set, of the second set, or no valid
    // colour was found.
    static constexpr std::string_view TooCloseToFirstKey = "notification-colour-too-close-to-first";
    static constexpr std::string_view TooCloseToSecondKey = "notification-colour-too-close-to-second";
    static constexpr std::string_view NoValidColourKey = "notification-no-valid-colour";
    // The preset drop-down's widget template, its swatches' id prefix and
    // the swatch's button.
    static constexpr std::string_view PresetPanelId = "COLOURPICKER_PRESETS";
    static constexpr std::string_view SwatchIdPrefix = "SWATCH_";
    static constexpr std::string_view SwatchButtonId = "BUTTON";
    static constexpr std::size_t MaxPresetsShown = 9;
    // The colour chooser's widget template and the arguments it is given:
    // a std::function<void(ArgbColor)> to call with each new colour, the
    // ArgbColor it starts from, a PreviewSetup for its preview widget, the
    // WorldRenderer* it draws for (none outside a shown world) and the
    // SimulationWorld* whose colour rules it follows.
    static constexpr std::string_view ChooserPanelId = "COLOURPICKER_CHOOSER";
    static constexpr std::string_view ChangeArgument = "onChange";
    static constexpr std::string_view InitialColourArgument = "initialColour";
    static constexpr std::string_view PreviewSetupArgument = "onSetupPreview";
    static constexpr std::string_view RendererArgument = "worldRenderer";
    static constexpr std::string_view WorldArgument = "colourWorld";

    using MessageCallback = std::function<void(std::string_view key)>;
    using PreviewSetup = std::function<void(EntityPreviewWidget&)>;

    // Minimum and maximum; at least two values each (checked at rules load).
    std::vector<float> SaturationRange{0.3f, 0.95f};
    std::vector<float> ValueRange{0.3f, 0.95f};
    std::vector<ArgbColor> PresetColours;
    std::optional<std::string> PreviewEntity;
    OrderedMap<std::string, std::string> FactionPreviewEntities;
    int32_t SimilarityThreshold = 80;

    // Raised whenever a drop-down changes the colour. The configuration is
    // shared, read-only rules; only this handler list changes.
    mutable Event<ArgbColor> ColourChanged;

    // The redmean distance of the red, green and blue bytes (alpha does not
    // count) to some colour of the set is below SimilarityThreshold.
    bool IsTooSimilar(ArgbColor colour, std::span<const ArgbColor> colours) const;
    // The colour of hue, saturation and value held in the ranges when it
    // keeps apart from both sets; else a nearby valid colour (telling the
    // callback which set failed), else after 400 attempts a random one
    // (telling it NoValidColourKey).
    ArgbColor MakeValid(float hue, float saturation, float value, MtRandom& random, std::span<const ArgbColor> first,
                        std::span<const ArgbColor> second, const MessageCallback& callback = {}) const;
    ArgbColor MakeValidColour(ArgbColor colour, MtRandom& random, std::span<const ArgbColor> first,
                              std::span<const ArgbColor> second, const MessageCallback& callback = {}) const;
    // The first preset, in a random order, that keeps apart from both sets;
    // without one, as RandomValidColour.
    ArgbColor RandomPresetColour(MtRandom& random, std::span<const ArgbColor> first,
                                 std::span<const ArgbColor> second) const;
    ArgbColor RandomValidColour(MtRandom& random, std::span<const ArgbColor> first,
                                std::span<const ArgbColor> second) const;

    // IndexOutOfRangeError for a range of fewer than two values.
    std::pair<float, float> SaturationLimits() const;
    std::pair<float, float> ValueLimits() const;
    const std::vector<ArgbColor>& Presets() const noexcept { return PresetColours; }

    // Replaces the button's panel with the palette of the first nine
    // presets; picking one raises ColourChanged, tells onChange and closes
    // the panel.
    // The panel comes from the user interface's widget loader.
    void ShowPresetDropDown(ChoiceButtonControl& button, ArgbColor current,
                            std::function<void(ArgbColor)> onChange) const;
    // Replaces the button's panel with the colour chooser for the
    // renderer's world; each colour chosen raises ColourChanged, and
    // closing the panel tells onClose the last one (current when none was).
    void ShowColourDropDown(ChoiceButtonControl& button, ArgbColor current, const std::string& faction,
                            WorldRenderer& renderer, std::function<void(ArgbColor)> onClose) const;
    // The same for a world drawn by no renderer (the argument is null).
    void ShowColourDropDown(ChoiceButtonControl& button, ArgbColor current, const std::string& faction,
                            SimulationWorld& world, std::function<void(ArgbColor)> onClose) const;
    // Shows the faction's preview entity (FactionPreviewEntities, else
    // PreviewEntity) owned by the owner of the world's entity, with that
    // owner's faction and the colour-chooser preview values of the type's
    // configurations. KeyNotFoundError naming the faction when neither
    // gives an entity, or naming the type when the rules lack it.
    void SetUpPreview(EntityPreviewWidget& widget, const std::string& faction, SimulationWorld& world) const;

    // The configuration of the rules' world entity; null when it has none.
    static const ColourPickerConfig* OfWorld(const MapRules& rules);

    // ContentError for a range of fewer than two values.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
