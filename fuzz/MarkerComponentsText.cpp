// Arbitrary bytes as data-tree text of the marker and feedback components:
// "Ambient", "Alert", "ChargeBar", "Checkbox", "TargetFlash" and
// "HighlightList" entries load into their configurations, or the text is
// refused with the data-tree errors; a loaded configuration then passes its
// own checks or refuses with ContentError. Nothing else may raise. The
// accepted highlight settings then drive a few markers through their life.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/AmbientSoundEmitterConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBarConfig.h"
#include "Veltor.Mods.Common/MatchOptions/LobbyCheckboxGrantConfig.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightListConfig.h"
#include "Veltor.Mods.Common/Notifiers/DiscoveryAlertConfig.h"
#include "Veltor.Mods.Common/World/CommandTargetFlashConfig.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace Veltor;
using namespace Veltor::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    AmbientSoundEmitterConfig ambient;
    ambient.Sounds = {"hum"};
    DiscoveryAlertConfig alert;
    ChargeProgressBarConfig bar;
    LobbyCheckboxGrantConfig checkbox;
    CommandTargetFlashConfig flash;
    TimedHighlightListConfig highlights;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Ambient") TypedObjectLoader::LoadFieldsFromTextNode(ambient, entry.Node());
            if (key == "Alert") TypedObjectLoader::LoadFieldsFromTextNode(alert, entry.Node());
            if (key == "ChargeBar") TypedObjectLoader::LoadFieldsFromTextNode(bar, entry.Node());
            if (key == "Checkbox") TypedObjectLoader::LoadFieldsFromTextNode(checkbox, entry.Node());
            if (key == "TargetFlash") TypedObjectLoader::LoadFieldsFromTextNode(flash, entry.Node());
            if (key == "HighlightList") TypedObjectLoader::LoadFieldsFromTextNode(highlights, entry.Node());
        }
    });
    if (!loaded) return 0;
    (void)Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { ambient.Validate(); });
    (void)Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { flash.Validate(); });
    (void)flash.MarkerSequenceFor("Attack", 1);

    TimedHighlightList list(highlights);
    auto kept = list.Add([] { return true; }, {1, 2, 0}, ArgbColor(0xFFFF0000u), 0);
    (void)list.Add([] { return false; }, {3, 4, 0}, ArgbColor(0xFF00FF00u), 3);
    for (int tick = 0; tick < 8; ++tick) {
        list.Tick();
        for (const Float2Vector p : kept->Points(0.0f, 0.0f)) (void)p;
        Fuzzing::Check(kept->Radius >= highlights.EndRadius);
    }
    Fuzzing::Check(list.Markers().size() == 1);
    list.Remove(kept.get());
    Fuzzing::Check(list.Markers().empty());
    return 0;
}
