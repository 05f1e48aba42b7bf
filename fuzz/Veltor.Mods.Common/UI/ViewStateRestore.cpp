// Arbitrary text as the entries of a saved view: every entry goes to the
// view state saver of the local participant's entity (without a shown view,
// so only the reading counts). Only format errors may come out, and a
// refused set of entries leaves the viewed participant as it was.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/WorldView/ViewStateSaver.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

using Allowed = Fuzzing::ErrorKinds<FormatError>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> all;
    for (const char* name : {"a", "b"}) {
        ParticipantSetup setup;
        setup.InternalName = name;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    ParticipantObject* a = all[0].get();
    world.SetParticipants(std::move(all), nullptr);
    for (ParticipantObject* p : world.Participants()) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ViewStateSaver>());
        p->BuildParticipantEntity(std::move(parts));
    }
    world.SetViewingParticipant(a);

    // Parts separated by zero bytes: even ones are keys, odd ones values,
    // with the two keys the saver knows made likely.
    std::vector<TextEntry> entries;
    while (!rest.empty() && entries.size() < 8) {
        std::string key(Fuzzing::TakePart(rest));
        if (key == "0") key = ViewStateSaver::CentreKey;
        if (key == "1") key = ViewStateSaver::ViewedParticipantKey;
        const std::string value(Fuzzing::TakePart(rest));
        entries.emplace_back(SharedText(key), TextNode(SharedText(value)), SharedText());
    }
    ViewStateSaver& saver = a->ParticipantEntity()->Get<ViewStateSaver>();
    const ParticipantObject* before = world.ViewingParticipant();
    const bool ran = Fuzzing::Attempt<Allowed>([&] { saver.RestoreState(*a->ParticipantEntity(), entries); });
    if (!ran) Fuzzing::Check(world.ViewingParticipant() == before);
    world.Dispose();
    return 0;
}
