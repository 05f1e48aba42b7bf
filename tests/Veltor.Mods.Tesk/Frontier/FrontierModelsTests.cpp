// The frontier package's vehicles are voxel models of its own: every
// vehicle has a voxel body whose parts (body, turret and barrel; a hauler's
// body and bin) come from the package's model files through the world's
// model sequence cache, coloured in the player-colour range and lit through
// the normals palette; the turret and barrel follow the body's facing.

#include "FrontierPackage.h"
#include "../../Veltor.Mods.Common/Tooling/PackageMatchScene.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Attacks/FacingAttackComponent.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/VoxelBody.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelMatrix.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelSequenceCache.h"
#include "Veltor.Mods.Tesk/Drawing/Models/VoxelModel.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace FrontierModelsTests {

namespace fs = std::filesystem;

using Testing::FrontierFolder;
using Testing::RegisterFrontierModules;

std::shared_ptr<Common::HeadlessMatchContent> Package() {
    static const std::shared_ptr<Common::HeadlessMatchContent> content =
        std::make_shared<Common::HeadlessMatchContent>(FrontierFolder(), &RegisterFrontierModules);
    return content;
}

// A match of two passive computers on Duel, one of each faction, that
// stops after the ticks; the observer sees every tick.
void Watch(int32_t ticks, const std::function<void(SimulationWorld&, int32_t)>& observe) {
    Common::HeadlessMatchSettings settings;
    settings.ContentFolder = FrontierFolder();
    settings.GameSeed = 3;
    settings.Map = "Duel";
    settings.TickLimit = ticks;
    settings.Bots = {{"", "dominion", "passive"}, {"", "covenant", "passive"}};
    Common::HeadlessMatchRunner runner(settings, Package());
    runner.SetTickObserver(observe);
    runner.Run();
}

ParticipantObject& Playing(SimulationWorld& world, const std::string& faction) {
    return Common::Testing::PlayingFaction(world, faction);
}

std::shared_ptr<SimEntity> Place(SimulationWorld& world, const std::string& type, ParticipantObject& owner,
                                 PackedCell cell, TurnAngle facing) {
    TypeIndexedSet values;
    values.Add(std::make_shared<Common::LocationInit>(cell));
    values.Add(std::make_shared<OwnerInit>(owner));
    values.Add(std::make_shared<Common::FactionInit>(owner.FactionName()));
    values.Add(std::make_shared<Common::FacingInit>(facing));
    return world.CreateEntityInWorld(type, values);
}

// What a vehicle's voxel body draws: the sequences of its parts, in order.
struct Vehicle {
    const char* Kind;
    const char* Faction;
    std::vector<std::string> Sequences;
};

const std::vector<Vehicle>& Vehicles() {
    static const std::vector<Vehicle> all{
        {"dominion-hauler", "dominion", {"body", "bin"}},
        {"dominion-scout", "dominion", {"body", "turret", "barrel"}},
        {"dominion-lancer", "dominion", {"body", "turret", "barrel"}},
        {"covenant-hauler", "covenant", {"body", "bin"}},
        {"covenant-skimmer", "covenant", {"body", "turret", "barrel"}},
        {"covenant-tempest", "covenant", {"body", "turret", "barrel"}},
    };
    return all;
}

// Every voxel of the model is empty, a light (the shared palette's bright
// index) or in the player-colour ramp, and its normal one of the large
// normals table's; the count of ramp voxels.
int32_t ExpectPlayerColoured(const VoxelModel& model) {
    int32_t ramp = 0;
    for (int32_t s = 0; s < model.SectionCount(); ++s) {
        const VoxelSection& section = model.Section(s);
        for (std::size_t i = 0; i < section.Colours.size(); ++i) {
            const uint8_t colour = section.Colours[i];
            if (colour == 0) continue;
            EXPECT_TRUE(colour == 2 || (colour >= 80 && colour <= 95)) << model.Name() << " colour " << int{colour};
            EXPECT_LT(section.Normals[i], 244) << model.Name();
            if (colour >= 80) ++ramp;
        }
    }
    return ramp;
}

TEST(FrontierModels, EveryVehicleIsAVoxelBodyOfThePackagesModelsInThePlayerColours) {
    bool checked = false;
    Watch(3, [&checked](SimulationWorld& world, int32_t tick) {
        if (tick != 1) return;
        checked = true;
        ModelSequenceCache* cache = world.WorldEntity()->GetOrDefault<ModelSequenceCache>();
        ASSERT_NE(cache, nullptr) << "the world holds the model sequence cache";
        ASSERT_NE(world.WorldEntity()->GetOrDefault<ModelRenderer>(), nullptr) << "and the model renderer";
        int32_t x = 4;
        for (const Vehicle& vehicle : Vehicles()) {
            SCOPED_TRACE(vehicle.Kind);
            const std::shared_ptr<SimEntity> made =
                Place(world, vehicle.Kind, Playing(world, vehicle.Faction), PackedCell(x, 20), TurnAngle(0));
            x += 2;
            ASSERT_NE(made, nullptr);
            const VoxelBody* body = made->GetOrDefault<VoxelBody>();
            ASSERT_NE(body, nullptr) << "a vehicle is drawn by its voxel body";
            ASSERT_EQ(body->Parts()->size(), vehicle.Sequences.size());
            for (std::size_t i = 0; i < vehicle.Sequences.size(); ++i) {
                const ModelPart& part = (*body->Parts())[i];
                // Each part is the model of its sequence of the vehicle's image.
                EXPECT_EQ(part.Model(), cache->GetModel(vehicle.Kind, vehicle.Sequences[i])) << vehicle.Sequences[i];
                EXPECT_TRUE(part.IsVisible());
                ASSERT_GE(part.Model()->SectionCount(), 1);
                EXPECT_GT(ExpectPlayerColoured(*part.Model()), 20) << vehicle.Sequences[i];
            }
        }
    });
    EXPECT_TRUE(checked);
}

TEST(FrontierModels, TheTurretAndBarrelTurnWithTheBodyAndPointWhereItDrives) {
    bool checked = false;
    Watch(3, [&checked](SimulationWorld& world, int32_t tick) {
        if (tick != 1) return;
        checked = true;
        int32_t x = 4;
        for (const int32_t facing : {0, 128, 256, 640, 900}) {
            SCOPED_TRACE(facing);
            const std::shared_ptr<SimEntity> lancer =
                Place(world, "dominion-lancer", Playing(world, "dominion"), PackedCell(x, 24), TurnAngle(facing));
            x += 2;
            ASSERT_NE(lancer, nullptr);
            const std::vector<ModelPart>& parts = *lancer->Get<VoxelBody>().Parts();
            ASSERT_EQ(parts.size(), 3u);
            const IntRotation body = parts[0].Rotation();
            EXPECT_EQ(body, lancer->Orientation());
            // At rest the turret and its barrel look where the body does,
            // the barrel unkicked on the turret's pivot.
            EXPECT_EQ(parts[1].Rotation(), body);
            EXPECT_EQ(parts[2].Rotation(), body);
            EXPECT_EQ(parts[2].Offset(), parts[1].Offset()) << "unkicked";
            // The barrel's muzzle lies ahead of the body in the model's frame
            // (x forward), drawn turned the way the vehicle's own offsets turn.
            const VoxelModel& barrel = *parts[2].Model();
            const ModelMatrix drawn =
                MatrixMultiply(MatrixFromRotation(parts[2].Rotation().AsMatrix()), barrel.SectionTransform(0, 0));
            const float length = static_cast<float>(barrel.Section(0).Size[0]);
            const ModelVector muzzle = MatrixTransformVector(drawn, {length, 0, 0, 1});
            const ModelVector breech = MatrixTransformVector(drawn, {0, 0, 0, 1});
            const Int3Offset ahead = Int3Offset(1024, 0, 0).Rotate(body);
            const float along = (muzzle[0] - breech[0]) * static_cast<float>(ahead.X) +
                                (muzzle[1] - breech[1]) * static_cast<float>(ahead.Y);
            EXPECT_NEAR(along, length * 1024, length * 20) << "the barrel points along the vehicle's forward axis";
        }
    });
    EXPECT_TRUE(checked);
}

TEST(FrontierModels, TheTurretTurnsTowardsWhatTheVehicleAttacksAndTheBarrelKicksBackAsItFires) {
    std::shared_ptr<SimEntity> lancer, target;
    IntRotation bodyAtStart;
    bool aimed = false, kicked = false;
    Watch(120, [&](SimulationWorld& world, int32_t tick) {
        if (tick == 1) {
            // An enemy hauler due east of a lancer that faces north, well
            // within its reach: it fires from where it stands.
            lancer = Place(world, "dominion-lancer", Playing(world, "dominion"), PackedCell(10, 30), TurnAngle(0));
            target = Place(world, "covenant-hauler", Playing(world, "covenant"), PackedCell(14, 30), TurnAngle(0));
            ASSERT_NE(lancer, nullptr);
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(lancer->GetOrDefault<Common::FacingAttackComponent>(), nullptr)
                << "the armed vehicles aim with their turrets";
            bodyAtStart = lancer->Orientation();
            return;
        }
        if (lancer == nullptr || kicked || tick < 2) return;
        const std::vector<ModelPart>& parts = *lancer->Get<VoxelBody>().Parts();
        const Int3Offset towards = target->CenterPosition() - lancer->CenterPosition();
        const Int3Offset kick = parts[2].Offset() - parts[1].Offset();
        if (!aimed && parts[1].Rotation().Yaw() == towards.Yaw()) {
            aimed = true;
            EXPECT_EQ(parts[2].Rotation(), parts[1].Rotation()) << "the barrel follows the turret";
            EXPECT_EQ(parts[0].Rotation(), bodyAtStart) << "the body stays as it stood";
            EXPECT_NE(parts[1].Rotation(), parts[0].Rotation());
        }
        if (kick != Int3Offset::Zero) {
            kicked = true;
            EXPECT_TRUE(aimed) << "it fires once aimed";
            // Back from the turret's pivot, away from the target, by at
            // most the kick distance.
            const int64_t along = int64_t{kick.X} * towards.X + int64_t{kick.Y} * towards.Y;
            EXPECT_LT(along, 0) << kick << " towards " << towards;
            EXPECT_LE(kick.Length(), 128 + 2) << kick;
        }
    });
    EXPECT_TRUE(aimed) << "the lancer's turret turns to face the enemy";
    EXPECT_TRUE(kicked) << "its barrel kicks back as it fires";
}

} // namespace FrontierModelsTests
} // namespace Veltor::Tesk
