#pragma once

// A shown world for the components that add their animations to an entity's
// sprite body. The image "tank" has a default loop with damage-state
// variants, an intro, an overlay loop, standing, moving, attack and idle
// sequences, a fill sequence, a progress sequence of 8 frames and its
// completion loop, a joint sequence of 16 frames and an amount sequence of
// 10 (both with damage-state variants); the image "lamp" has one loop,
// "hatch" an opening, a loop and a closing sequence, "shadow" one loop. The kind "unit" is a spot
// (settable point, cell and damage state), optionally a facing, a sprite
// body (unless the test leaves it out), optionally a model frame, then the
// parts the test lists, each made from its configuration when an entity is
// created; the world entity takes further parts when given. Set everything
// up, then Start.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include "../Bodies/SpriteBodyWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Testing {

// Stands at a settable point and cell, with a settable damage state.
class OverlayTestSpot final : public Object, public PositionSource, public HealthSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<OverlayTestSpot>("SpriteOverlayTestSpot")
                                          .Interface<PositionSource>()
                                          .Interface<HealthSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Location() const override { return cell; }
    Int3Position CenterPosition() const override { return at; }
    bool IsDead() const override { return damageState == 32; }
    int32_t DamageState() const override { return damageState; }
    void ApplyDamage(SimEntity&, SimEntity*, const DamageRecord&, bool) override {}

    Int3Position at{1536, 1536, 0};
    PackedCell cell{1, 1};
    int32_t damageState = 1;
};

// The entity's facing, set by the test; the entity faces it level.
class TestFacer final : public Object, public Common::FacingMover, public OrientationSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestFacer>("SpriteOverlayTestFacer")
                                          .Interface<Common::FacingMover>()
                                          .Interface<OrientationSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    TurnAngle Facing() const override { return facing; }
    void SetFacing(TurnAngle f) override { facing = f; }
    TurnAngle TurnSpeed() const override { return TurnAngle(1024); }
    bool CanTurnNow() const override { return true; }
    IntRotation Orientation() const override { return IntRotation::FromYaw(facing); }

    TurnAngle facing{};
};

// Rules text lines as one node, for loading a configuration's fields.
inline TextNode RulesNode(const std::vector<std::string>& lines) {
    return TextNode(SharedText(), IndentedTextParser::Parse(lines, "test.yaml", true));
}

struct SpriteOverlayWorld {
    static constexpr const char* Sequences = "tank:\n"
                                             "    idle:\n        Length: 4\n"
                                             "    heavy-idle:\n        Length: 4\n"
                                             "    make:\n        Length: 3\n"
                                             "    heavy-make:\n        Length: 3\n"
                                             "    lights:\n        Length: 4\n"
                                             "    heavy-lights:\n        Length: 4\n"
                                             "    stand1:\n        Length: 2\n"
                                             "    stand2:\n        Length: 2\n"
                                             "    crouched-stand1:\n        Length: 2\n"
                                             "    move:\n        Length: 5\n"
                                             "    crouched-move:\n        Length: 5\n"
                                             "    shoot:\n        Length: 2\n"
                                             "    shoot-left:\n        Length: 2\n"
                                             "    shoot-right:\n        Length: 2\n"
                                             "    turret:\n        Length: 2\n        Facings: 32\n"
                                             "    yawn:\n        Length: 3\n"
                                             "    fill:\n        Length: 5\n"
                                             "    heavy-fill:\n        Length: 5\n"
                                             "    heavy-move:\n        Length: 5\n"
                                             "    active:\n        Length: 2\n"
                                             "    linked:\n        Length: 5\n"
                                             "    heavy-linked:\n        Length: 5\n"
                                             "    build:\n        Length: 8\n"
                                             "    built:\n        Length: 2\n"
                                             "    joints:\n        Length: 16\n"
                                             "    heavy-joints:\n        Length: 16\n"
                                             "    pips:\n        Length: 10\n"
                                             "    heavy-pips:\n        Length: 10\n"
                                             "lamp:\n"
                                             "    glow:\n        Length: 4\n"
                                             "hatch:\n"
                                             "    open:\n        Length: 3\n"
                                             "    loop:\n        Length: 2\n"
                                             "    close:\n        Length: 2\n"
                                             "shadow:\n"
                                             "    idle:\n        Length: 2\n";

    void Start() {
        graphics.sequenceLoader = &loader;
        graphics.sequenceFiles = {"sequences.yaml"};
        graphics.files.Set("sequences.yaml", Sequences);
        sequences = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
        shown = std::make_unique<ShownEffectWorld>([this](DescriptorTable& rules) {
            rules.Add("world", [this] {
                std::vector<FactoryConfig::Factory> world{[this](EntityInitContext&) -> std::unique_ptr<Object> {
                    return std::make_unique<BodyTestSequences>(sequences);
                }};
                world.insert(world.end(), worldParts.begin(), worldParts.end());
                return world;
            }());
            std::vector<FactoryConfig::Factory> factories{Makes<OverlayTestSpot>()};
            if (withFacing) factories.push_back(Makes<TestFacer>());
            if (withSprites) factories.push_back([this](EntityInitContext& c) { return sprites->Create(c); });
            if (withFrame) factories.push_back([this](EntityInitContext& c) { return frame->Create(c); });
            for (const std::shared_ptr<ComponentConfig>& part : parts)
                factories.push_back([part](EntityInitContext& c) { return part->Create(c); });
            rules.Add("unit", std::move(factories));
            if (moreKinds) moreKinds(rules);
        });
    }

    std::shared_ptr<SimEntity> Unit(const TypeIndexedSet& inits = TypeIndexedSet{}) {
        std::shared_ptr<SimEntity> entity = shown->World().CreateEntity(true, "unit", inits);
        entities.push_back(entity);
        return entity;
    }
    OverlayTestSpot& Spot(const SimEntity& entity) { return *TypeCast<OverlayTestSpot>(entity.Components()[0].get()); }
    TestFacer& Facer(const SimEntity& entity) { return *TypeCast<TestFacer>(entity.Components()[1].get()); }
    SimulationWorld& World() { return shown->World(); }
    // The sprite body ticks every animation registered with it.
    void TickSprites(SimEntity& entity, int n = 1) {
        for (int i = 0; i < n; ++i) entity.Get<Common::SpriteBody>().Tick(entity);
    }
    WorldRenderer& Renderer() { return shown->Renderer(); }

    // The parts as a kind of their own, for previews: a sprite body, the model
    // frame when there is one, then the parts.
    std::shared_ptr<const EntityDescriptor> PreviewKind() const {
        std::vector<std::shared_ptr<ComponentConfig>> configs{sprites};
        if (withFrame) configs.push_back(frame);
        configs.insert(configs.end(), parts.begin(), parts.end());
        return EntityDescriptor::FromConfigs("Tank", std::move(configs));
    }

    bool withFacing = true;
    bool withSprites = true;
    bool withFrame = true;
    std::shared_ptr<Common::SpriteBodyConfig> sprites = [] {
        auto s = std::make_shared<Common::SpriteBodyConfig>();
        s->Image = "tank";
        return s;
    }();
    std::shared_ptr<Common::ModelFrameConfig> frame = [] {
        auto f = std::make_shared<Common::ModelFrameConfig>();
        f->FacingCount = 8;
        return f;
    }();
    std::vector<std::shared_ptr<ComponentConfig>> parts;
    // Further components of the world entity.
    std::vector<FactoryConfig::Factory> worldParts;
    // Further kinds of the rules (for previews that look kinds up by name).
    std::function<void(DescriptorTable&)> moreKinds;
    TestGraphicsContent graphics;
    CountedLoader loader;
    std::unique_ptr<SequenceCache> sequences;
    std::unique_ptr<ShownEffectWorld> shown;
    std::vector<std::shared_ptr<SimEntity>> entities;
};

} // namespace Veltor::Testing
