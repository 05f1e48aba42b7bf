// Bytes as a small walled map and a stream of ground commands: the first two
// bytes lay out walls inside a 12 x 12 map with a wall border, the next
// three place units of two participants, then each group of three bytes is
// one command (unit, kind: move / stop / move aside, queued flag, target
// cell) followed by a few world ticks. Every mover's last move result is one
// of 0..3, and the occupancy map lists each mover in exactly the cells it
// occupies, after every tick.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include "Veltor.Mods.Common/Movement/GroundTestWorld.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int32_t Size = 12;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Each cell a mover occupies lists it once; then as many listings in all as
// occupied cells leaves none for a cell its mover does not occupy (every
// mover is a unit of the world), without a walk over every cell each tick.
void CheckMovers(Common::Testing::GroundTestWorld& w) {
    std::size_t occupied = 0;
    for (const auto& e : w.units) {
        const GroundMover& mover = *GroundMover::Of(*e);
        const int32_t result = static_cast<int32_t>(mover.LastMoveResult);
        Check(result >= 0 && result <= 3);
        for (const auto& [cell, slot] : mover.OccupiedCells()) {
            const auto& listed = w.occupancy.MoversAt(cell);
            Check(std::count(listed.begin(), listed.end(), &mover) == 1);
            ++occupied;
        }
    }
    Check(w.occupancy.Listings() == occupied);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const uint16_t walls = static_cast<uint16_t>(data[0] | (data[1] << 8));
    // Border cells are walls; bit i of the layout walls off interior column
    // 1 + i % 10 at row 2 + (i * 3) % 8.
    auto open = [walls](int32_t x, int32_t y) {
        if (x == 0 || y == 0 || x == Size - 1 || y == Size - 1) return false;
        for (int32_t i = 0; i < 16; ++i)
            if ((walls >> i & 1) != 0 && x == 1 + i % 10 && y == 2 + (i * 3) % 8) return false;
        return true;
    };
    Common::Testing::GroundTestWorld w(Size, open);
    w.moverConfig.Speed = 300;
    w.moverConfig.MayReverse = (data[2] & 1) != 0;
    w.moverConfig.TurnsWhileMoving = (data[2] & 2) != 0;
    for (std::size_t i = 2; i < 5; ++i) {
        const PackedCell cell(1 + data[i] % 10, 1 + (data[i] / 10) % 10);
        if (!open(cell.X(), cell.Y()) || !w.rules->CanEnter(nullptr, cell, 0, 3, nullptr, false)) continue;
        w.AddUnit(w.owners[i % 2], cell);
    }
    if (w.units.empty()) return 0;

    static const std::string names[] = {std::string(GroundMover::MoveCommand), std::string(GroundMover::StopCommand),
                                        std::string(GroundMover::MoveAsideCommand)};
    for (std::size_t i = 5; i + 2 < size && i < 5 + 3 * 40; i += 3) {
        SimEntity& unit = *w.units[data[i] % w.units.size()];
        const uint8_t kind = data[i + 1];
        const PackedCell target(data[i + 2] % Size, (data[i + 2] / Size) % Size);
        const CommandTarget where = CommandTarget::Cell(*w.world->Map(), target, 0);
        unit.DeliverCommand(
            CommandRecord::CreateWithTarget(names[kind % 3], unit.shared_from_this(), where, (kind & 4) != 0));
        for (int32_t tick = 0; tick <= (kind >> 3); ++tick) {
            w.world->Tick();
            CheckMovers(w);
        }
    }
    for (int32_t tick = 0; tick < 400; ++tick) {
        const bool idle = std::all_of(w.units.begin(), w.units.end(), [](const auto& e) { return e->IsIdle(); });
        if (idle) break;
        w.world->Tick();
        CheckMovers(w);
    }
    return 0;
}
