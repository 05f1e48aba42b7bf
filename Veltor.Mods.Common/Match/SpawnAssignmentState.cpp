/*
 * Keeps the free and the taken spawn numbers in step while clients are given their points.
 * Initialise books the choices made in the lobby first; ChooseNumber then serves one client at a
 * time, and each number it picks moves from Available to Occupied, which affects the next pick.
 */
#include "Veltor.Mods.Common/Match/SpawnAssignmentState.h"

#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/UnusedSlotNumberSource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Numbers start at 1, so 0 is out of range, and with no cells every number is. With 4 cells, 1 to
// 4 pass.
bool InRange(int32_t number, std::size_t count) { return number >= 1 && static_cast<std::size_t>(number) <= count; }

} // namespace

SpawnAssignmentState SpawnAssignmentState::Initialise(std::vector<PackedCell> spawnCells, const SessionInfo& session,
                                                      const UnusedSlotNumberSource& slotNumbers) {
    SpawnAssignmentState state;
    state.SpawnCells = std::move(spawnCells);
    state.Available = slotNumbers.UnusedSlotNumbers(static_cast<int32_t>(state.SpawnCells.size()), session);
    for (const auto& [key, slot] : session.Slots) {
        const SessionClient* client = session.FindClient(std::string_view(key));
        if (client == nullptr || client->SlotValueA == 0) continue;
        const int32_t number = client->SlotValueA;
        // The lobby offers no other numbers; one from a stale or hand-made
        // setup is treated as no choice, so that it gets a free point later.
        if (!InRange(number, state.SpawnCells.size())) continue;
        // Tested before the number is booked, so the error can name both the earlier and the later
        // client.
        if (const SessionClient* other = state.Occupied.Find(number))
            throw ContentError(fmt::format("The spawn point {} is chosen by both client {} and client {}.", number,
                                           other->Index, client->Index));
        std::erase(state.Available, number);
        state.Occupied.Add(number, *client);
    }
    return state;
}

int32_t SpawnAssignmentState::ChooseNumber(const SessionClient& client, bool spread, MtRandom& random) {
    if (InRange(client.SlotValueA, SpawnCells.size())) return client.SlotValueA;
    if (Available.empty())
        throw InvalidOperationError(fmt::format("No free spawn point is left for client {} ({} spawn points).",
                                                client.Index, SpawnCells.size()));
    // The first client without a choice has no taken cell to keep away from, so it gets a random
    // number even with spread on. The farthest pick draws nothing from the generator.
    const int32_t number = spread && !Occupied.Empty() ? FarthestFreeNumber() : RandomElement(Available, random);
    std::erase(Available, number);
    Occupied.Add(number, client);
    return number;
}

// Scores each free cell against all taken ones. With one taken cell, offsets of (3, 4) and (6, 8)
// score 25 and 100, so the second wins. On a tie the number earlier in Available stays.
int32_t SpawnAssignmentState::FarthestFreeNumber() const {
    int32_t best = 0;
    int32_t bestScore = 0;
    bool found = false;
    for (int32_t candidate : Available) {
        // The source supplies the free numbers, so one beyond the cells is passed over before it
        // is used as an index.
        if (!InRange(candidate, SpawnCells.size())) continue;
        const PackedCell cell = SpawnCells[static_cast<std::size_t>(candidate - 1)];
        // Sums of squares in 32-bit wrap-around, as every peer computes them.
        int32_t score = 0;
        for (const auto& [taken, client] : Occupied) {
            const CellOffset d = SpawnCells[static_cast<std::size_t>(taken - 1)].Difference(cell);
            score += d.X * d.X + d.Y * d.Y;
        }
        if (!found || score > bestScore) {
            best = candidate;
            bestScore = score;
            found = true;
        }
    }
    if (!found) throw InvalidOperationError("No free spawn point lies on the map.");
    return best;
}

const TypeInfo& SpawnAssignmentState::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SpawnAssignmentState>("SpawnAssignmentState");
    return info;
}

} // namespace Veltor::Common
