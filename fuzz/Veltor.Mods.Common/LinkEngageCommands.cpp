// Arbitrary bytes as the commands of peers to a flying link carrier and to
// an engaging unit: three bytes a command (its name, its target, and its
// subject with the queued and force bits), one command a tick for 200
// ticks. Names are pick-up, carry-to, drop-here, engage and none; targets
// are those of the attack fuzzers plus a crate to pick up. Nothing may leave
// the dispatch or the ticks, and two runs of the same bytes must end in the
// same state.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Engagement/EngageRule.h"
#include "Veltor.Mods.Common/Engagement/EngageRuleConfig.h"
#include "Veltor.Mods.Common/Engagement/EngageableTypeProvider.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntity.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntityConfig.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"

#include "AttackTargets.h"
#include "FuzzSupport.h"
#include "Veltor.Mods.Common/Combat/AttackWorld.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;
using namespace Veltor::Common::Testing;

// The table's order is part of the input format: 7 % 5 = 2 gives drop-here, and 4 gives the empty
// name.
std::string NameOf(uint8_t code) {
    static const std::string_view names[] = {LinkToEntity::PickUpCommand, LinkToEntity::CarryToCommand,
                                             LinkToEntity::DropHereCommand, EngageRule::EngageCommand, ""};
    return std::string(names[code % 5]);
}

// One complete world with its carrier, engager and crate. The constructor fills the configs before
// it registers the kinds that use them, and it ends with one tick, so commands meet a world that
// has already run. The carrier's factories capture this, so an object must stay where it was
// built.
struct Links {
    Links() {
        air.CruiseHeight = 512;
        air.Speed = 200;
        frame.FacingCount = 32;
        link = std::make_shared<LinkToEntityConfig>();
        link->LinkedFlag = "carrying";
        link->AllowForcedDeliver = true;
        reactor = std::make_shared<RelationEventReactorConfig>();
        reactor->EngagingFlag = "engaging";
        reactor->EngagedFlag = "engaged";
        rule = std::make_shared<EngageRuleConfig>();
        rule->Types = EngageTypeSet{"building"};
        rule->RequiredRepeats = 3;
        rule->HealthThreshold = 50;
        provider = std::make_shared<EngageableTypeProviderConfig>();
        provider->Types = EngageTypeSet{"building"};
        staged = std::make_shared<StagedFlagComponentConfig>();

        w.AddDescriptor("carrier",
                        {Made([this] {
                             AirMoverStart start;
                             // 3 * 1024 + 512 = 3584 on both ground axes, and the height of 512
                             // equals CruiseHeight, so the carrier begins at its cruise height.
                             start.Position = Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 512);
                             return std::make_unique<AirMover>(air, start);
                         }),
                         Made([this] { return std::make_unique<ModelFrameView>(frame, nullptr, ""); }), link});
        AddArmedKind(w, "engager", Int3Position(2048, 2048, 0), {reactor, rule, provider}, 300);
        AddArmedKind(w, "target", Int3Position(4096, 3072, 0), {reactor, provider, staged}, 300);
        w.Start();
        // The order matters: Run picks a subject by index, and State reads the link from index 0
        // and the reactor from index 1.
        subjects = {w.Described("carrier", w.viewer), w.Described("engager", w.viewer)};
        crate = w.Described("target", w.viewer);
        targets.Prepare(w, "target");
        w.World().Tick();
    }

    CommandTarget TargetOf(uint8_t code, SimEntity& subject) {
        // Codes ending in the digit 9 (9, 19, up to 249) name the crate and never reach the shared
        // targets.
        if (code % 10 == 9) return CommandTarget::Entity(crate->shared_from_this());
        return targets.Of(code, subject);
    }

    // At most 600 bytes are used, and one or two left over at the end are ignored. The ticks go on
    // once the input runs out, so earlier commands can play out: 8 bytes give two commands, then
    // 198 ticks without one.
    void Run(const uint8_t* data, std::size_t size) {
        std::size_t at = 0;
        for (int tick = 0; tick < 200; ++tick) {
            if (at + 3 <= size) {
                // Bit 0 chooses the subject and bit 64 becomes the command's last argument: 65
                // addresses the engager with that argument true.
                const uint8_t flags = data[at + 2];
                SimEntity& subject = *subjects[flags % 2];
                if (!subject.Disposed())
                    subject.DeliverCommand(CommandRecord::CreateWithTarget(NameOf(data[at]), subject.shared_from_this(),
                                                                           TargetOf(data[at + 1], subject),
                                                                           (flags & 64) != 0));
                // The bytes are consumed even when the subject is disposed and gets nothing, so
                // the following commands keep their tick and their alignment.
                at += 3;
            }
            w.World().Tick();
        }
    }

    // The world's hash comes first, then 0 for an idle, 1 for a busy and 2 for a disposed subject.
    // A disposed subject's component is not read, so the list shrinks from five values to four
    // when one is gone; the 2 before it tells which.
    std::vector<int64_t> State() const {
        std::vector<int64_t> state{w.owned->SyncHash()};
        for (SimEntity* subject : subjects) state.push_back(subject->Disposed() ? 2 : subject->IsIdle() ? 0 : 1);
        if (!subjects[0]->Disposed()) state.push_back(subjects[0]->Get<LinkToEntity>().State());
        if (!subjects[1]->Disposed()) state.push_back(subjects[1]->Get<RelationEventReactor>().RepeatCount());
        return state;
    }

    AirMoverConfig air;
    ModelFrameConfig frame;
    std::shared_ptr<LinkToEntityConfig> link;
    std::shared_ptr<RelationEventReactorConfig> reactor;
    std::shared_ptr<EngageRuleConfig> rule;
    std::shared_ptr<EngageableTypeProviderConfig> provider;
    std::shared_ptr<StagedFlagComponentConfig> staged;
    // Declared after the configs and before the subjects: members go in reverse order, so the
    // configs that the factories reach through this outlive the world.
    RulesWorld w;
    std::vector<SimEntity*> subjects;
    SimEntity* crate = nullptr;
    Fuzzing::AttackTargets targets;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    // Holds plain numbers, so the result survives the block that destroys the first world before
    // the second is built.
    std::vector<int64_t> first;
    {
        Links run;
        run.Run(data, size);
        first = run.State();
    }
    Links again;
    again.Run(data, size);
    // Compares length and every value, so state carried over from the first run, or a result that
    // hangs on addresses or time, shows up here if it reaches the hash or the subjects' values.
    Veltor::Fuzzing::Check(again.State() == first);
    return 0;
}
