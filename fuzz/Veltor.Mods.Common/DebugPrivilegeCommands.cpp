// Arbitrary bytes as a stream of debug commands from a peer: known and
// unknown names, any extra value and any target text (the damage kinds of a
// kill). Nothing may raise, the damage kind registry never grows, no account
// goes below zero, and every recognised command adds exactly one line.

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

using Self = DebugPrivilegeComponent;
// The sixteen constants are the commands the component declares; the last two entries lie outside
// them, so runs also cover names picked from elsewhere. The loop indexes this table with a byte
// modulo 18, so a new entry shifts which command an existing input byte selects.
constexpr std::array<std::string_view, 18> Names = {Self::ToggleAllCommand,
                                                    Self::KillTargetCommand,
                                                    Self::RemoveTargetCommand,
                                                    Self::GiveCashCommand,
                                                    Self::ToggleInstantProductionCommand,
                                                    Self::TogglePrivilege5Command,
                                                    Self::ToggleRevealMapCommand,
                                                    Self::TogglePrivilege1Command,
                                                    Self::ToggleAnyProducerGroupCommand,
                                                    Self::CashForAllCommand,
                                                    Self::WorldOperationCommand,
                                                    Self::TogglePrivilege7Command,
                                                    Self::TogglePrivilege6Command,
                                                    Self::RevealMapCommand,
                                                    Self::MapVisibilityOperationCommand,
                                                    Self::AddToOwnerCounterCommand,
                                                    "",
                                                    "Stop"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static local is initialised once per process, so the texts and damage kinds are set up by
    // the first input and reused by later ones.
    static const bool ready = [] {
        Fuzzing::SilenceLogs();
        // Static, so that the file system is still alive after this lambda has returned.
        static const Veltor::Testing::MemoryFileSystem files{
            {"debug.ftl", "notification-debug-command = { $player } used { $command }\n"
                          "notification-debug-cash-command = { $player } used { $command } ({ $amount })\n"
                          "notification-debug-startup-grant = { $player } has everything\n"}};
        const std::vector<std::string> manifest = {"debug.ftl"};
        Localization::Shared().Initialize("en", manifest, files);
        // Built before the baseline count below is taken, so whatever names this set registers are
        // already part of it.
        DamageKindSet known{"Fire", "Crush"}; // the rules' kinds
        (void)known;
        return true;
    }();
    (void)ready;
    // The log is shared between inputs, so each run empties it first; otherwise messages would
    // pile up over the whole fuzzing session.
    NotificationLog::Reset();
    // All 64 bits are set, so this asks for the name behind every possible kind. The count is the
    // baseline that must still hold after each command.
    const std::size_t registered = DamageKindSet::GetNames(~0ULL).size();
    Fuzzing::ByteReader input{data, size};

    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> all;
    for (const char* name : {"a", "b"}) {
        ParticipantSetup setup;
        setup.InternalName = name;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    // Raw pointers are taken before the vector is moved away. Moving the unique_ptrs leaves the
    // participants at the same addresses.
    ParticipantObject* a = all[0].get();
    ParticipantObject* b = all[1].get();
    world.SetParticipants(std::move(all), a);
    ResourceAccountConfig accountConfig;
    DebugPrivilegeComponentConfig debugConfig;
    // This entity has to exist before the parts below are made, because the account's constructor
    // dereferences it.
    b->BuildParticipantEntity({});
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<DebugPrivilegeComponent>(&debugConfig));
    parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *b->ParticipantEntity()));
    a->BuildParticipantEntity(std::move(parts));
    SimEntity& own = *a->ParticipantEntity();
    DebugPrivilegeComponent& debug = own.Get<DebugPrivilegeComponent>();
    debug.SetEnabled(true);
    ResourceAccount& account = own.Get<ResourceAccount>();

    for (int step = 0; step < 64 && input.More(); ++step) {
        // One byte makes two choices. For 0x83 (131), 131 % 18 is 5, which picks
        // TogglePrivilege5Command, and the set top bit aims the command at the other participant's
        // entity.
        const uint8_t op = input.Byte();
        const std::string_view name = Names[op % Names.size()];
        // The other participant's own entity may be killed or removed.
        CommandTarget target =
            (op & 0x80) != 0 ? CommandTarget::Entity(b->ParticipantEntity()->shared_from_this()) : CommandTarget();
        CommandRecord record =
            CommandRecord::CreateWithTarget(std::string(name), own.shared_from_this(), target, false);
        // The signed value is reinterpreted as unsigned, so the full 32-bit range is reached: -1
        // arrives as 4294967295.
        record.SetExtraData(static_cast<uint32_t>(input.Int32()));
        // Gives 0 to 31 characters, or fewer when the input runs out first.
        const std::size_t length = input.Byte() % 32;
        std::string text;
        for (std::size_t i = 0; i < length && input.More(); ++i) text.push_back(static_cast<char>(input.Byte()));
        record.SetTargetText(text);
        const std::size_t lines = NotificationLog::Messages().size();
        try {
            debug.OnCommand(own, record);
        } catch (const Error& error) {
            // The list of accepted kinds is empty, so an Error of any kind coming out of a command
            // counts as a fault.
            Fuzzing::Expect<Fuzzing::ErrorKinds<>>(error);
        }
        // The component's own test decides what counts as recognised, so the expected line count
        // follows it and not the position in Names.
        const bool recognised = DebugPrivilegeComponent::IsDebugCommand(name);
        Fuzzing::Check(NotificationLog::Messages().size() == lines + (recognised ? 1u : 0u));
        // The target text is arbitrary, so this catches a command that registers unknown kind
        // names while reading them.
        Fuzzing::Check(DamageKindSet::GetNames(~0ULL).size() == registered);
        Fuzzing::Check(account.Cash() >= 0 && account.Resources() >= 0);
    }
    // Called explicitly while the two configurations are alive. They are declared after the world,
    // so they are destroyed before its destructor runs.
    world.Dispose();
    return 0;
}
