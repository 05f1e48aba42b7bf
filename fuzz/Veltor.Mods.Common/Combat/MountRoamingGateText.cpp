// Arbitrary bytes as data-tree text of a rotating mount, idle roaming and an
// acceptance gate: each top-level entry named after one of them loads into
// its configuration. Loading may refuse the text with the data-tree errors,
// and the rules-loaded checks with a ContentError. An entity of the accepted
// configurations on a small map then runs 1 000 idle ticks, turning its
// mount towards aims the input chooses and asking its gate, with no error.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Markers/AcceptanceGate.h"
#include "Veltor.Mods.Common/Movement/Ground/DelayedRegistration.h"

#include "FuzzSupport.h"
#include "NamedConfigs.h"
#include "TestSupport/Worlds/DescriptorMapContent.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

// Loads three configurations from one text, checks them against an empty rule set and drives the
// entity built from them through a fixed number of rounds. The input serves twice: first as the
// text, then from its first byte again as a list of operations. Stand gives the entity a fixed
// place and an orientation that operations can change. An operation acts before the component
// ticks of its round, so those ticks already meet the new state.
class Stand final : public Object, public PositionSource, public OrientationSource {
public:
    // Agrees with CenterPosition() for cells 1024 wide: 3 * 1024 + 512 = 3584.
    PackedCell Location() const override { return PackedCell(3, 3, 0); }
    Int3Position CenterPosition() const override { return Int3Position(3584, 3584, 0); }
    IntRotation Orientation() const override { return Rotation; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Stand>("MountFuzzStand").Interface<PositionSource>().Interface<OrientationSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Written from the tick loop through Get<Stand>(); the next Orientation() call returns the new
    // value.
    IntRotation Rotation = IntRotation::Zero;
};

// Built on the first call and shared by later inputs, so nothing may depend on one input's text.
std::shared_ptr<const RuleSet> Rules() {
    static const std::shared_ptr<const RuleSet> rules = [] {
        auto none = std::make_shared<const RuleSet::Table>();
        return RuleSet::Create(std::make_shared<RuleSet::DescriptorTable>(), none, none, none, none, nullptr,
                               std::make_shared<const RuleSet::RawTable>(), std::make_shared<RuleSet::WeaponTable>());
    }();
    return rules;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RotatingMountConfig mount;
    DelayedRegistrationConfig roaming;
    AcceptanceGateConfig gate;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        Fuzzing::LoadNamedConfigs(text,
                                  {{"RotatingMount", &mount}, {"IdleRoaming", &roaming}, {"AcceptanceGate", &gate}});
        const RuleSetHookOwner owner{"fuzz", nullptr, nullptr};
        // All three are checked even if the text names none of them, because the entity gets all
        // three, with defaults where nothing was loaded.
        for (ConditionalComponentConfig* c :
             std::initializer_list<ConditionalComponentConfig*>{&mount, &roaming, &gate})
            c->RuleSetLoaded(*Rules(), owner);
    });
    if (!loaded) return 0;

    // The world entity's kind is the one descriptor the world needs.
    ReadOnlyLookup::Table table;
    table.Set("world", EntityDescriptor::FromConfigs("world", {}));
    // The lookup and the content are named locals declared before the world, so they are destroyed
    // after it.
    ReadOnlyLookup lookup(table);
    ::Veltor::Testing::DescriptorMapContent content(lookup);
    SimulationWorld world(::Veltor::Testing::LoadTestMap(content, 8, 8, "1,1,6,6", {}), nullptr, WorldKind::Match);
    // The mount needs a model frame on the same entity.
    ModelFrameConfig frame;
    frame.FacingCount = 8;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Stand>());
    parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, ""));
    parts.push_back(std::make_unique<RotatingMountComponent>(&mount));
    parts.push_back(std::make_unique<DelayedRegistration>(roaming, world.SharedRandom()));
    parts.push_back(std::make_unique<AcceptanceGate>(&gate));
    std::shared_ptr<SimEntity> unit = world.CreateEntityInWorld("unit", std::move(parts));
    // The parts list was moved into the entity, so from here its components are reached through
    // Get.
    RotatingMountComponent& turret = unit->Get<RotatingMountComponent>();
    DelayedRegistration& roamer = unit->Get<DelayedRegistration>();
    const AcceptanceGate& acceptance = unit->Get<AcceptanceGate>();

    Fuzzing::ByteReader input{data, size};
    for (int32_t tick = 0; tick < 1000; ++tick) {
        const uint8_t op = input.Byte();
        if ((op & 15) == 1) roamer.BecameIdle(*unit);
        // The products are computed as int and do not wrap at 8 bits: 'R' (0x52, low bits 2) gives
        // the angles 82, 246 and 574.
        if ((op & 15) == 2)
            unit->Get<Stand>().Rotation = IntRotation(TurnAngle(op), TurnAngle(op * 3), TurnAngle(op * 7));
        // The high four bits carry the value, 0 to 15: byte 0x73 sets 7.
        if ((op & 15) == 3) turret.SetFacingSteps(op >> 4);
        if ((op & 15) == 4)
            turret.FaceTarget(*unit, CommandTarget::Position(Int3Position(input.Int32(), input.Int32(), 0)));
        // The two components are ticked by hand; world.Tick() is not called in this loop.
        roamer.IdleTick(*unit);
        turret.Tick(*unit);
        turret.WorldOrientation();
        turret.WorldOffsetFor(*unit);
        // Whatever the text configured, the gate must accept its own unit exactly while it is
        // enabled.
        Fuzzing::Check(acceptance.Accepts(*unit, *unit) == !acceptance.IsDisabled());
    }
    return 0;
}
