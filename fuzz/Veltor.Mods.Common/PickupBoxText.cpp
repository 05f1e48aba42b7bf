// Arbitrary bytes as data-tree text of a pickup box and its effects: the
// "PickupBox" entry loads into the box's configuration and every "Effect"
// entry into an effect configuration; entries named after an effect kind or
// one of the fate components load into that kind's configuration. Loading
// may refuse the text with the
// data-tree errors or a ContentError. Then the remaining bytes give a box a
// set of shares, which must draw at most one effect: a total of at least 0
// (int32 capped), and a roll below the total always lands in a share
// above 0, while all-zero shares draw none.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Pickups/PickupBox.h"
#include "Veltor.Mods.Common/Pickups/PickupBoxConfig.h"
#include "Veltor.Mods.Common/Combat/Crushing/ClassFilteredCrushable.h"
#include "Veltor.Mods.Common/Pickups/DuplicateCollectorEffect.h"
#include "Veltor.Mods.Common/Transport/Cargo/LandingOutcome.h"
#include "Veltor.Mods.Common/Ownership/OwnerFateSwitch.h"
#include "Veltor.Mods.Common/Pickups/PickupEffectConfig.h"
#include "Veltor.Mods.Common/Pickups/ReinforcementEffect.h"
#include "Veltor.Mods.Common/Pickups/SpawnUnitsEffect.h"
#include "Veltor.Mods.Common/Pickups/WeaponEffect.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PickupBoxConfig box;
    std::vector<int32_t> weights;
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ContentError>>;
    Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            if (entry.Key().View() == "PickupBox") TypedObjectLoader::LoadFieldsFromTextNode(box, entry.Node());
            if (entry.Key().View() == "Effect") {
                PickupEffectConfig effect;
                TypedObjectLoader::LoadFieldsFromTextNode(effect, entry.Node());
                effect.EvaluateDefaultCondition();
                weights.push_back(effect.DrawWeight);
            }
            const std::string_view key = entry.Key().View();
            auto load = [&](auto config) {
                TypedObjectLoader::LoadFieldsFromTextNode(config, entry.Node());
                if constexpr (std::is_base_of_v<PickupEffectConfig, decltype(config)>) {
                    config.EvaluateDefaultCondition();
                    weights.push_back(config.DrawWeight);
                }
            };
            if (key == "DuplicateCollectorEffect") load(DuplicateCollectorEffectConfig());
            if (key == "SpawnUnitsEffect") load(SpawnUnitsEffectConfig());
            if (key == "ReinforcementEffect") load(ReinforcementEffectConfig());
            if (key == "WeaponEffect") load(WeaponEffectConfig());
            if (key == "OwnerFateSwitch") load(OwnerFateSwitchConfig());
            if (key == "ClassFilteredCrushable") load(ClassFilteredCrushableConfig());
            if (key == "LandingOutcome") load(LandingOutcomeConfig());
        }
    });

    Fuzzing::ByteReader input{data, size};
    std::vector<int32_t> shares = weights;
    for (int i = 0; i < 8 && input.More(); ++i) shares.push_back(input.Int32());
    const int32_t total = PickupBox::TotalShare(shares);
    Fuzzing::Check(total >= 0);
    const int32_t roll =
        total > 0 ? static_cast<int32_t>(static_cast<uint32_t>(input.Int32()) % static_cast<uint32_t>(total)) : 0;
    const int32_t picked = PickupBox::PickByRoll(shares, roll);
    if (total == 0)
        Fuzzing::Check(picked == -1);
    else
        Fuzzing::Check(picked >= 0 && shares[static_cast<size_t>(picked)] > 0);
    return 0;
}
