// Arbitrary bytes as a program of the calls scripts make on participants'
// objective lists: inserts, completions and failures with any index, the
// failure of everything pending and surrender, on three participants (two
// allies and their enemy) whose lists share outcomes and give enemies the
// opposite as the first bytes choose. Only a negative index may raise (an
// argument-out-of-range error, with nothing changed), entry states only
// move forward, and a decided outcome never changes back.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

using Allowed = Fuzzing::ErrorKinds<ArgumentOutOfRangeError>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    ReplaceSharedDelayedActionQueue();
    Fuzzing::ByteReader input{data, size};
    // The lists below keep this address, so the configuration is declared before the world and
    // outlives it.
    IndexedEntryListConfig config;
    const uint8_t flags = input.Byte();
    config.SharedOutcome = (flags & 1) != 0;
    config.EnemiesGetOpposite = (flags & 2) != 0;

    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> all;
    // One bit for each participant, so that masks combine: the third one's hostile mask 3 below is
    // 1 | 2, both allies.
    for (uint64_t mask : {1ULL, 2ULL, 4ULL}) {
        ParticipantSetup setup;
        setup.InternalName = std::to_string(mask);
        setup.OwnMask = mask;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    // Taken before the owning vector moves into the world; the objects themselves stay where they
    // are.
    std::vector<ParticipantObject*> participants{all[0].get(), all[1].get(), all[2].get()};
    participants[0]->SetAlliedMask(2);
    participants[1]->SetAlliedMask(1);
    participants[0]->SetHostileMask(4);
    participants[1]->SetHostileMask(4);
    participants[2]->SetHostileMask(3);
    world.SetParticipants(std::move(all), participants[0]);
    std::vector<IndexedEntryList*> lists;
    for (ParticipantObject* p : participants) {
        auto list = std::make_unique<IndexedEntryList>(&config, p);
        // The raw pointer is kept because ownership passes to the participant's entity just below.
        lists.push_back(list.get());
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(list));
        p->BuildParticipantEntity(std::move(parts));
    }
    // A loop of its own, so that all three lists are attached before the first one looks for its
    // sides.
    for (IndexedEntryList* list : lists) list->FixSides(world);

    for (int step = 0; step < 256 && input.More(); ++step) {
        const uint8_t op = input.Byte();
        // These bits overlap the 0x40 and 0x80 flags. Op 0x8A gives 17 % 3 = 2, the enemy, with
        // call 2, a completion, and a full int32 index.
        const std::size_t who = (op >> 3) % 3;
        ParticipantObject& p = *participants[who];
        IndexedEntryList& list = *lists[who];
        std::vector<int32_t> outcomes;
        for (const ParticipantObject* q : participants) outcomes.push_back(q->Outcome());
        std::vector<int32_t> states;
        for (const IndexedEntry& e : list.Entries()) states.push_back(e.State);

        // The short form covers -1 to 6: byte 0 gives -1 and byte 15 gives 6. It is read even for
        // calls that take no index.
        const int32_t index = (op & 0x80) != 0 ? input.Int32() : static_cast<int32_t>(input.Byte() % 8) - 1;
        bool refused = false;
        switch (op & 7) {
        case 0:
        case 1: list.Insert(p, "objective", "Primary", (op & 1) != 0, (op & 0x40) != 0); break;
        case 2:
        case 3: refused = !Fuzzing::Attempt<Allowed>([&] { list.MarkCompleted(p, index); }); break;
        case 4:
        case 5: refused = !Fuzzing::Attempt<Allowed>([&] { list.MarkFailed(p, index); }); break;
        case 6: list.FailAllPending(p); break;
        default:
            // Surrender goes through the entity's command delivery instead of a direct call on the
            // list.
            p.ParticipantEntity()->DeliverCommand(CommandRecord::CreateBasic(
                std::string(IndexedEntryList::SurrenderCommand), p.ParticipantEntity()->shared_from_this(), false));
            break;
        }
        // Checked both ways: a negative index must raise, and an index past the end, such as 6 on
        // an empty list, must not.
        Fuzzing::Check(refused == (((op & 7) >= 2 && (op & 7) <= 5) && index < 0));
        if (refused)
            for (std::size_t i = 0; i < states.size(); ++i) Fuzzing::Check(list.Entries()[i].State == states[i]);
        // Only entries from before the step are compared, as an insert may have added more.
        // Completed may still turn to Failed, but Failed is final.
        for (std::size_t i = 0; i < states.size(); ++i) {
            const int32_t now = list.Entries()[i].State;
            Fuzzing::Check(now == states[i] || (states[i] == IndexedEntry::Pending) ||
                           (states[i] == IndexedEntry::Completed && now == IndexedEntry::Failed));
        }
        // All three participants are checked, not just the acting one, since one list's result may
        // decide the others' outcomes.
        for (std::size_t i = 0; i < participants.size(); ++i)
            Fuzzing::Check(outcomes[i] == IndexedEntryList::Undecided || participants[i]->Outcome() == outcomes[i]);
    }
    return 0;
}
