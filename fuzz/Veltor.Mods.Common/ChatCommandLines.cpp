// Arbitrary bytes as chat lines typed into a small loaded world with every
// chat command registered: the first byte switches developer mode on (bit
// 0) and picks the owners of up to seven selected units (the other bits),
// the rest is split into lines at line breaks. The failure command is left
// out. Nothing may raise; every issued command has a name its receivers
// know, and the cash commands carry the typed decimal amount (0 for none)
// or issue nothing.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugToggleCommands.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/WorldDebugSwitches.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/World/DeveloperCommands.h"
#include "Veltor.Mods.Common/World/MatchControlCommands.h"
#include "Veltor.Mods.Common/World/TextCommandHelp.h"
#include "Veltor.Mods.Common/World/TextCommandTable.h"

#include "FuzzSupport.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/World/SelectionFakes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

using Selection = Common::Testing::FakeSelection;
using Commands = Common::Testing::RecordedCommands;

// Puts a fake selection on the world entity through the ordinary descriptor path, so the code
// under test and the harness below can find the same object there.
class ChatSelectionConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Selection>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ChatSelectionConfig>("FuzzChatLineSelectionConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Accepts the debug commands as a group and four other commands by exact name. A chat command that
// starts issuing a new name fails the check until that name is added here.
bool KnownByReceivers(std::string_view name) {
    return DebugPrivilegeComponent::IsDebugCommand(name) || name == ExperienceLevels::ExperienceLevelUpCommand ||
           name == SupplyBalanceComponent::OutageCommand || name == IndexedEntryList::SurrenderCommand ||
           name == SimulationWorld::PauseCommandName;
}

// Strips six ASCII blanks from both ends and returns a view into the same memory, so the result
// lives only as long as the input bytes. A text of blanks alone becomes empty. Since lines are
// split at '\n' only, a '\r' can still be at the end: " 500\r" becomes "500".
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs on the first input only; the shared localization then serves every later input in the
    // process.
    static const bool ready = [] {
        Fuzzing::SilenceLogs();
        static const ::Veltor::Testing::MemoryFileSystem files{{"chat.ftl", "chat-command-unknown = ? { $name }\n"}};
        const std::vector<std::string> manifest = {"chat.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        return true;
    }();
    (void)ready;
    // Needed before data[0] is read, and because size - 1 would wrap around for zero.
    if (size == 0) return 0;
    // Clears what earlier inputs logged, so that runs in one process start alike.
    NotificationLog::Reset();
    const uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    ReadOnlyLookup::Table table;
    table.Set("world",
              EntityDescriptor::FromConfigs(
                  "world", {std::make_shared<TextCommandTableConfig>(), std::make_shared<TextCommandHelpConfig>(),
                            std::make_shared<ChatSelectionConfig>(), std::make_shared<WorldDebugSwitchesConfig>(),
                            std::make_shared<DebugToggleCommandsConfig>(), std::make_shared<DeveloperCommandsConfig>(),
                            std::make_shared<MatchControlCommandsConfig>()}));
    ReadOnlyLookup lookup(table);
    ::Veltor::Testing::DescriptorMapContent content(lookup);
    // Declared before the world, which is given its address, so it is destroyed after the world.
    Commands commands;
    SimulationWorld world(::Veltor::Testing::LoadTestMap(content, 4, 4, "0,0,3,3", {}), &commands, WorldKind::Match);
    std::vector<std::unique_ptr<ParticipantObject>> all;
    for (uint64_t mask : {1u, 2u}) {
        ParticipantSetup setup;
        setup.InternalName = mask == 1 ? "Multi0" : "Multi1";
        setup.OwnMask = mask;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    // Taken before the vector is moved into the world. Moving the owning pointers does not move
    // the participants, so these stay valid.
    ParticipantObject* first = all[0].get();
    ParticipantObject* second = all[1].get();
    world.SetParticipants(std::move(all), first);
    DebugPrivilegeComponentConfig privilegeConfig;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<DebugPrivilegeComponent>(&privilegeConfig));
    // Only the first participant gets the privilege component; the second is built without parts.
    first->BuildParticipantEntity(std::move(parts));
    second->BuildParticipantEntity({});
    DebugPrivilegeComponent& privileges = first->ParticipantEntity()->Get<DebugPrivilegeComponent>();
    const bool developer = (flags & 1) != 0;
    privileges.SetEnabled(developer);

    auto* selection = world.WorldEntity()->GetOrDefault<Selection>();
    Fuzzing::Check(selection != nullptr);
    std::vector<std::shared_ptr<SimEntity>> units;
    for (int i = 1; i < 8; ++i) {
        // Units 1 and 2 are made whatever their bits say, and units 3 to 7 only when their bit is
        // set. A set bit gives the unit to the second participant, a clear one to the first. With
        // flags 10 (bits 1 and 3), unit 1 belongs to the second, unit 2 to the first, unit 3 to
        // the second, and 4 to 7 are left out.
        if (((flags >> i) & 1) == 0 && i > 2) continue;
        auto unit = world.CreateEntity(false, "unit", std::vector<std::unique_ptr<Object>>{});
        unit->SetOwner((flags >> i) & 1 ? second : first);
        // The selection holds a plain pointer; the units vector keeps the entity alive for the
        // whole run.
        selection->members.push_back(unit.get());
        units.push_back(std::move(unit));
    }
    world.LoadComplete();
    TextCommandTable& commandTable = world.WorldEntity()->Get<TextCommandTable>();

    std::size_t start = 0;
    // The <= lets an empty last line through: for "a\n" the second pass starts at 2, equal to the
    // size, and dispatches "". Empty text gives one empty line in the same way.
    for (int count = 0; count < 32 && start <= text.size(); ++count) {
        // Without a further line break find returns npos, which min turns into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::string_view afterSlash = line.empty() ? line : line.substr(1);
        // Only a space ends the name, and case is ignored: "/Give-Cash 500" gives "give-cash".
        const std::string name = AsciiLowerCase(afterSlash.substr(0, afterSlash.find(' ')));
        // The slash is tested too, so ordinary chat that happens to contain the failure name is
        // still dispatched.
        if (!line.empty() && line.front() == '/' && name == DeveloperCommands::FailureName) continue;

        // The checks below must see the commands of this line alone.
        commands.issued.clear();
        const bool chat = commandTable.Dispatch(line);
        // Dispatch must report chat exactly when the line is empty or does not begin with a slash,
        // even if the command is unknown.
        Fuzzing::Check(chat == (line.empty() || line.front() != '/'));
        for (const CommandRecord& c : commands.issued) {
            Fuzzing::Check(KnownByReceivers(c.Name()));
            if (!developer) Fuzzing::Check(!DebugPrivilegeComponent::IsDebugCommand(c.Name()));
        }
        if (chat || !developer || (name != "give-cash" && name != "give-cash-all")) continue;
        // Lowercasing ASCII keeps the length, so name.size() is also where the name ends in the
        // typed text.
        const std::string_view arguments = Trimmed(afterSlash.substr(name.size()));
        int32_t amount = 0;
        const bool number = arguments.empty() || InvariantText::TryParseInt32(arguments, amount);
        // A missing amount counts as 0 and still issues one command; text that does not parse as a
        // 32-bit number must issue none.
        Fuzzing::Check(commands.issued.size() == (number ? 1u : 0u));
        // Negative amounts travel as their unsigned bits: -5 is expected as 4294967291.
        if (number) Fuzzing::Check(commands.issued[0].ExtraData() == static_cast<uint32_t>(amount));
    }
    // Disposed explicitly while the units, the privilege configuration and the recorded commands
    // still exist.
    world.Dispose();
    return 0;
}
