// Arbitrary bytes as data-tree text of a flying mover's settings: the first
// entry is loaded into an AirMoverConfig, which may refuse it with the
// data-tree errors (a flat climb angle is a ContentError). A config that
// loads then flies: three flyers of it are placed, paused and unpaused by
// the input's bytes, given climbs, straight, idle and ranged flights and
// landings, and ticked;
// nothing may raise, and no step may divide by zero.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyForwardAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/FlyIdleAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "Veltor.Mods.Common/Movement/Air/AirTestWorld.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    AirMoverConfig config;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            TypedObjectLoader::LoadFieldsFromTextNode(config, entry.Node());
            break;
        }
        config.CheckClimbAngle();
    });
    if (!loaded) return 0;

    Common::Testing::AirTestWorld world;
    std::vector<SimEntity*> flyers;
    for (int32_t i = 0; i < 3; ++i)
        flyers.push_back(&world.AddFlyer(config, world.Above(PackedCell(4 + i % 2, 4), config.CruiseHeight)));
    for (std::size_t i = 0; i < size && i < 256; ++i) {
        const uint8_t b = data[i];
        SimEntity& e = *flyers[b % 3];
        AirMover& mover = Common::Testing::MoverOf(e);
        switch ((b >> 2) & 7) {
        case 0: mover.SetSecondConditionMet(!mover.Paused()); break;
        case 1: e.QueueAction(false, std::make_shared<ClimbToCruiseAction>(e)); break;
        case 2: e.QueueAction(false, FlyForwardAction::ForTicks(e, b >> 5)); break;
        case 3: e.QueueAction(false, std::make_shared<FlyIdleAction>(e, (b >> 5) - 2, true)); break;
        case 4: mover.SetPosition(e, mover.CenterPosition() + Int3Offset((b >> 5) * 300 - 900, 0, -(b >> 5))); break;
        case 5: e.QueueAction(false, MoveAction::Here(e)); break;
        case 6:
            e.QueueAction(false, std::make_shared<MoveWithinRangeAction>(
                                     e, CommandTarget::Position(world.Above(PackedCell(b >> 5, 2), 0))));
            break;
        case 7:
            e.QueueAction(false, MoveAction::ToTarget(
                                     e, CommandTarget::Cell(*world.world->Map(), PackedCell(2 + (b >> 5), 6), 0)));
            break;
        default: break;
        }
        for (SimEntity* f : flyers) {
            Common::Testing::MoverOf(*f).Tick(*f);
            f->Tick();
        }
    }
    return 0;
}
