// Animated bodies in a world without a window: the content's sequence
// definitions and images are read as in play, so a body animation can be
// made and ticked headless, on a small fixture package and on every kind of
// the sample package.

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/Sprites/SpriteSequenceBase.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Loaders/SpriteSequence.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"

#include "../Match/MatchWorld.h"
#include "BotMatchFixture.h"
#include "TestSupport/Files/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SampleBodyAnimationTests {

SessionClient BotIn(std::string slot, int32_t index, std::string faction, std::string botType) {
    SessionClient client = Testing::SeatedIn(std::move(slot), index, std::move(faction));
    client.Bot = std::move(botType);
    client.BotControllerIndex = 0;
    return client;
}

// An observer (client 0) and two bots of the type on the map's two seats.
Testing::SessionManager TwoBots(const std::string& first, const std::string& second, const std::string& botType) {
    Testing::SessionManager manager;
    manager.localIndex = 0;
    SessionClient observer;
    observer.Index = 0;
    observer.Name = "observer";
    manager.session.Clients.push_back(observer);
    Testing::Seat(manager.session, {BotIn("Multi0", 1, first, botType), BotIn("Multi1", 2, second, botType)});
    manager.session.GlobalSettings.RandomSeed = 7;
    return manager;
}

// The runner's fixture package with a beacon: a three-frame image (a still
// frame, then two frames it blinks once with when it appears); with a stray
// kind, a body on a sequence the image lacks.
constexpr std::string_view BeaconRules = "World:\n"
                                         "    MapSpriteSequences:\n"
                                         "Beacon:\n"
                                         "    SpriteBody:\n"
                                         "        Image: beacon\n"
                                         "    BodyAnimation:\n"
                                         "        IntroSequence: blink\n";
constexpr std::string_view StrayRules = "Stray:\n"
                                        "    SpriteBody:\n"
                                        "        Image: beacon\n"
                                        "    BodyAnimation:\n"
                                        "        Sequence: glow\n";
constexpr std::string_view BeaconSequences = "beacon:\n"
                                             "    Defaults:\n"
                                             "        Filename: images/beacon.png\n"
                                             "    idle:\n"
                                             "    blink:\n"
                                             "        Start: 1\n"
                                             "        Length: 2\n";

struct BeaconPackage {
    explicit BeaconPackage(bool withStray = false) {
        const std::filesystem::path package = fixture.Package();
        ::Veltor::Testing::WriteFileText(package / "rules" / "bodies.yaml",
                                         std::string(BeaconRules) + (withStray ? std::string(StrayRules) : ""));
        ::Veltor::Testing::WriteFileText(package / "sequences" / "structures.yaml", BeaconSequences);
        ::Veltor::Testing::WriteFileText(package / "sequences" / "units.yaml", "");
        std::vector<uint8_t> pixels(8 * 24 * 4, 0xFF);
        RawImage::TextMetadata frames;
        frames.Set("FrameSize", "8,8");
        RawImage(std::move(pixels), RawImageFormat::Rgba32, 8, 24, {}, std::move(frames))
            .Save(package / "images" / "beacon.png");
        content = fixture.Load();
    }

    std::unique_ptr<SimulationWorld> World() {
        manager = TwoBots("north", "south", "normal");
        auto world = std::make_unique<SimulationWorld>(content->FindMap("Fixture Field"), content->Context(), &manager,
                                                       WorldKind::Match);
        world->LoadComplete();
        return world;
    }

    Testing::BotMatchFixture fixture;
    std::shared_ptr<HeadlessMatchContent> content;
    Testing::SessionManager manager;
};

TEST(HeadlessBodyAnimation, PlaysTheContentsSequencesAndAnUnknownOneIsNamed) {
    BeaconPackage beacon;
    std::unique_ptr<SimulationWorld> world = beacon.World();
    const SequenceCache* sequences = ShownSequences(*world);
    ASSERT_NE(sequences, nullptr);
    EXPECT_EQ(sequences->SequenceNames("beacon"), (std::vector<std::string>{"idle", "blink"}));
    // The frame's size is the image's, read from the package's file.
    EXPECT_EQ(sequences->GetSequence("beacon", "blink")->GetSprite(1, TurnAngle::Zero)->Bounds().Width, 8);

    std::shared_ptr<SimEntity> entity = world->CreateEntity(true, "beacon", TypeIndexedSet{});
    BodyAnimation* body = entity->GetOrDefault<BodyAnimation>();
    ASSERT_NE(body, nullptr);
    auto shown = [body] { return std::string(body->Body().CurrentSequence()->Name()); };
    EXPECT_EQ(shown(), "blink");
    EXPECT_EQ(body->Body().CurrentFrame(), 0);
    world->Tick();
    EXPECT_EQ(body->Body().CurrentFrame(), 1);
    // After the blink's two frames the body stands on its default loop.
    for (int32_t i = 0; i < 3; ++i) world->Tick();
    EXPECT_EQ(shown(), "idle");

    // A kind whose body names a sequence the image lacks: the world refuses
    // to load, before any entity of the kind is made.
    BeaconPackage stray(true);
    try {
        (void)stray.World();
        ADD_FAILURE() << "a body on a sequence the image lacks";
    } catch (const ContentError& error) {
        const std::string message = error.what();
        for (const char* named : {"rules/bodies.yaml:", "stray.BodyAnimation.Sequence", "'beacon'", "'glow'"})
            EXPECT_NE(message.find(named), std::string::npos) << message;
    }
}

TEST(HeadlessBodyAnimation, AnimationsLeaveTheSyncHashAlone) {
    BeaconPackage beacon;
    std::unique_ptr<SimulationWorld> still = beacon.World();
    std::unique_ptr<SimulationWorld> playing = beacon.World();
    std::shared_ptr<SimEntity> quiet = still->CreateEntity(true, "beacon", TypeIndexedSet{});
    std::shared_ptr<SimEntity> busy = playing->CreateEntity(true, "beacon", TypeIndexedSet{});
    BodyAnimation* body = busy->GetOrDefault<BodyAnimation>();
    ASSERT_NE(body, nullptr);
    // One world's body loops another sequence and runs ahead by a frame a
    // tick: the worlds stay the same.
    body->PlayLooping(*busy, "blink");
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(still->SyncHash(), playing->SyncHash()) << i;
        still->Tick();
        playing->Tick();
        body->Body().Tick();
    }
}

TEST(HeadlessBodyAnimation, AWorldAskingForSequencesOfContentWithoutALoaderFailsNamingIt) {
    BeaconPackage beacon;
    const std::filesystem::path manifest = beacon.fixture.Package() / "manifest.yaml";
    std::string text = ::Veltor::Testing::ReadFileText(manifest);
    // The section without a type names no loader.
    const std::size_t type = text.find("    Type: Sprite\n");
    ASSERT_NE(type, std::string::npos);
    text.erase(type, std::string_view("    Type: Sprite\n").size());
    ::Veltor::Testing::WriteFileText(manifest, text);
    beacon.content = beacon.fixture.Load();
    try {
        beacon.World();
        ADD_FAILURE() << "a world whose sequences have no loader";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("sprite sequence loader"), std::string::npos) << error.what();
    }
}

// The sample package as `make run` loads it: its rules load with the
// sequences of every image, and every kind builds on Duel with its body.
TEST(SampleBodyAnimation, EveryKindBuildsOnDuelWithItsAnimatedBody) {
    HeadlessMatchContent sample(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample");
    ASSERT_NE(RuleSet::WithTileSet(sample.Context(), "sample"), nullptr);
    Testing::SessionManager manager = TwoBots("crimson", "azure", "skirmish");
    auto world =
        std::make_unique<SimulationWorld>(sample.FindMap("Duel"), sample.Context(), &manager, WorldKind::Match);
    world->LoadComplete();
    ASSERT_NE(ShownSequences(*world), nullptr);

    std::vector<ParticipantObject*> players;
    for (ParticipantObject* p : world->Participants())
        if (p->IsBot()) players.push_back(p);
    ASSERT_EQ(players.size(), 2u);

    int32_t kinds = 0;
    for (const std::string& name : world->EntityDescriptors()->Keys()) {
        if (name == "world" || name == "player" || name == "spawn") continue;
        // The map editor's world and players are no kinds to place.
        if (name == "editorworld" || name == "editorplayer") continue;
        kinds += 1;
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*players[name.starts_with("azure") ? 1 : 0]));
        inits.Add(std::make_shared<LocationInit>(PackedCell(24, 20)));
        std::shared_ptr<SimEntity> entity;
        ASSERT_NO_THROW(entity = world->CreateEntityInWorld(name, inits)) << name;
        BodyAnimation* body = entity->GetOrDefault<BodyAnimation>();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_EQ(body->Body().Image(), name) << name;
        ASSERT_NE(body->Body().CurrentSprite(), nullptr) << name;
        // Buildings rise once, then stand; vehicles face their four ways.
        const std::shared_ptr<SpriteSequenceBase>& first = body->Body().CurrentSequence();
        if (name.ends_with("hq") || name.ends_with("generator") || name.ends_with("refinery") ||
            name.ends_with("factory")) {
            EXPECT_EQ(first->Name(), "make") << name;
            EXPECT_EQ(first->Length(), 3) << name;
        } else {
            EXPECT_EQ(first->Name(), "idle") << name;
            EXPECT_EQ(first->Facings(), 4) << name;
        }
    }
    EXPECT_EQ(kinds, 14);
    for (int32_t i = 0; i < 10; ++i) world->Tick();
    world.reset();
}

} // namespace SampleBodyAnimationTests
} // namespace Veltor::Common
