/*
 * Builds a rendered world around the decoration configurations a test supplies and gives access to
 * the pieces its checks compare against. A test fills the configuration members first; Start then
 * creates the world with its rules, the sequence cache and the participants, in that order, and
 * Make adds entities of the configured kinds. Configurations are shared by pointer with the rules,
 * so a test can still reach them after Start. The small fakes stand in for position, health and
 * text measuring, so results depend only on values the test can set.
 */
#pragma once

// A shown world for the decoration markers. The image "pips" has one-frame
// sequences "pip-empty", "pip-full", "pip-a" and "pip-b" (4 x 6) and the
// ten frames of "groups" (5 x 3); "beacon" loops "blink" (3 frames of
// 7 x 5); "unit" has "idle" (2 frames). The world entity carries the
// sequences, a selection and control groups of twelve. A "unit" stands at
// a settable point with interaction bounds and a bounds decoration host,
// then the parts the test lists; a "rider" is a passenger of the rider
// configuration, a "soldier" one of pip type "soldier". The participants "Multi0" (local, viewing, named "Ann",
// red) and "Multi1" ("Bob", blue) are allies and each has a resource
// account. Set everything up, then Start.

#include "Veltor.Game/Graphics/Rendering/ScreenSpriteRenderable.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/DrawItems/TextFace.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHost.h"
#include "Veltor.Mods.Common/Drawing/Decorations/BoundsDecorationHostConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/InteractionBoundsConfig.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerWeightConfig.h"
#include "Veltor.Mods.Common/World/ControlGroups.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "../Bodies/SpriteBodyWorld.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Testing {

// Stands at a settable point, seen by everyone; dead when told.
class MarkerSpot final : public Object, public PositionSource, public HealthSource, public DefaultVisibility {
public:
    static const TypeInfo& StaticType() {
        // Bound once, on the first call, so the type is described a single time with the
        // interfaces it answers to.
        static const TypeInfo& info = TypeInfo::Describe<MarkerSpot>("MarkerTestSpot")
                                          .Interface<PositionSource>()
                                          .Interface<HealthSource>()
                                          .Interface<DefaultVisibility>();
        return info;
    }
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override { return true; }
    const TypeInfo& Type() const override { return StaticType(); }
    // The cell is fixed: moving the spot through at changes CenterPosition but not Location.
    PackedCell Location() const override { return {4, 4}; }
    Int3Position CenterPosition() const override { return at; }
    bool IsDead() const override { return dead; }
    int32_t DamageState() const override { return dead ? 32 : 1; }
    // Damage is ignored; only setting dead changes the health this reports.
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {}

    Int3Position at{4096, 4096, 0};
    bool dead = false;
};

// Every text measures `size`; what it was asked to measure is kept.
class FixedSizeFace final : public Common::TextFace {
public:
    // Each call is recorded, repeats included, so an empty measured proves that nobody asked for a
    // size.
    Int2Pair Measure(std::string_view text) const override {
        measured.emplace_back(text);
        return size;
    }
    // Draws nothing: the tests look at the items produced, not at pixels.
    void DrawTextWithContrast(std::string_view, ArgbColor, ArgbColor, ArgbColor, int32_t, float, float) const override {
    }

    Int2Pair size{31, 11};
    mutable std::vector<std::string> measured;
};

// Every renderable of a sequence, in order.
inline RenderableList Drawn(Generator<RenderablePtr> items) {
    // Runs the generator to its end, so that tests can count and index the items.
    RenderableList all;
    for (const RenderablePtr& item : items) all.push_back(item);
    return all;
}

struct DecorationMarkerWorld {
    // "groups" has ten frames while Start names twelve control groups, so indices 10 and 11 have a
    // name but no frame. Sequences without a Width and Height are left to the default size.
    static constexpr const char* Sequences = "pips:\n"
                                             "    pip-empty:\n        Length: 1\n"
                                             "    pip-full:\n        Length: 1\n"
                                             "    pip-a:\n        Length: 1\n"
                                             "    pip-b:\n        Length: 1\n"
                                             "    groups:\n        Length: 10\n        Width: 5\n        Height: 3\n"
                                             "beacon:\n"
                                             "    blink:\n        Length: 3\n        Width: 7\n        Height: 5\n"
                                             "unit:\n"
                                             "    idle:\n        Length: 2\n";

    // Call it once, after parts and kinds are filled. AddParticipants appends to players, so after
    // a second call the first entries would still point into the world that was replaced.
    void Start() {
        // Set here, so names a test gave before Start are overwritten. The index is zero-based:
        // group 3 is "4", group 9 is "0" and group 11 is "B".
        groups->GroupNames = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "A", "B"};
        bounds->Bounds = {1024, 1024};
        // The callbacks keep a pointer to this object, so it must not be moved once Start has run.
        shown = std::make_unique<ShownEffectWorld>([this](DescriptorTable& rules) {
            rules.Add("world",
                      {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                           return std::make_unique<BodyTestSequences>(sequences);
                       },
                       Makes<Common::SelectionSet>(), [this](EntityInitContext& c) { return groups->Create(c); }});
            // MarkerSpot has to stay first, because Spot reads component 0 of the entity. The
            // test's own parts follow the bounds and the host.
            std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<FactoryConfig>(Makes<MarkerSpot>()),
                                                                  bounds, host};
            // Copies the pointers, not the configurations: a part added later does not reach the
            // unit, while a change inside a listed configuration is made to the same object the
            // rules hold.
            configs.insert(configs.end(), parts.begin(), parts.end());
            rules.AddConfigs("unit", std::move(configs));
            // Riders and soldiers are given neither a spot nor a decoration host here, so Spot and
            // Host are not meant for them.
            rules.AddConfigs("rider", {rider});
            rules.AddConfigs("soldier", {soldier});
            for (const auto& [name, configs] : kinds) rules.AddConfigs(name, configs);
        });
        // The file has to be in place before the cache is built over these files, and both need
        // shown to exist already.
        shown->graphics.files.Set("sequences.yaml", Sequences);
        sequences = std::make_unique<SequenceCache>(shown->graphics.Files(), shown->graphics, nullptr, nullptr);
        AddParticipants();
    }

    void AddParticipants() {
        const struct {
            const char* Internal;
            const char* Display;
            uint32_t Colour;
        } setups[] = {{"Multi0", "Ann", 0xFFFF0000u}, {"Multi1", "Bob", 0xFF0000FFu}};
        std::vector<std::unique_ptr<ParticipantObject>> all;
        for (int i = 0; i < 2; ++i) {
            ParticipantSetup setup;
            setup.InternalName = setups[i].Internal;
            setup.DisplayName = setups[i].Display;
            setup.Colour = ArgbColor(setups[i].Colour);
            // One bit for each participant: Multi0 has mask 1 and Multi1 has mask 2.
            setup.OwnMask = 1u << i;
            all.push_back(std::make_unique<ParticipantObject>(World(), setup));
            // The plain pointer stays valid when the vector is moved into the world below, since
            // the move hands over ownership without relocating the participants.
            players.push_back(all.back().get());
        }
        // Each takes the other's bit, 2 for Multi0 and 1 for Multi1, which makes the alliance
        // mutual.
        players[0]->SetAlliedMask(2);
        players[1]->SetAlliedMask(1);
        World().SetParticipants(std::move(all), players[0]);
        for (ParticipantObject* p : players) {
            std::vector<std::unique_ptr<Object>> own;
            // Both accounts refer to the same accountConfig, so a change to it concerns both.
            own.push_back(std::make_unique<Common::ResourceAccount>(&accountConfig, *World().WorldEntity()));
            p->BuildParticipantEntity(std::move(own));
        }
    }

    // The kind must be one that Start registered, and owner is an unchecked index into players, 0
    // or 1. The entity is also kept in entities, so it stays alive even if the caller drops the
    // result.
    std::shared_ptr<SimEntity> Make(const std::string& kind = "unit", int owner = 0) {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*players[static_cast<std::size_t>(owner)]));
        std::shared_ptr<SimEntity> entity = World().CreateEntity(true, kind, inits);
        entities.push_back(entity);
        return entity;
    }

    SimulationWorld& World() { return shown->World(); }
    WorldRenderer& Renderer() { return shown->Renderer(); }
    // Valid only for entities whose first component is a MarkerSpot, as for "unit"; the cast
    // result is not checked.
    MarkerSpot& Spot(const SimEntity& entity) { return *TypeCast<MarkerSpot>(entity.Components()[0].get()); }
    Common::BoundsDecorationHost& Host(const SimEntity& entity) {
        return *entity.GetOrDefault<Common::BoundsDecorationHost>();
    }
    Common::SelectionSet& Selection() { return *World().WorldEntity()->GetOrDefault<Common::SelectionSet>(); }
    Common::ControlGroups& Groups() { return *World().WorldEntity()->GetOrDefault<Common::ControlGroups>(); }
    Common::ResourceAccount& Account(int i) {
        return *Common::ResourceAccount::Of(players[static_cast<std::size_t>(i)]);
    }

    // The sequence of "pips" (or another image) whose first frame the
    // sprite is; empty for none.
    std::string SequenceOf(const SpriteFrame* sprite, const std::string& image = "pips") const {
        // Compares frame identity, not content, and looks only at frame 0: a sprite showing the
        // second frame of "blink" gives an empty name.
        for (const std::string& name : sequences->SequenceNames(image))
            if (sequences->GetSequence(image, name)->GetSprite(0, TurnAngle::Zero).get() == sprite) return name;
        return {};
    }
    // The pips a row yields, by sequence, and where they are drawn.
    template <class Items>
    std::vector<std::string> PipNames(Items&& items, std::vector<Int2Pair>* at = nullptr) const {
        std::vector<std::string> names;
        for (const RenderablePtr& item : items) {
            // An item that is not a screen sprite makes the cast throw std::bad_cast, so the test
            // fails instead of skipping it.
            const auto& sprite = dynamic_cast<const ScreenSpriteRenderable&>(*item);
            names.push_back(SequenceOf(sprite.Sprite().get()));
            // Positions are appended without clearing the vector; if it starts empty, position i
            // belongs to name i.
            if (at != nullptr) at->push_back(sprite.ViewPosition());
        }
        return names;
    }

    std::shared_ptr<Common::InteractionBoundsConfig> bounds = std::make_shared<Common::InteractionBoundsConfig>();
    std::shared_ptr<Common::BoundsDecorationHostConfig> host = std::make_shared<Common::BoundsDecorationHostConfig>();
    std::shared_ptr<Common::ControlGroupsConfig> groups = std::make_shared<Common::ControlGroupsConfig>();
    std::shared_ptr<Common::PassengerWeightConfig> rider = std::make_shared<Common::PassengerWeightConfig>();
    std::shared_ptr<Common::PassengerWeightConfig> soldier = [] {
        auto config = std::make_shared<Common::PassengerWeightConfig>();
        config->PipType = "soldier";
        return config;
    }();
    // Extra components of a "unit", in the order they are listed; filled before Start.
    std::vector<std::shared_ptr<ComponentConfig>> parts;
    // Further kinds, with their configurations.
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>> kinds;
    // Declared before shown and so destroyed after it: the accounts in that world are given its
    // address.
    Common::ResourceAccountConfig accountConfig;
    std::unique_ptr<ShownEffectWorld> shown;
    std::unique_ptr<SequenceCache> sequences;
    std::vector<ParticipantObject*> players;
    // Declared last, so these references are released before the world itself goes.
    std::vector<std::shared_ptr<SimEntity>> entities;
};

} // namespace Veltor::Testing
