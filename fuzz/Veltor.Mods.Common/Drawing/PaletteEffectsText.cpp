// Arbitrary bytes as data-tree text of the palette, screen effect, bounds,
// outline and overlay components: each entry named after a component loads
// into its configuration, then the configuration's rules checks run. The
// text is refused with the data-tree errors or the checks' ContentError;
// otherwise the configuration is one the drawing code can use: the shapes
// read their arrays without an index error and the rotation stays inside
// the palette.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FootprintOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBounds.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ScreenRectDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/GreyRampPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/IndexRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteRotationConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantHueTableConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantIndexRemapConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SolidColorPaletteConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteFileConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffectConfig.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Helpers/StandIns.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

using Refusals = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ContentError>>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GreyRampPaletteConfig ramp;
    SolidColorPaletteConfig solid;
    IndexRemapPaletteConfig remap;
    ParticipantIndexRemapConfig participantRemap;
    ParticipantHueTableConfig hues;
    TextPaletteFileConfig textFile;
    ScreenFlashEffectConfig flash;
    PaletteRotationConfig rotation;
    InteractionBoundsConfig bounds;
    ScreenRectDecorationConfig outline;
    FootprintOverlayConfig overlay;
    // The checks do not look at the rule set, but a reference must name one.
    static const Common::Testing::AnyRuleSet none;
    const RuleSetHookOwner owner{"fuzz"};
    const bool loaded = Fuzzing::Attempt<Refusals>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "GreyRampPalette") TypedObjectLoader::LoadFieldsFromTextNode(ramp, entry.Node());
            if (key == "SolidColorPalette") TypedObjectLoader::LoadFieldsFromTextNode(solid, entry.Node());
            if (key == "IndexRemapPalette") TypedObjectLoader::LoadFieldsFromTextNode(remap, entry.Node());
            if (key == "ParticipantIndexRemap")
                TypedObjectLoader::LoadFieldsFromTextNode(participantRemap, entry.Node());
            if (key == "ParticipantHueTable") TypedObjectLoader::LoadFieldsFromTextNode(hues, entry.Node());
            if (key == "TextPaletteFile") TypedObjectLoader::LoadFieldsFromTextNode(textFile, entry.Node());
            if (key == "ScreenFlashEffect") TypedObjectLoader::LoadFieldsFromTextNode(flash, entry.Node());
            if (key == "PaletteRotation") TypedObjectLoader::LoadFieldsFromTextNode(rotation, entry.Node());
            if (key == "InteractionBounds") TypedObjectLoader::LoadFieldsFromTextNode(bounds, entry.Node());
            if (key == "ScreenRectDecoration") TypedObjectLoader::LoadFieldsFromTextNode(outline, entry.Node());
            if (key == "FootprintOverlay") TypedObjectLoader::LoadFieldsFromTextNode(overlay, entry.Node());
        }
        remap.RuleSetLoaded(*none, owner);
        participantRemap.RuleSetLoaded(*none, owner);
        hues.RuleSetLoaded(*none, owner);
        rotation.RuleSetLoaded(*none, owner);
        bounds.RuleSetLoaded(*none, owner);
        outline.RuleSetLoaded(*none, owner);
    });
    if (!loaded) return 0;

    // What passed the checks draws without index errors.
    Fuzzing::Check(rotation.RotationLength >= 1 && rotation.RotationBase >= 0 &&
                   rotation.RotationBase + rotation.RotationLength <= 256);
    for (const auto& [name, values] : hues.HueTable) Fuzzing::Check(values.size() >= 5);
    const InteractionBounds shape(bounds);
    const BoundsScale scale{static_cast<int32_t>(size), 3, static_cast<int32_t>(size % 7)};
    if (!bounds.Bounds.empty()) shape.RectAround({0, 0}, scale, bounds.Bounds);
    if (bounds.DecorationArea && !bounds.DecorationArea->empty())
        shape.RectAround({0, 0}, scale, *bounds.DecorationArea);
    shape.PolygonAround({0, 0}, scale);
    Fuzzing::Check(!outline.OutlineBox || outline.OutlineBox->size() >= 2);
    Fuzzing::Check(outline.RaiseHeight != 0 || outline.AltRaiseHeight >= 1);
    (void)solid.PremultipliedColour();
    return 0;
}
