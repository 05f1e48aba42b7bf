// Saved-game text as the local player's selection and control groups of a
// small world with five units (the third of them foreign):
// either both restore or a documented refusal comes out. Whatever restores
// holds no entity twice in the selection, only entities of the world, and
// only own ones in the groups after a tick; a refused group list changes no
// group.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"

#include "FuzzSupport.h"
#include "Veltor.Mods.Common/World/SelectionWorld.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using Fuzzing::Check;

std::vector<std::vector<SimEntity*>> GroupsOf(const ControlGroups& groups) {
    std::vector<std::vector<SimEntity*>> all;
    for (int32_t g = 0; g < groups.GroupCount(); ++g) {
        all.emplace_back();
        for (SimEntity* e : groups.EntitiesInGroup(g)) all.back().push_back(e);
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<TextEntry> entries;
    if (!Fuzzing::Attempt<Fuzzing::DataTreeErrors>(
            [&] { entries = ParseTextString(text, SharedText("save.yaml"), true); }))
        return 0;
    const TextNode root(SharedText(), entries);

    Common::Testing::SelectionWorld w;
    std::vector<SimEntity*> units;
    for (int i = 0; i < 5; ++i) units.push_back(w.Unit(i == 2 ? w.rules.enemy : w.rules.viewer));
    SimEntity& worldEntity = *w.World().WorldEntity();
    const auto known = [&](const SimEntity* e) { return w.World().GetEntityById(e->ID()) == e; };

    Fuzzing::Attempt<Fuzzing::ErrorKinds<FormatError>>([&] { w.selection->RestoreState(worldEntity, root); });
    const std::vector<SimEntity*> selected = w.selection->Selected();
    Check(std::set<SimEntity*>(selected.begin(), selected.end()).size() == selected.size());
    Check(std::all_of(selected.begin(), selected.end(), known));

    const auto before = GroupsOf(*w.groups);
    if (!Fuzzing::Attempt<Fuzzing::ErrorKinds<FormatError>>([&] { w.groups->LoadData(worldEntity, root); })) {
        Check(GroupsOf(*w.groups) == before);
        return 0;
    }
    for (const auto& group : GroupsOf(*w.groups)) Check(std::all_of(group.begin(), group.end(), known));
    w.groups->Tick(worldEntity);
    for (const auto& group : GroupsOf(*w.groups))
        for (const SimEntity* e : group) Check(e->Owner() == w.World().LocalParticipant());

    // What the groups save reads back into the same groups.
    const auto kept = GroupsOf(*w.groups);
    Common::Testing::SelectionWorld fresh;
    for (int i = 0; i < 5; ++i) fresh.Unit(i == 2 ? fresh.rules.enemy : fresh.rules.viewer);
    fresh.groups->LoadData(*fresh.World().WorldEntity(), TextNode(SharedText(), w.groups->SaveData()));
    const auto again = GroupsOf(*fresh.groups);
    Check(again.size() == kept.size());
    for (std::size_t g = 0; g < kept.size(); ++g) {
        Check(again[g].size() == kept[g].size());
        for (std::size_t i = 0; i < kept[g].size(); ++i) Check(again[g][i]->ID() == kept[g][i]->ID());
    }
    return 0;
}
