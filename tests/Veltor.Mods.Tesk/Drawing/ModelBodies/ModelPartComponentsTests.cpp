/*
 * Checks how components build the parts of a voxel tank's body, both on a live entity and in
 * previews made without one. The fixture holds one set of configurations; a test alters them and
 * calls Tank, which registers them under the name "tank", shows the models and creates the entity.
 * PartOf then finds a body part by the name of its model. Parts work out values such as offset and
 * visibility when asked, so a reference taken early shows later changes. Preview tests hand
 * EntityPreviewValues to the same configurations and compare the parts they return.
 */
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Data/FrameInit.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Drawing/Previews/ModelPreviewRequestSource.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ModelPartHost.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPreview.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelAlternatePart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBarrelPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCacheConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelTurretPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBodyConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"

#include "Veltor.Mods.Common/Combat/AttackWorld.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace ModelPartComponentsTests {

// Stands the tank at a fixed place.
struct FixedTankPlace final : Object, PositionSource {
    PackedCell Location() const override { return PackedCell(); }
    Int3Position CenterPosition() const override { return Int3Position(2560, 2560, 0); }
    static const TypeInfo& StaticType() {
        // A function-local static: the description is made on the first call and the later calls
        // share it.
        static const TypeInfo& info = TypeInfo::Describe<FixedTankPlace>("FixedTankPlace").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Tank puts this configuration first in its list, which gives each tank a position without a
// movement component.
struct FixedTankPlaceConfig final : ComponentConfig {
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<FixedTankPlace>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FixedTankPlaceConfig>("FixedTankPlaceConfig").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Asks the preview for one part of "rotor" at frame 2, as a component that
// knows no model format does.
class RotorPreviewConfig final : public ComponentConfig, public Common::ModelPreviewRequestSource {
public:
    // The request names a sequence, not a model: "rotor" has to be looked up in the definitions to
    // give "blades". Frame 2 is the last of the three frames and the shadow is off, so a test can
    // tell the result from a plain part at frame 0 with a shadow.
    std::vector<Common::ModelPreviewRequest> RenderPreview(const Common::EntityPreviewValues&, TurnAngle facing,
                                                           int32_t) const override {
        Common::ModelPreviewRequest part;
        part.Sequence = "rotor";
        part.Rotation = IntRotation::FromYaw(facing);
        part.Frame = 2;
        part.CastsShadow = false;
        return {part};
    }
    // The created object plays no part in the preview; as a second FixedTankPlace it reports the
    // same place as the first.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<FixedTankPlace>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<RotorPreviewConfig>("RotorPreviewConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<Common::ModelPreviewRequestSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A tank of voxel models: a hull, a turret on the mount "primary", a barrel
// on the weapon of the group "primary" (recoil 30) and docked and undocked
// looks; every sequence is a model file of its own.
struct ModelPartComponentsTest : Testing::VoxelWorld {
    void SetUp() override {
        VoxelWorld::SetUp();
        // These are model names. The definitions below map sequence names to them, so the part for
        // the sequence "turret" is found by PartOf as "gun".
        for (const char* name : {"hull", "gun", "tube", "docked"}) AddModel(name, 1, 1);
        // Three frames, so that frame 2 exists for the rotor tests.
        AddModel("blades", 1, 3);
        definitions = TextNode(SharedText(),
                               IndentedTextParser::Parse(
                                   std::vector<std::string>{"tank:", "\tidle: hull", "\tturret: gun", "\tbarrel: tube",
                                                            "\talternate: docked", "\trotor: blades"},
                                   "models.yaml", true));
        frame->FacingCount = 32;
        // The configurations are made in code here, so their default conditions are worked out by
        // hand. A test that sets Condition later has to do this again for that configuration.
        mount->EvaluateDefaultConditions();
        // These names tie the parts together: the barrel finds its weapon by the group, and the
        // weapon's TurretName finds the mount that the barrel turns with. Changing one of them
        // alone stops the entity from being created.
        weapon->GroupName = "primary";
        weapon->TurretName = "primary";
        weapon->KickDistance = WorldLength(30);
        // One offset gives the weapon its barrel, the one Fire takes as Barrels()[0].
        weapon->BarrelOffsets = {Int3Offset(100, 0, 0)};
        for (ConditionalComponentConfig* part :
             std::initializer_list<ConditionalComponentConfig*>{bodyPart.get(), turret.get(), barrel.get()})
            part->EvaluateDefaultCondition();
    }
    // May be called several times in a test. The old entity is let go first, then the kind is
    // registered with the shared configurations followed by the given ones. The rules are filled
    // before ShowModels, and World() is used after it. Do not use references into the previous
    // tank after another call.
    SimEntity& Tank(std::vector<std::shared_ptr<ComponentConfig>> parts,
                    const std::vector<std::shared_ptr<Object>>& moreInits = {}) {
        tank.reset();
        std::vector<std::shared_ptr<ComponentConfig>> configs{std::make_shared<FixedTankPlaceConfig>(), frame, body,
                                                              mount, weapon};
        configs.insert(configs.end(), parts.begin(), parts.end());
        rules.AddConfigs("tank", std::move(configs));
        ShowModels({std::make_shared<ModelRendererConfig>(), std::make_shared<ModelSequenceCacheConfig>()}, 1);
        TypeIndexedSet inits;
        // The owner is added here, so moreInits should not bring a second OwnerInit.
        inits.Add(std::make_shared<OwnerInit>(*World().Participants()[0]));
        for (const std::shared_ptr<Object>& init : moreInits) inits.Add(init);
        tank = World().CreateEntity(true, "tank", inits);
        return *tank;
    }
    // Goes through the parts in the body's order and gives the first whose model has this name.
    // The sequence name does not count: "docked" finds the alternate part, while "alternate"
    // throws. The reference points into the body's list, so do not keep it while parts are added
    // or removed.
    const ModelPart& PartOf(const std::string& model) const {
        for (const ModelPart& part : *tank->Get<VoxelBody>().Parts())
            if (part.Model()->Name() == model) return part;
        throw KeyNotFoundError(model);
    }
    // Launches directly from the first barrel, without an attack order, which sets the weapon's
    // kick to its full distance of 30. The target is just a fixed place on the map.
    void Fire() {
        Common::WeaponMount& mounted = tank->Get<Common::WeaponMount>();
        mounted.LaunchFromBarrel(*tank, nullptr, CommandTarget::Position(Int3Position(4096, 1536, 0)),
                                 mounted.Barrels()[0]);
    }

    // The rules receive these as shared pointers, so a test changes a configuration here and the
    // next Tank call works with the change.
    std::shared_ptr<Common::ModelFrameConfig> frame = std::make_shared<Common::ModelFrameConfig>();
    std::shared_ptr<VoxelBodyConfig> body = std::make_shared<VoxelBodyConfig>();
    std::shared_ptr<Common::RotatingMountConfig> mount = std::make_shared<Common::RotatingMountConfig>();
    std::shared_ptr<Common::WeaponMountConfig> weapon = Common::Testing::MountOf(Common::Testing::HittingWeapon(8));
    std::shared_ptr<ModelBodyPartConfig> bodyPart = std::make_shared<ModelBodyPartConfig>();
    std::shared_ptr<ModelTurretPartConfig> turret = std::make_shared<ModelTurretPartConfig>();
    std::shared_ptr<ModelBarrelPartConfig> barrel = std::make_shared<ModelBarrelPartConfig>();
    std::shared_ptr<ModelAlternatePartsConfig> alternate = std::make_shared<ModelAlternatePartsConfig>();
    std::shared_ptr<SimEntity> tank;
};

// The barrel has no offset of its own here, so at rest it sits exactly on the turret. After a shot
// it moves by (-30, 0, 0) turned with the mount, which is backwards along the gun whatever the
// yaw.
TEST_F(ModelPartComponentsTest, TheBarrelFollowsItsTurretAndRecoilsAlongIt) {
    bodyPart->Offset = Int3Offset(0, 0, 64);
    SimEntity& e = Tank({bodyPart, turret, barrel});
    ASSERT_EQ(e.Get<VoxelBody>().Parts()->size(), 3u);
    EXPECT_EQ(PartOf("hull").Offset(), Int3Offset(0, 0, 64));
    // The hull turns in the facing steps of the model frame, while turret and barrel take the
    // mount's orientation as it is.
    EXPECT_EQ(PartOf("hull").Rotation(), e.Get<Common::ModelFrameView>().QuantizeRotation(e.Orientation()));
    Common::RotatingMountComponent& gun = e.Get<Common::RotatingMountComponent>();
    for (int32_t yaw : {0, 256, 96}) {
        SCOPED_TRACE(yaw);
        gun.SetMountRotation(IntRotation::FromYaw(TurnAngle(yaw)));
        const ModelPart& turretPart = PartOf("gun");
        const ModelPart& barrelPart = PartOf("tube");
        EXPECT_EQ(turretPart.Offset(), gun.WorldOffsetFor(e));
        EXPECT_EQ(turretPart.Rotation(), gun.WorldOrientation());
        EXPECT_EQ(barrelPart.Rotation(), gun.WorldOrientation());
        EXPECT_EQ(barrelPart.Offset(), turretPart.Offset());
        Fire();
        ASSERT_EQ(e.Get<Common::WeaponMount>().CurrentKick().Length, 30);
        // Both references were taken before the shot. The offset is worked out at each call, so
        // the same barrelPart now shows the recoil.
        EXPECT_EQ(barrelPart.Offset(),
                  turretPart.Offset() + frame->LocalToWorld(Int3Offset(-30, 0, 0).Rotate(gun.WorldOrientation())));
        // Ten ticks let the kick run out. Without them the next yaw would start with the barrel
        // still pushed back, and the comparison of the two offsets at rest would fail.
        for (int i = 0; i < 10; ++i) e.Get<Common::WeaponMount>().Tick(e);
    }
}

TEST_F(ModelPartComponentsTest, ADisabledPartIsHiddenButStaysWithTheBody) {
    // The flag "off" is not granted at first, so the condition holds and the barrel shows;
    // granting the flag makes it false.
    barrel->Condition = std::make_shared<FlagExpression>("!off");
    barrel->EvaluateDefaultCondition();
    SimEntity& e = Tank({turret, barrel});
    EXPECT_TRUE(PartOf("tube").IsVisible());
    // The token identifies this one grant and is what RevokeFlag needs to take it back.
    const int32_t token = e.GrantFlag("off");
    EXPECT_FALSE(PartOf("tube").IsVisible());
    EXPECT_TRUE(PartOf("gun").IsVisible());
    // Hiding does not unregister the part. The body still lists turret and barrel, so the barrel
    // can come back when the flag is revoked.
    EXPECT_EQ(e.Get<VoxelBody>().Parts()->size(), 2u);
    e.RevokeFlag(token);
    EXPECT_TRUE(PartOf("tube").IsVisible());
}

TEST_F(ModelPartComponentsTest, NamesThatFindNothingStopTheEntity) {
    struct Case {
        const char* what;
        std::string armament, turretName, weaponTurret;
    };
    // Each case breaks one link and leaves the other two at "primary": the weapon group the barrel
    // looks for, the mount the turret looks for, and the mount the barrel reaches through its
    // weapon.
    const std::vector<Case> cases = {
        {"no weapon of the group", "secondary", "primary", "primary"},
        {"no mount of the turret's name", "primary", "other", "primary"},
        {"no mount of the weapon's turret", "primary", "primary", "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The configurations carry over from case to case, so all three names are set again; a
        // wrong name left behind would make a later case throw for the wrong reason.
        barrel->Armament = c.armament;
        turret->Turret = c.turretName;
        weapon->TurretName = c.weaponTurret;
        // The exception leaves Tank before the new entity is stored, so the fixture's tank stays
        // null afterwards.
        EXPECT_THROW(Tank({turret, barrel}), InvalidOperationError);
    }
}

TEST_F(ModelPartComponentsTest, TheAlternateLookShowsBetweenItsStartAndEnd) {
    SimEntity& e = Tank({alternate});
    ModelAlternatePart& parts = e.Get<ModelAlternatePart>();
    EXPECT_TRUE(PartOf("hull").IsVisible());
    EXPECT_FALSE(PartOf("docked").IsVisible());
    int ran = 0;
    // The callback runs before OnAlternateStart returns and already sees the docked look, so ran
    // is 1 without a tick in between.
    parts.OnAlternateStart(e, [&] {
        EXPECT_TRUE(PartOf("docked").IsVisible());
        ++ran;
    });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(PartOf("hull").IsVisible());
    // The visit animations are the same start and end.
    e.Get<Common::VisitAnimator>().PlaySecondAnimation(e, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(PartOf("hull").IsVisible());
    EXPECT_FALSE(PartOf("docked").IsVisible());
    // With the docked part hidden again, the component's bounds are those of the hull alone, at
    // the render scale of 12.
    EXPECT_EQ(parts.ScreenBounds(e, *renderer), PartOf("hull").ScreenBounds(e.CenterPosition(), *renderer, 12.0f));
}

TEST_F(ModelPartComponentsTest, PreviewsGivePartsWithoutAnEntity) {
    // The flag "on" is not granted, so the default condition is false. A barrel then gives no
    // preview part, but a body part with the same condition still gives a visible hull.
    auto hiddenBarrel = std::make_shared<ModelBarrelPartConfig>();
    hiddenBarrel->Condition = std::make_shared<FlagExpression>("on");
    hiddenBarrel->EvaluateDefaultCondition();
    auto conditionalBody = std::make_shared<ModelBodyPartConfig>();
    conditionalBody->Condition = std::make_shared<FlagExpression>("on");
    conditionalBody->EvaluateDefaultCondition();
    // This offset and the pivot below differ in size, so their sum shows that both were applied.
    barrel->LocalOffset = Int3Offset(64, 0, 0);
    mount->PivotOffset = Int3Offset(128, 0, 0);
    // The call is needed for the rules and the renderer that the preview values read; the entity
    // itself is not passed to them.
    Tank({turret, barrel, alternate});
    TypeIndexedSet inits;
    const Common::EntityPreviewValues values(*rules.Lookup().TryGetValue("tank"), *renderer, inits);
    const TurnAngle facing(256);
    EXPECT_TRUE(hiddenBarrel->RenderPreviewParts(values, "tank", facing, 32, std::nullopt).empty());
    const auto bodyParts = conditionalBody->RenderPreviewParts(values, "tank", facing, 32, std::nullopt);
    ASSERT_EQ(bodyParts.size(), 1u);
    EXPECT_EQ(bodyParts[0].Model()->Name(), "hull");
    EXPECT_EQ(bodyParts[0].Rotation(), IntRotation::FromYaw(facing));
    EXPECT_TRUE(bodyParts[0].IsVisible());

    const auto turretParts = turret->RenderPreviewParts(values, "tank", facing, 32, std::nullopt);
    const auto barrelParts = barrel->RenderPreviewParts(values, "tank", facing, 32, std::nullopt);
    const auto alternateParts = alternate->RenderPreviewParts(values, "tank", facing, 32, std::nullopt);
    ASSERT_EQ(turretParts.size(), 1u);
    ASSERT_EQ(barrelParts.size(), 1u);
    ASSERT_EQ(alternateParts.size(), 1u);
    // The preview of the alternate component shows the idle look, not the docked one.
    EXPECT_EQ(alternateParts[0].Model()->Name(), "hull");
    EXPECT_EQ(alternateParts[0].Offset(), Int3Offset::Zero);
    // The mount rests facing the body: the pivot and the barrel's offset both
    // turn with it.
    const IntRotation turned = IntRotation::FromYaw(facing);
    EXPECT_EQ(turretParts[0].Rotation(), turned);
    EXPECT_EQ(turretParts[0].Offset(), frame->LocalToWorld(Int3Offset(128, 0, 0).Rotate(turned)));
    EXPECT_EQ(barrelParts[0].Rotation(), turned);
    // 128 of the pivot and 64 of the barrel's own offset make 192, turned by the facing and then
    // converted to world axes.
    EXPECT_EQ(barrelParts[0].Offset(), frame->LocalToWorld(Int3Offset(192, 0, 0).Rotate(turned)));
    EXPECT_EQ(barrelParts[0].Frame(), 0u);
    EXPECT_TRUE(barrelParts[0].CastsShadow());
}

TEST_F(ModelPartComponentsTest, AFramedPartShowsTheFrameItsInitGivesInThePreviewAndOnTheEntity) {
    struct Case {
        std::string instance;
        std::vector<std::pair<std::string, uint32_t>> inits;
        uint32_t frame;
    };
    // A named part falls back to the unnamed init; an unnamed part never
    // takes a named one.
    const Case cases[] = {
        {"", {}, 0}, {"", {{"", 2}}, 2}, {"", {{"other", 5}}, 0}, {"a", {{"", 1}, {"a", 4}}, 4}, {"a", {{"", 1}}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instance + " " + std::to_string(c.frame));
        // The instance name decides which FrameInit the part takes. For "a" with 1 unnamed and 4
        // named "a", the preview shows 4, although the unnamed init comes first.
        auto framed = std::make_shared<ModelPreviewPartConfig>();
        framed->InstanceName = c.instance;
        // This sequence leads to the model "docked", which no other component of this tank shows.
        framed->Sequence = "alternate";
        framed->ShowShadow = false;
        framed->EvaluateDefaultCondition();
        std::vector<std::shared_ptr<Object>> frames;
        TypeIndexedSet inits;
        for (const auto& [name, value] : c.inits) {
            // The same init objects serve the entity, through frames, and the preview, through
            // inits.
            frames.push_back(std::make_shared<Common::FrameInit>(name, value));
            inits.Add(frames.back());
        }
        // An entity takes one init of a class; a preview's values take more.
        const bool once = c.inits.size() <= 1;
        SimEntity& e = Tank({framed}, once ? frames : std::vector<std::shared_ptr<Object>>{});
        const ModelPart& live = e.Get<ModelPreviewPart>().Part();
        ASSERT_EQ(e.Get<VoxelBody>().Parts()->size(), 1u);
        EXPECT_EQ(live.Model()->Name(), "docked");
        // In the case with two inits the entity was given none, so it stays at frame 0 while the
        // preview shows 4.
        EXPECT_EQ(live.Frame(), once ? c.frame : 0u);
        EXPECT_EQ(live.Offset(), Int3Offset::Zero);
        EXPECT_EQ(live.Rotation(), e.Get<Common::ModelFrameView>().QuantizeRotation(e.Orientation()));
        EXPECT_FALSE(live.CastsShadow());

        const Common::EntityPreviewValues values(*rules.Lookup().TryGetValue("tank"), *renderer, inits);
        const TurnAngle facing(100);
        const std::vector<ModelPart> preview = framed->RenderPreviewParts(values, "tank", facing, 32, std::nullopt);
        ASSERT_EQ(preview.size(), 1u);
        EXPECT_EQ(preview[0].Model()->Name(), "docked");
        EXPECT_EQ(preview[0].Frame(), c.frame);
        EXPECT_EQ(preview[0].Offset(), Int3Offset::Zero);
        // The preview rounds the given facing of 100 to one of the 32 steps; the live part above
        // rounds the entity's orientation instead.
        EXPECT_EQ(preview[0].Rotation(), IntRotation::FromYaw(frame->QuantizeFacing(facing, 32)));
        EXPECT_TRUE(preview[0].IsVisible());
    }
}

TEST_F(ModelPartComponentsTest, TheBodyHostsThePartsOfComponentsThatKnowNoModelFormat) {
    // Without part configurations the body starts empty, so the counts below show just what the
    // host adds and removes.
    SimEntity& e = Tank({});
    Common::ModelPartHost& host = e.Get<Common::ModelPartHost>();
    EXPECT_EQ(&host, static_cast<Common::ModelPartHost*>(&e.Get<VoxelBody>()));
    EXPECT_EQ(host.SequenceFrameCount("rotor"), 3);
    EXPECT_EQ(host.RenderScale(), 12.0f);
    // A sequence missing from the definitions is an error here, not a count of zero.
    EXPECT_ANY_THROW(host.SequenceFrameCount("wings"));
    uint32_t frame = 2;
    bool hidden = false;
    // The part keeps these functions, and two of them refer to the locals hidden and frame, so
    // both locals must live until the part is removed. The returned id is what a caller holds to
    // ask for bounds or to remove the part.
    const Common::ModelPartHost::PartId id = host.AddModelPart(
        "rotor", [] { return Int3Offset(0, 0, 32); }, {}, [&hidden] { return hidden; }, [&frame] { return frame; },
        false);
    ASSERT_EQ(e.Get<VoxelBody>().Parts()->size(), 1u);
    const ModelPart& part = PartOf("blades");
    EXPECT_EQ(part.Identity(), id);
    EXPECT_EQ(part.Frame(), 2u);
    EXPECT_EQ(part.Offset(), Int3Offset(0, 0, 32));
    EXPECT_FALSE(part.CastsShadow());
    // Changing the local is enough: the part calls its function again, and the host need not be
    // told.
    hidden = true;
    EXPECT_FALSE(part.IsVisible());
    EXPECT_EQ(host.PartScreenBounds(id, e.CenterPosition(), *renderer),
              part.ScreenBounds(e.CenterPosition(), *renderer, 12.0f));
    // From here on the reference part must not be used. The id may still be passed: a second
    // removal does nothing, and its bounds are the empty rectangle.
    host.RemoveModelPart(id);
    host.RemoveModelPart(id); // no longer held: ignored
    EXPECT_TRUE(e.Get<VoxelBody>().Parts()->empty());
    EXPECT_EQ(host.PartScreenBounds(id, e.CenterPosition(), *renderer), IntRect::Empty);
}

TEST_F(ModelPartComponentsTest, ThePreviewTakesThePartsOthersAskFor) {
    Tank({std::make_shared<RotorPreviewConfig>()});
    // The preview finds its palettes by name; the player's is "player" followed by the owner's
    // name, here Multi0.
    for (const char* name : {"playerMulti0", "normals", "alpharamp"}) AddPalette(name);
    TypeIndexedSet inits;
    // A preview's owner is given by name, where Tank passes a participant of the world.
    inits.Add(std::make_shared<OwnerInit>("Multi0"));
    const Common::EntityPreviewValues values(*rules.Lookup().TryGetValue("tank"), *renderer, inits);
    const auto items = body->CreatePlacedPreview(values);
    ASSERT_EQ(items.size(), 1u);
    const auto& preview = dynamic_cast<const ModelPreview&>(*items.front());
    ASSERT_EQ(preview.Parts()->size(), 1u);
    // The body has turned the request into a part: "rotor" became the model "blades", and frame
    // and shadow came through unchanged.
    const ModelPart& part = preview.Parts()->front();
    EXPECT_EQ(part.Model()->Name(), "blades");
    EXPECT_EQ(part.Frame(), 2u);
    EXPECT_FALSE(part.CastsShadow());
}

} // namespace ModelPartComponentsTests
} // namespace Veltor::Tesk
