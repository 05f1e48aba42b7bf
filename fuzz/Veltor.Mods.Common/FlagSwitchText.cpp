// Arbitrary bytes as data-tree text of the flag components that react to
// commands, notices and other entities: each top-level entry named after one
// of them loads into its configuration, or loading refuses the text with the
// data-tree errors. Two units (the second a member, interaction party and
// spread receiver of the first, both with granters of the loaded flags) then
// take toggle commands, notices, member changes, interactions, state
// changes and ticks chosen by the input's bytes; nothing may raise there,
// and no flag's level goes below 0.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Flags/CommandFlagToggle.h"
#include "Veltor.Mods.Common/Flags/ConditionFlags.h"
#include "Veltor.Mods.Common/Flags/CreationFlags.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/FlagToggle.h"
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"
#include "Veltor.Mods.Common/Flags/OtherPartyFlags.h"
#include "Veltor.Mods.Common/Flags/ProximityFlagGranter.h"
#include "Veltor.Mods.Common/Flags/RandomFlagSpread.h"
#include "Veltor.Mods.Common/Flags/SourceEventFlag.h"
#include "Veltor.Mods.Common/Flags/TerrainTypeFlag.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerFlags.h"

#include "FuzzSupport.h"
#include "NamedConfigs.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

// Adds the component to the parts and keeps a pointer to it for the run.
template <class T, class Config>
T* Keep(std::vector<std::unique_ptr<Object>>& parts, Config& config) {
    // The configuration is handed on as an lvalue, so this fits components built from one
    // configuration reference. Those that take a pointer or a second argument are added by hand.
    // The raw pointer is read before the move, which would leave the local owner null.
    auto component = std::make_unique<T>(config);
    T* kept = component.get();
    parts.push_back(std::move(component));
    return kept;
}

// The state the state-mask flag watches; the input sets it.
class FuzzState final : public Object, public IntStateSource {
public:
    int32_t State = 0;
    int32_t CurrentState() const override { return State; }
    static const TypeInfo& StaticType() {
        // The description lists the interface as well as the class, so the type information shows
        // that this object is an IntStateSource.
        static const TypeInfo& info = TypeInfo::Describe<FuzzState>("FuzzFlagState").Interface<IntStateSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Where a unit stands; the input moves it.
class FuzzSpot final : public Object, public PositionSource {
public:
    Int3Position At;
    // A cell is 1024 units wide, so the shift turns a position into its cell: X = 6400 gives cell
    // 6.
    PackedCell Location() const override { return PackedCell(At.X >> 10, At.Y >> 10, 0); }
    Int3Position CenterPosition() const override { return At; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FuzzSpot>("FuzzFlagSpot").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace

// One pass loads the text, builds two entities from the accepted configurations and then replays
// the same bytes as steps. The first unit carries the flag components; the second carries only a
// spot, an external granter and a spread receiver, and serves as the other party in the calls.
// Configurations are declared first so that they outlive the components that refer to them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CommandFlagToggleConfig toggle;
    EnabledFlagConfig enabled;
    StateMaskFlagConfig stateMask;
    NotificationPairFlagConfig pair;
    ExternalGrantRelayConfig relay;
    FlagOnOtherPartyConfig otherParty;
    FlagRelayToMembersConfig members;
    RandomFlagSpreadConfig spread;
    ProximityFlagGranterConfig aura;
    SourceEventFlagConfig sourceEvent;
    ExternalFlagGranterConfig granter;
    InitValueFlagConfig initValue;
    MapTerrainSetFlagConfig terrainSet;
    TerrainTypeFlagConfig terrainType;
    LayerOneFlagConfig layerOne;
    SubsurfaceLayerFlagConfig subsurface;
    FlagToggleConfig keyed;
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        Fuzzing::LoadNamedConfigs(text, {{"CommandFlagToggle", &toggle},
                                         {"EnabledFlag", &enabled},
                                         {"StateMaskFlag", &stateMask},
                                         {"NotificationPairFlag", &pair},
                                         {"ExternalGrantRelay", &relay},
                                         {"FlagOnOtherParty", &otherParty},
                                         {"FlagRelayToMembers", &members},
                                         {"RandomFlagSpread", &spread},
                                         {"ProximityFlagGranter", &aura},
                                         {"SourceEventFlag", &sourceEvent},
                                         {"ExternalFlagGranter", &granter},
                                         {"InitValueFlag", &initValue},
                                         {"MapTerrainSetFlag", &terrainSet},
                                         {"TerrainTypeFlag", &terrainType},
                                         {"LayerOneFlag", &layerOne},
                                         {"SubsurfaceLayerFlag", &subsurface},
                                         {"FlagToggle", &keyed}});
        // No descriptor carries a depth here: the check always refuses.
        Fuzzing::Check(!Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] { subsurface.CheckRules(nullptr, "fuzz"); }));
    });
    if (!loaded) return 0;
    // The toggle configuration has its own call for its conditions, so it stays out of the list
    // below. Both come after loading, since they work on the loaded text, and before any component
    // is built.
    toggle.EvaluateDefaultConditions();
    for (ConditionalComponentConfig* c : std::initializer_list<ConditionalComponentConfig*>{
             &enabled, &stateMask, &otherParty, &members, &spread, &aura, &layerOne})
        c->EvaluateDefaultCondition();

    SimulationWorld world;
    std::vector<std::unique_ptr<ParticipantObject>> all;
    for (uint64_t mask : {1ULL, 2ULL}) {
        ParticipantSetup setup;
        setup.OwnMask = mask;
        all.push_back(std::make_unique<ParticipantObject>(world, setup));
    }
    // Pointers are collected before the vector is moved away; the participants themselves stay
    // where they are in memory.
    std::vector<ParticipantObject*> owners{all[0].get(), all[1].get()};
    world.SetParticipants(std::move(all), owners[0]);

    auto state = std::make_unique<FuzzState>();
    // The steps write to the state and the spot directly, so pointers to both are kept before
    // their owners move into the parts.
    FuzzState* stateSource = state.get();
    auto spot = std::make_unique<FuzzSpot>();
    FuzzSpot* place = spot.get();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(spot));
    parts.push_back(std::move(state));
    parts.push_back(std::make_unique<RandomFlagSpread>(spread));
    parts.push_back(std::make_unique<CommandFlagToggle>(toggle));
    parts.push_back(std::make_unique<EnabledFlag>(enabled));
    StateMaskFlag* maskFlag = Keep<StateMaskFlag>(parts, stateMask);
    NotificationPairFlag* pairFlag = Keep<NotificationPairFlag>(parts, pair);
    ExternalGrantRelay* relayFlag = Keep<ExternalGrantRelay>(parts, relay);
    FlagOnOtherParty* partyFlag = Keep<FlagOnOtherParty>(parts, otherParty);
    FlagRelayToMembers* memberFlag = Keep<FlagRelayToMembers>(parts, members);
    SourceEventFlag* sourceFlag = Keep<SourceEventFlag>(parts, sourceEvent);
    ProximityFlagGranter* auraFlag = Keep<ProximityFlagGranter>(parts, aura);
    // Both units are built with the address of this one configuration, so they can be granted the
    // same external flags.
    parts.push_back(std::make_unique<ExternalFlagGranter>(&granter));
    // The initial value is 0, 1 or 2. A text that starts with "I" (73) gives 73 % 3 = 1. The size
    // test keeps an empty input from reading data[0].
    parts.push_back(std::make_unique<InitValueFlag>(initValue, size > 0 ? data[0] % 3 : 0));
    parts.push_back(std::make_unique<MapTerrainSetFlag>(terrainSet));
    parts.push_back(std::make_unique<TerrainTypeFlag>(terrainType, std::vector<std::string>{}));
    parts.push_back(std::make_unique<FlagToggle>(keyed));
    LayerOneFlag* layerFlag = Keep<LayerOneFlag>(parts, layerOne);
    std::shared_ptr<SimEntity> unit = world.CreateEntityInWorld("unit", std::move(parts));

    std::vector<std::unique_ptr<Object>> otherParts;
    // This spot is never moved: only the first unit's place is kept for the steps, so the second
    // unit stays at the default position.
    otherParts.push_back(std::make_unique<FuzzSpot>());
    otherParts.push_back(std::make_unique<ExternalFlagGranter>(&granter));
    otherParts.push_back(std::make_unique<FlagSpreadReceiver>());
    std::shared_ptr<SimEntity> other = world.CreateEntityInWorld("unit", std::move(otherParts));

    // Reading starts again at the first byte, so the text that named the components also decides
    // what happens to them.
    Fuzzing::ByteReader input{data, size};
    for (int step = 0; step < 64 && input.More(); ++step) {
        const uint8_t op = input.Byte();
        // Bit 4 picks the variant and the low four bits pick the step: op 19 gives 19 & 15 = 3
        // with the bit set, so the pair opens, while op 3 closes it.
        const bool high = (op & 16) != 0;
        switch (op & 15) {
        // The command carries the name loaded from the text, so it matches whatever name the
        // toggle was configured with, and the high bit is passed along with it.
        case 0: unit->DeliverCommand(CommandRecord::CreateBasic(toggle.CommandName, unit, high)); break;
        // Flags "a" and "b" are granted straight to the unit, so conditions in the text that use
        // these names can change during the run. The returned value is dropped, so no step takes
        // such a grant back.
        case 1: static_cast<void>(unit->GrantFlag(high ? "a" : "b")); break;
        case 2:
            // The source is given its new value before the notice goes out, so a component that
            // reads the source during the call sees the same number as the argument.
            stateSource->State = input.Byte();
            maskFlag->OnStateChanged(*unit, stateSource->State);
            break;
        // Nothing forces opening and closing to alternate. A close may come first and an open may
        // repeat, and the level check below must hold in either case. The same goes for the
        // member, source event and aura steps.
        case 3: high ? pairFlag->OnPairOpened(*unit) : pairFlag->OnPairClosed(*unit); break;
        case 4:
            high ? relayFlag->OnFirstGrantNotice(*unit, *other) : relayFlag->OnSecondGrantNotice(*unit, *other);
            break;
        case 5: partyFlag->OnInteraction(*unit, *other); break;
        // The second unit is only announced as a member; the call itself is the whole event.
        case 6: high ? memberFlag->OnMemberAdded(*unit, *other) : memberFlag->OnMemberRemoved(*unit, *other); break;
        case 7: high ? sourceFlag->OnSourceEventStarted(*unit, "gun") : sourceFlag->OnSourceEventStopped(*unit); break;
        case 8: high ? auraFlag->OnEnter(*other) : auraFlag->OnExit(*other); break;
        // Only the second unit changes hands, so the two units may share an owner or have
        // different ones when later steps run.
        case 9: other->ChangeOwner(owners[input.Byte() % 2]); break;
        // The position reaches 255 * 64 = 16320, which is cell 15. The move is silent: no
        // component is told, so a new place is seen only when a component next reads the spot.
        case 10: place->At = Int3Position(input.Byte() * 64, input.Byte() * 64, 0); break;
        case 11: high ? auraFlag->Recheck(*other) : auraFlag->OnEntityAppeared(*unit, 0, *other); break;
        // The old cell's last value comes from a fresh byte (0 to 2) and the new one's from the
        // top two bits of op (0 to 3). Op 140 is step 12 with a new value of 2. The two may be
        // equal, which gives a change that changes nothing.
        case 12: layerFlag->LayerChanged(*unit, PackedCell(1, 1, input.Byte() % 3), PackedCell(1, 1, op >> 6)); break;
        // Values 13, 14 and 15 all land here, so ticks come up more often than any other single
        // step. The first unit's components tick before the second's.
        default:
            for (TickingComponent& ticking : unit->All<TickingComponent>()) ticking.Tick(*unit);
            for (TickingComponent& ticking : other->All<TickingComponent>()) ticking.Tick(*other);
            break;
        }
        // Both units are checked, because steps on the first unit's components may grant flags to
        // the second or take them back.
        for (const SimEntity* e : {unit.get(), other.get()})
            for (const auto& [name, level] : e->FlagLevels()) Fuzzing::Check(level >= 0);
    }
    return 0;
}
