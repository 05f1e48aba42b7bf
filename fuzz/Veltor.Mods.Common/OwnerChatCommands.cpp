// Arbitrary bytes as typed chat arguments for the two owner-wide chat
// commands over a small world: the first byte picks the owners of up to
// seven selected units (one bit each), the rest, split at the first line
// break, is the text after "reveal" and after "givecash". Nothing may
// raise; each command issues exactly one command per distinct owner, or
// (the cash one, for text that is no number) none, with the parsed number
// in its data.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Mods.Common/World/OwnerWideChatCommand.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "Veltor.Mods.Common/World/SelectionFakes.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

using Selection = Common::Testing::FakeSelection;
using Commands = Common::Testing::RecordedCommands;

namespace {

void Check(bool condition) {
    // Aborting ends the process at once, so no handler further up can swallow a failed check.
    if (!condition) std::abort();
}

// Puts the fake selection on the world entity, where the run below looks it up and fills in its
// members.
class SelectionConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Selection>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SelectionConfig>("FuzzChatSelectionConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Every issued command goes to one of the owner entities, each at most once.
void CheckIssued(const Commands& commands, const std::vector<SimEntity*>& owners, std::string_view name) {
    for (std::size_t i = 0; i < commands.issued.size(); ++i) {
        const CommandRecord& c = commands.issued[i];
        Check(c.Name() == name);
        Check(std::find(owners.begin(), owners.end(), c.Subject().get()) != owners.end());
        // Comparing with all earlier commands rules out a second one for the same owner. Together
        // with the callers' size checks this gives exactly one for each.
        for (std::size_t j = 0; j < i; ++j) Check(commands.issued[j].Subject() != c.Subject());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    // The owners' byte must exist before it is read and before size - 1 is taken.
    if (size == 0) return 0;
    const uint8_t owners = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // Without a line break the whole rest goes to the reveal command and the cash text is empty.
    // Later breaks stay in the cash text: "all\n500\n1" splits into "all" and "500\n1".
    const std::size_t split = rest.find('\n');
    const std::string_view revealText = rest.substr(0, split);
    const std::string_view cashText = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

    ReadOnlyLookup::Table table;
    table.Set("world", EntityDescriptor::FromConfigs("world", {std::make_shared<SelectionConfig>()}));
    ReadOnlyLookup lookup(table);
    ::Veltor::Testing::DescriptorMapContent content(lookup);
    // The world gets the address of this recorder, so it is declared first, and the checks read
    // the issued commands straight from it.
    Commands commands;
    SimulationWorld world(::Veltor::Testing::LoadTestMap(content, 4, 4, "0,0,3,3", {}), &commands, WorldKind::Match);
    std::vector<std::unique_ptr<ParticipantObject>> all;
    for (uint64_t mask : {1u, 2u}) {
        ParticipantSetup setup;
        setup.InternalName = mask == 1 ? "Multi0" : "Multi1";
        setup.OwnMask = mask;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    // Taken before the vector moves into the world, which then owns both participants.
    ParticipantObject* first = all[0].get();
    ParticipantObject* second = all[1].get();
    world.SetParticipants(std::move(all), first);
    // The participants' entities are the subjects expected of the commands, so they must exist
    // before owners are collected.
    first->BuildParticipantEntity({});
    second->BuildParticipantEntity({});

    auto* selection = world.WorldEntity()->GetOrDefault<Selection>();
    Check(selection != nullptr);
    std::vector<std::shared_ptr<SimEntity>> units;
    std::vector<SimEntity*> distinct;
    // The top three bits set the count, 1 to 8 capped at 7, and bit i the owner of unit i. For
    // 0x45 that is 1 + 2 = 3 units owned by second, first and second, so two distinct owners.
    for (int i = 0; i < 7 && i < 1 + (owners >> 5); ++i) {
        auto unit = world.CreateEntity(false, "unit", std::vector<std::unique_ptr<Object>>{});
        ParticipantObject* owner = (owners >> i) & 1 ? second : first;
        unit->SetOwner(owner);
        selection->members.push_back(unit.get());
        if (std::find(distinct.begin(), distinct.end(), owner->ParticipantEntity()) == distinct.end())
            distinct.push_back(owner->ParticipantEntity());
        // The selection holds only raw pointers, so the units are kept alive here until both
        // commands have run.
        units.push_back(std::move(unit));
    }

    OwnerWideChatCommand reveal(world, std::string(OwnerWideChatCommand::RevealCommand), false);
    reveal.HandleCommand(OwnerWideChatCommand::RevealChat, revealText);
    // The count depends on the owners alone, whatever the text after the command says.
    Check(commands.issued.size() == distinct.size());
    CheckIssued(commands, distinct, OwnerWideChatCommand::RevealCommand);

    // Drops the reveal commands, so that the next checks count only the cash ones.
    commands.issued.clear();
    OwnerWideChatCommand cash(world, std::string(OwnerWideChatCommand::CashCommand), true);
    cash.HandleCommand(OwnerWideChatCommand::CashChat, cashText);
    int32_t amount = 0;
    // The expected result comes from parsing the same text here: no number means no command at
    // all, even with owners selected.
    const bool number = InvariantText::TryParseInt32(cashText, amount);
    Check(commands.issued.size() == (number ? distinct.size() : 0));
    CheckIssued(commands, distinct, OwnerWideChatCommand::CashCommand);
    // Compared as unsigned, so a negative amount is expected in its wrapped form: -1 travels as
    // 4294967295.
    for (const CommandRecord& c : commands.issued) Check(c.ExtraData() == static_cast<uint32_t>(amount));
    return 0;
}
