// Arbitrary bytes as a stream of pointer events (kinds, buttons, screen
// points, motions, cells on and off the map) given to a direction-aiming
// mode of a ready ability. The mode gives at most one command, whose extra
// value is -1 or a facing of 0..255, and it has ended once it gave one.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbility.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbilityConfig.h"
#include "Veltor.Mods.Common/UI/Aiming/DirectionTargetInputMode.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Abilities/AimingWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

class FuzzDirectedConfig final : public DirectedAbilityConfig {
public:
    FuzzDirectedConfig() : DirectedAbilityConfig("FuzzDirectedConfig") {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<DirectedAbility>(context.Entity(), *this);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Common::Testing::AimingWorld a;
    FuzzDirectedConfig config;
    Fuzzing::ByteReader in{data, size};
    const uint8_t arrows = in.Byte() % 12;
    config.DirectionSequences.resize(arrows == 0 ? 1 : arrows, "arrow");
    a.Enter([&] {
        return std::make_unique<DirectionTargetInputMode>(a.t.World(), a.t.ability->CommandName, *a.t.manager, config);
    });
    int commands = 0;
    for (int steps = 0; in.More() && steps < 500; ++steps) {
        const bool active = a.Mode<DirectionTargetInputMode>() != nullptr;
        if (!active) break;
        Fuzzing::Check(commands == 0);
        PointerInput input;
        input.Kind = static_cast<PointerEventKind>(in.Byte() % 5);
        input.Buttons = static_cast<PointerButtons>(in.Byte() % 5);
        input.Position = {static_cast<int16_t>(in.Int32()), static_cast<int16_t>(in.Int32())};
        input.Offset = {static_cast<int16_t>(in.Int32()), static_cast<int16_t>(in.Int32())};
        const PackedCell cell(static_cast<int8_t>(in.Byte()), static_cast<int8_t>(in.Byte()));
        for (const CommandRecord& command : a.Input(input, cell)) {
            ++commands;
            const auto extra = static_cast<int32_t>(command.ExtraData());
            Fuzzing::Check(extra == -1 || (extra >= 0 && extra <= 255));
        }
    }
    Fuzzing::Check(commands <= 1);
    if (commands == 1) Fuzzing::Check(a.Mode<DirectionTargetInputMode>() == nullptr);
    return 0;
}
