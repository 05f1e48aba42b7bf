// Arbitrary bytes as data-tree text of the components that decide who sees
// and hears of an entity: "Concealment", "BitFlag", "HiddenUnlessExplored",
// "HiddenUnlessVisible", "RelationSource", "AttackNotifier",
// "DamageNotifier", "MapMarker", "DelayedNotice", "MapSource", "RangeSource",
// "DestructionPulse" and "FiringPulse" entries load into their
// configurations, or the text is refused with the data-tree errors. Then an
// entity made of the concealment and notice components hears ticks,
// revealing events, holds, hits, heals and commands chosen by the input's
// bytes. Nothing may raise, and after every tick the concealed state is the
// active state.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Notifiers/AttackNotifier.h"
#include "Veltor.Mods.Common/Visibility/FrozenImageKeeperConfig.h"
#include "Veltor.Mods.Common/Visibility/Concealment.h"
#include "Veltor.Mods.Common/Notifiers/DamageNotifier.h"
#include "Veltor.Mods.Common/Notifiers/DelayedCommandNotice.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessVisibleConfig.h"
#include "Veltor.Mods.Common/Notifiers/MapMarker.h"
#include "Veltor.Mods.Common/Visibility/DestructionSightPulseComponentConfig.h"
#include "Veltor.Mods.Common/Visibility/FiringSightPulseComponentConfig.h"
#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponentConfig.h"
#include "Veltor.Mods.Common/Visibility/RangeVisibilitySourceComponentConfig.h"
#include "Veltor.Mods.Common/Visibility/RelationVisibilitySourceConfig.h"

#include "FixtureParts.h"
#include "FuzzSupport.h"
#include "TwoSides.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

} // namespace

// The same bytes are used twice: first as data-tree text that fills thirteen configurations, then,
// read again from the first byte, as a list of steps that drive components built from five of
// them. The other eight configurations are only loaded. Text that is refused ends the run early,
// so the steps are always made of bytes that also parsed. The components are called directly, and
// a fault shows as an error that leaves the function or as a failed check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Each configuration starts at its defaults and keeps them when the text has no entry for it,
    // so even a text that names none of the keys goes on to the steps.
    ConcealmentConfig conceal;
    FrozenImageKeeperConfig bits;
    HiddenUnlessExploredConfig explored;
    HiddenUnlessVisibleConfig visible;
    RelationVisibilitySourceConfig relation;
    AttackNotifierConfig attack;
    DamageNotifierConfig damage;
    MapMarkerConfig marker;
    DelayedCommandNoticeConfig notice;
    MapVisibilitySourceComponentConfig mapSource;
    RangeVisibilitySourceComponentConfig rangeSource;
    DestructionSightPulseComponentConfig destructionPulse;
    FiringSightPulseComponentConfig firingPulse;
    // Parsing and loading share one attempt: the first refusal stops the entries after it, and the
    // half-filled configurations are dropped by the return below.
    const bool loaded = Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            // The keys differ, so an entry loads into one configuration at most and an unknown key
            // is passed over. A repeated key loads again into the same object, on top of what the
            // earlier entry set.
            if (key == "Concealment") TypedObjectLoader::LoadFieldsFromTextNode(conceal, entry.Node());
            if (key == "BitFlag") TypedObjectLoader::LoadFieldsFromTextNode(bits, entry.Node());
            if (key == "HiddenUnlessExplored") TypedObjectLoader::LoadFieldsFromTextNode(explored, entry.Node());
            if (key == "HiddenUnlessVisible") TypedObjectLoader::LoadFieldsFromTextNode(visible, entry.Node());
            if (key == "RelationSource") TypedObjectLoader::LoadFieldsFromTextNode(relation, entry.Node());
            if (key == "AttackNotifier") TypedObjectLoader::LoadFieldsFromTextNode(attack, entry.Node());
            if (key == "DamageNotifier") TypedObjectLoader::LoadFieldsFromTextNode(damage, entry.Node());
            if (key == "MapMarker") TypedObjectLoader::LoadFieldsFromTextNode(marker, entry.Node());
            if (key == "DelayedNotice") TypedObjectLoader::LoadFieldsFromTextNode(notice, entry.Node());
            if (key == "MapSource") TypedObjectLoader::LoadFieldsFromTextNode(mapSource, entry.Node());
            if (key == "RangeSource") TypedObjectLoader::LoadFieldsFromTextNode(rangeSource, entry.Node());
            if (key == "DestructionPulse") TypedObjectLoader::LoadFieldsFromTextNode(destructionPulse, entry.Node());
            if (key == "FiringPulse") TypedObjectLoader::LoadFieldsFromTextNode(firingPulse, entry.Node());
        }
    });
    if (!loaded) return 0;
    // Has to come after loading, which may change the fields, and before the Concealment is built
    // from this configuration.
    conceal.EvaluateDefaultConditions();
    // The world here has no map: no entity stands anywhere to move from.
    conceal.RevealOn &= ~RevealEvents::Moved;
    // The sound names come from the input and could be any text, so the steps run without them.
    conceal.ConcealSound.clear();
    conceal.RevealSound.clear();

    // Declared before the entities, so it is destroyed after the pointers to them are released.
    SimulationWorld world;
    const auto sides = Fuzzing::SetTwoHostileSides(world);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Concealment>(conceal));
    parts.push_back(std::make_unique<AttackNotifier>(attack));
    parts.push_back(std::make_unique<DamageNotifier>(damage));
    parts.push_back(std::make_unique<MapMarker>(marker));
    parts.push_back(std::make_unique<DelayedCommandNotice>(notice));
    Fuzzing::AddStandingParts(parts, 2, 2);
    std::shared_ptr<SimEntity> unit = world.CreateEntityInWorld("unit", std::move(parts));
    unit->ChangeOwner(sides.first);
    std::vector<std::unique_ptr<Object>> otherParts;
    Fuzzing::AddStandingParts(otherParts, 5, 4);
    std::shared_ptr<SimEntity> other = world.CreateEntityInWorld("other", std::move(otherParts));
    other->ChangeOwner(sides.second);

    Concealment& c = unit->Get<Concealment>();
    // The pick below indexes this list modulo 5, so a change in its length must be made there too.
    // "Stop" stands for a command taken from neither configuration's names.
    const std::string commands[] = {std::string(MapMarkerConfig::MarkerCommand),
                                    std::string(DelayedCommandNoticeConfig::NoticeCommandA),
                                    std::string(DelayedCommandNoticeConfig::NoticeCommandB),
                                    std::string(DelayedCommandNoticeConfig::NoticeCommandC), "Stop"};
    // At most 64 steps run, which bounds the work for a long input.
    Fuzzing::ByteReader input{data, size};
    for (int step = 0; step < 64 && input.More(); ++step) {
        const uint8_t op = input.Byte();
        // The low three bits choose the step. A text starting with "C" (0x43) gives 3, so EndHold
        // can come with no BeginHold before it.
        switch (op & 7) {
        case 0:
            c.Tick(*unit);
            unit->Get<DelayedCommandNotice>().Tick(*unit);
            // Checked only right after the component's own tick; the other steps may change what
            // is active without this comparison.
            Fuzzing::Check(c.IsConcealed() == c.IsActive());
            break;
        // Exactly one bit from 0 to 10 is set: a byte of 13 gives 13 % 11 = 2 and so the event 4.
        // It is chosen apart from RevealOn, so events outside that mask are sent as well.
        case 1: c.RevealOnEvent(1 << (input.Byte() % 11)); break;
        case 2: c.BeginHold(); break;
        case 3: c.EndHold(); break;
        case 4:
        case 5: {
            DamageEvent event;
            // Any 32-bit amount, zero and negative ones included.
            event.Damage = DamageRecord({}, input.Int32());
            // Bit 3 is not part of the step choice: "E" (0x45) is a hit by the other side, "M"
            // (0x4D) one by the unit on itself.
            event.Attacker = (op & 8) != 0 ? unit.get() : other.get();
            c.OnDamaged(*unit, event);
            unit->Get<AttackNotifier>().OnDamaged(*unit, event);
            unit->Get<DamageNotifier>().OnDamaged(*unit, event);
            break;
        }
        case 6: {
            // Any target kind and either sender: the marker acts or does nothing.
            const uint8_t pick = input.Byte();
            const std::shared_ptr<SimEntity>& sender = (pick & 8) != 0 ? other : unit;
            CommandTarget target;
            // One byte decides three things. For 0x3A (58), bit 3 is set, so the other entity
            // sends; 58 >> 4 is 3, so the target stays as default-constructed; 58 % 5 is 3, so the
            // command is NoticeCommandC.
            switch ((pick >> 4) % 4) {
            // Braces evaluate from left to right, so the first number read is always the first
            // coordinate; as plain function arguments the order would be unspecified and a saved
            // input could replay differently.
            case 0: target = CommandTarget::Position({input.Int32(), input.Int32(), 0}); break;
            case 1: target = CommandTarget::Entity(other); break;
            case 2: target = CommandTarget::Entity(unit); break;
            default: break;
            }
            unit->DeliverCommand(CommandRecord::CreateWithTarget(commands[pick % 5], sender, target, false));
            // Ticking within the step runs any work the command left for the world's tick before
            // the next byte is read.
            world.Tick();
            break;
        }
        // Reached when the low bits are 7; the duration may be zero or negative.
        default: c.RevealFor(input.Int32()); break;
        }
    }
    return 0;
}
