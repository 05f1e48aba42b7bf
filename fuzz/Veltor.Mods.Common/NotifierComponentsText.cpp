// Arbitrary bytes as data-tree text of the notifier and sound components:
// "Ambient", "Alert", "Announcer", "KillNotice", "CaptureNotice",
// "AppearanceNotice", "DelayedSound", "DamageSound" and "DamageStateSounds"
// entries load into their configurations, or the text is refused with the
// data-tree errors (the marker components' own texts are
// MarkerComponentsText's). An entity with these components (the ambient
// sound when it passed its checks) takes the rule set's loaded step, which
// may refuse with ContentError, then lives 100 ticks of damage, kills,
// captures, entries, discoveries and flag changes that the input's bytes
// choose. Nothing else may raise.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Capture/CaptureListener.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/AmbientSoundEmitterConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageSoundConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageStateSoundsConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DelayedSoundConfig.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Notifiers/AppearanceNotifierConfig.h"
#include "Veltor.Mods.Common/Notifiers/CaptureNotifierConfig.h"
#include "Veltor.Mods.Common/Notifiers/DiscoveryAlertConfig.h"
#include "Veltor.Mods.Common/Notifiers/EventAnnouncerConfig.h"
#include "Veltor.Mods.Common/Notifiers/KillNotifierConfig.h"
#include "Veltor.Mods.Common/Participants/DiscoveryObserver.h"

#include "FixtureParts.h"
#include "FuzzSupport.h"
#include "TwoSides.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace Veltor;
using namespace Veltor::Common;

namespace {

// Gives the entity a place, as every entity of a real rule set has one.
class NotifierFuzzPlaceConfig final : public ComponentConfig {
public:
    // The init context is ignored, so the unit stands at (2560, 2560, 0) whatever the input says.
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        return std::make_unique<Fuzzing::StandingPart>(Int3Position(2560, 2560, 0));
    }
    static const TypeInfo& StaticType() {
        // The description is built on the first call and the same one is returned afterwards, so
        // StaticType and Type agree on one object.
        static const TypeInfo& info =
            TypeInfo::Describe<NotifierFuzzPlaceConfig>("NotifierFuzzPlaceConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Six states, picked below by a remainder of 6; a change of their number has to be matched there.
const DamageState MarkerFuzzStates[] = {DamageState::Intact,   DamageState::Scratched, DamageState::Damaged,
                                        DamageState::Battered, DamageState::Crippled,  DamageState::Wrecked};
// Four names, so that the two low bits of a byte index them without a range check.
const char* const MarkerFuzzFlags[] = {"a", "b", "c", "off"};

// The notifier and sound components' run (see the top of the file).
void RunNotifiersAndSounds(const uint8_t* data, size_t size,
                           const std::vector<std::shared_ptr<ComponentConfig>>& parts) {
    auto table = std::make_shared<RuleSet::DescriptorTable>();
    // The place comes first and the loaded configurations follow, all under the one descriptor
    // "unit".
    std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<NotifierFuzzPlaceConfig>()};
    configs.insert(configs.end(), parts.begin(), parts.end());
    table->Add("unit", EntityDescriptor::FromConfigs("unit", configs));
    // Only whether the loaded step raises matters here, so the created rule set is dropped. A
    // ContentError makes the result false and ends the run before any world exists.
    const bool ruled = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        auto none = std::make_shared<const RuleSet::Table>();
        (void)RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    });
    if (!ruled) return;

    // The descriptors that just passed the loaded step are the ones the world uses. The world is
    // given the address of this lookup, so the lookup is declared first and destroyed after it.
    ReadOnlyLookup lookup(*table);
    SimulationWorld world;
    world.UseEntityDescriptors(&lookup);
    const auto sides = Fuzzing::SetTwoHostileSides(world);
    ParticipantObject* owners[] = {sides.first, sides.second};
    std::vector<std::unique_ptr<Object>> otherParts;
    Fuzzing::AddStandingParts(otherParts, 1, 1);
    std::shared_ptr<SimEntity> other = world.CreateEntityInWorld("other", std::move(otherParts));
    other->SetOwner(sides.second);
    TypeIndexedSet inits;
    // This entity is asked for by name with no parts given, so the descriptors must already be set
    // on the world. The other entity above brings its own parts instead.
    std::shared_ptr<SimEntity> unit = world.CreateEntityInWorld("unit", inits);
    unit->SetOwner(sides.first);
    // Gathered once for the whole run, so the pointers count on the unit keeping its components.
    // The shared pointer above keeps the unit alive even while op 3 has it out of the world.
    std::vector<TickingComponent*> ticking;
    for (TickingComponent& t : unit->All<TickingComponent>()) ticking.push_back(&t);

    // Reading starts again at byte 0, so the same bytes that were parsed as text also choose the
    // events.
    Fuzzing::ByteReader input{data, size};
    std::vector<int32_t> held;
    for (int tick = 0; tick < 100; ++tick) {
        // The low three bits of op choose the event, bits 3 and 4 the attacker, and bit 5 a
        // variation of captures and discoveries. For op 0x2C that is event 4, a discovery, with
        // its flag true.
        const uint8_t op = input.Byte();
        const uint8_t arg = input.Byte();
        DamageEvent event;
        // This third byte is read whatever the event, so tick n starts at byte 3n. It is taken as
        // signed: 0xF6 becomes -10, which lets negative damage reach the listeners too.
        event.Damage = DamageRecord(DamageKindSet(arg), static_cast<int8_t>(input.Byte()));
        // Bit 3 wins over bit 4, so the attacker is the other entity, the unit itself, or null
        // when both are clear.
        event.Attacker = (op & 8) != 0 ? other.get() : (op & 16) != 0 ? unit.get() : nullptr;
        // The two states are picked independently and need not form a worsening step: arg 26 gives
        // 26 % 6 = 2, Damaged, before and (26 >> 3) % 6 = 3, Battered, after.
        event.PreviousState = MarkerFuzzStates[arg % 6];
        event.NewState = MarkerFuzzStates[(arg >> 3) % 6];
        switch (op & 7) {
        // The listeners are called directly with the made-up event, so the states they are told
        // come from the input and not from any health of the unit.
        case 0:
            for (DamageListener& l : unit->All<DamageListener>()) l.OnDamaged(*unit, event);
            break;
        case 1:
            for (DamageDealtListener& l : unit->All<DamageDealtListener>()) l.OnDamageDealt(*unit, *other, event);
            break;
        case 2: {
            // The old owner has to be read before SetOwner replaces it. The new one may be the
            // same participant, and bit 5 passes null as the previous owner instead.
            ParticipantObject* before = unit->Owner();
            ParticipantObject* after = owners[arg & 1];
            unit->SetOwner(after);
            for (CaptureListener& l : unit->All<CaptureListener>())
                l.OnCaptured(*unit, *other, (op & 32) != 0 ? nullptr : before, after, {});
            break;
        }
        case 3:
            // Leaving and entering happen within one tick, so the unit is back in the world before
            // its components tick.
            world.RemoveEntity(*unit);
            world.AddEntity(*unit);
            break;
        case 4:
            for (DiscoveryObserver& l : unit->All<DiscoveryObserver>())
                l.OnDiscovered(*unit, *owners[arg & 1], (op & 32) != 0);
            break;
        // The same flag may be granted several times; each grant's token is kept so that op 6 can
        // give it back.
        case 5: held.push_back(unit->GrantFlag(MarkerFuzzFlags[arg & 3])); break;
        case 6:
            // The newest token goes first, and with none held nothing happens. It is popped even
            // when the unit no longer has it, so that it is not tried again.
            if (!held.empty()) {
                if (unit->HasFlagToken(held.back())) unit->RevokeFlag(held.back());
                held.pop_back();
            }
            break;
        default: break;
        }
        // Set after the event, so the listeners of tick 5 still run under frame number 4, while
        // the ticks below see 5.
        world.SetFrameNumber(tick);
        for (TickingComponent* t : ticking) t->Tick(*unit);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    AmbientSoundEmitterConfig ambient;
    // Keeps the sound list from being empty when the text has no "Ambient" entry.
    ambient.Sounds = {"hum"};
    DiscoveryAlertConfig alert;
    auto announcer = std::make_shared<EventAnnouncerConfig>();
    auto kills = std::make_shared<KillNotifierConfig>();
    auto captures = std::make_shared<CaptureNotifierConfig>();
    auto appearances = std::make_shared<AppearanceNotifierConfig>();
    auto delayed = std::make_shared<DelayedSoundConfig>();
    auto damage = std::make_shared<DamageSoundConfig>();
    auto states = std::make_shared<DamageStateSoundsConfig>();
    // One refused entry ends the whole input, even when earlier entries loaded.
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            // Entries with other keys are passed over, and a repeated key loads into the same
            // configuration again.
            if (key == "Ambient") TypedObjectLoader::LoadFieldsFromTextNode(ambient, entry.Node());
            if (key == "Alert") TypedObjectLoader::LoadFieldsFromTextNode(alert, entry.Node());
            if (key == "Announcer") TypedObjectLoader::LoadFieldsFromTextNode(*announcer, entry.Node());
            if (key == "KillNotice") TypedObjectLoader::LoadFieldsFromTextNode(*kills, entry.Node());
            if (key == "CaptureNotice") TypedObjectLoader::LoadFieldsFromTextNode(*captures, entry.Node());
            if (key == "AppearanceNotice") TypedObjectLoader::LoadFieldsFromTextNode(*appearances, entry.Node());
            if (key == "DelayedSound") TypedObjectLoader::LoadFieldsFromTextNode(*delayed, entry.Node());
            if (key == "DamageSound") TypedObjectLoader::LoadFieldsFromTextNode(*damage, entry.Node());
            if (key == "DamageStateSounds") TypedObjectLoader::LoadFieldsFromTextNode(*states, entry.Node());
        }
    });
    if (!loaded) return 0;
    // A failed check only leaves the ambient sound out; the other components still run.
    const bool ambientValid = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] { ambient.Validate(); });

    // Configurations without an entry in the text take part with their defaults.
    std::vector<std::shared_ptr<ComponentConfig>> parts{
        announcer, kills,  captures, appearances,
        delayed,   damage, states,   std::make_shared<DiscoveryAlertConfig>(alert)};
    if (ambientValid) parts.push_back(std::make_shared<AmbientSoundEmitterConfig>(ambient));
    RunNotifiersAndSounds(data, size, parts);
    return 0;
}
