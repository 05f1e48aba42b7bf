// Arbitrary bytes as data-tree text of the drawn effects of an entity:
// "Hover" (hover bobbing), "Trail" (a trail emitter), "Death" (a death
// sprite spawner), "Contact" (a ground contact effect) and "Claims" (a
// claimed name list). The text loads or is refused with the data-tree
// errors; a rule set of them loads or is refused with a ContentError. Once
// it stands the components go on an entity of a 16 x 16 shown world (their
// image and sequence names pointed at the world's own), which the input's
// bytes move, kill, replace and land over 50 ticks; nothing may raise.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/HoverOffset.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DeathAnimationSpawner.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/GroundContactEffect.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/TrailEmitter.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"
#include "Veltor.Mods.Common/Markers/ClaimedNameList.h"

#include "Veltor.Mods.Common/Drawing/Cosmetics/TrailEffectWorld.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

// These are the sequences the components may refer to once they run. A name added here must also
// exist in the world's image.
bool Known(const std::string& sequence) {
    return sequence == "puff" || sequence == "die" || sequence == "die-fire" || sequence == "gone";
}

// Replaces names in place, so the length and order chosen by the text survive: {"smoke", "die"}
// becomes {"puff", "die"}.
void KeepKnown(std::vector<std::string>& sequences) {
    for (std::string& s : sequences)
        if (!Known(s)) s = "puff";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The configurations are shared objects: the text fills them, the rule set checks them, and
    // the factories below create components from the same instances. Edits made in between
    // therefore reach the components.
    auto hover = std::make_shared<HoverOffsetConfig>();
    auto trail = std::make_shared<TrailEmitterConfig>();
    auto death = std::make_shared<DeathAnimationSpawnerConfig>();
    auto contact = std::make_shared<GroundContactEffectConfig>();
    auto claims = std::make_shared<ClaimedNamesConfig>();
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;
    // An ArgumentError counts as a refusal here as well, beside the data-tree errors. The first
    // error ends the loading of all entries.
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            const std::string_view key = entry.Key().View();
            if (key == "Hover") TypedObjectLoader::LoadFieldsFromTextNode(*hover, entry.Node());
            if (key == "Trail") TypedObjectLoader::LoadFieldsFromTextNode(*trail, entry.Node());
            if (key == "Death") TypedObjectLoader::LoadFieldsFromTextNode(*death, entry.Node());
            if (key == "Contact") TypedObjectLoader::LoadFieldsFromTextNode(*contact, entry.Node());
            if (key == "Claims") TypedObjectLoader::LoadFieldsFromTextNode(*claims, entry.Node());
        }
    });
    if (!loaded) return 0;

    // The rule set itself is dropped; only whether building it raises matters. It sees the names
    // as the text gave them, which is why they are replaced only afterwards.
    const bool ruled = Fuzzing::Attempt<Fuzzing::ErrorKinds<ContentError>>([&] {
        auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
        descriptors->Add("world",
                         EntityDescriptor::FromConfigs("world", {std::make_shared<MapSpriteSequencesConfig>()}));
        descriptors->Add("unit", EntityDescriptor::FromConfigs("unit", {hover, trail, death, contact, claims}));
        auto none = std::make_shared<const RuleSet::Table>();
        RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    });
    if (!ruled) return 0;

    // The world has one image and these sequences.
    trail->Image = "fx";
    KeepKnown(trail->Sequences);
    contact->Image = "fx";
    KeepKnown(contact->Sequences);
    death->DeathSequence = "die";
    // An unset optional stays unset, so the path without such a sequence is still run. Only a name
    // that is present and unknown is replaced.
    if (death->UntypedDeathSequence && !Known(*death->UntypedDeathSequence)) death->UntypedDeathSequence = "die";
    if (death->AlternateSequence && !Known(*death->AlternateSequence)) death->AlternateSequence = "gone";
    OrderedMap<std::string, std::vector<std::string>> suffixes;
    // A suffix is judged by the full name it forms with "die": "-fire" gives "die-fire" and stays,
    // while "-ice" gives "die-ice", which is unknown, and becomes "-fire". The result goes into a
    // separate map so the one being walked is not changed.
    for (const auto& [kind, listed] : death->SuffixesByDamageType) {
        std::vector<std::string> kept;
        for (const std::string& suffix : listed) kept.push_back(Known("die" + suffix) ? suffix : "-fire");
        if (!suffixes.Contains(kind)) suffixes.Add(kind, std::move(kept));
    }
    death->SuffixesByDamageType = std::move(suffixes);

    auto body = std::make_shared<SpriteBodyConfig>();
    body->Image = "fx";
    using Factory = TrailEffectTesting::TrailEffectWorld::Factory;
    // The lambdas capture the configuration pointers by reference. Those are declared earlier and
    // so outlive the world. The claims have no factory here and go no further than the rule set.
    TrailEffectTesting::TrailEffectWorld world(std::vector<Factory>{
        [&](EntityInitContext& c) { return body->Create(c); }, [&](EntityInitContext& c) { return hover->Create(c); },
        [&](EntityInitContext& c) { return trail->Create(c); }, [&](EntityInitContext& c) { return death->Create(c); },
        [&](EntityInitContext& c) { return contact->Create(c); }});
    SimEntity& entity = world.Mover();
    // Reads again from the first byte, so the same bytes serve as text and as actions.
    Fuzzing::ByteReader input{data, size};
    for (int32_t tick = 0; tick < 50; ++tick) {
        // The low three bits pick the action and the upper five give its argument, 0 to 31. For
        // 'a' (97) the action is 1 and the argument 12, so Z becomes 768. Once the input is used
        // up b is 0, which is action 0: each remaining tick moves X by -1500.
        const uint8_t b = input.More() ? input.Byte() : 0;
        switch (b & 7) {
        // A relative step of -1500 to 1507, unlike the height in the next case, which is set
        // outright.
        case 0: world.Spot().at.X += (b >> 3) * 97 - 1500; break;
        case 1: world.Spot().at.Z = (b >> 3) * 64; break;
        case 2: {
            DamageEvent event;
            event.Damage = DamageRecord(DamageKindSet::FromKnownNames({"Fire", "Ice"}), 100);
            // Bit 3 swaps in a default record, so deaths with and without the named kinds both
            // occur: b = 2 keeps Fire and Ice, b = 10 does not.
            if (b & 8) event.Damage = DamageRecord();
            entity.Get<DeathAnimationSpawner>().OnKilled(entity, event);
            break;
        }
        // The hooks are called directly on the components, so a death or replacement does not end
        // the loop and may come again on a later tick.
        case 3: entity.Get<DeathAnimationSpawner>().BeforeReplaced(entity); break;
        case 4: entity.Get<GroundContactEffect>().Landing(entity); break;
        case 5: world.Facing().facing = TurnAngle(b * 41); break;
        default: break;
        }
        // Ticks after every action, including the values 6 and 7 that change nothing, so effects
        // started earlier keep running.
        world.shown.World().Tick();
    }
    return 0;
}
