/*
 * Checks the frame counter that animates a model part while its entity is in the air. FramesWorld
 * makes entities from a position, a PartLog standing in for the model body, and the component
 * under test. On creation the component hands its part to the body, and PartLog keeps the
 * callbacks so a test can call them as a body would. The tests set the height through the Spot and
 * tick the component directly, then check stepping, carrying the frame over to another entity,
 * refusal of an empty sequence, and the preview.
 */
#include "Veltor.Mods.Yarv2/Drawing/AirborneModelFrames.h"
#include "Veltor.Mods.Yarv2/Drawing/AirborneModelFramesConfig.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FrameInit.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ModelPartHost.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace AirborneModelFramesTests {

using Common::Testing::MadeBy;

// A model body that keeps the parts it is given; its models have the
// frames the test says.
class PartLog final : public Object, public Common::ModelPartHost {
public:
    explicit PartLog(int32_t frames) : frames_(frames) {}
    // Keeps just what the tests check, and drops the offset and rotation getters. The id returned
    // is arbitrary, as removing a part does nothing here. The this-> is needed where a parameter
    // hides the member of the same name.
    PartId AddModelPart(const std::string& sequence, OffsetGetter, RotationGetter, DisabledTest disabled,
                        FrameGetter frame, bool castsShadow) override {
        sequences.push_back(sequence);
        this->disabled = std::move(disabled);
        this->frame = std::move(frame);
        shadow = castsShadow;
        return 7;
    }
    void RemoveModelPart(PartId) override {}
    // Gives the same count for every sequence name; a test passes 0 to play a model without
    // frames.
    int32_t SequenceFrameCount(const std::string&) const override { return frames_; }
    float RenderScale() const override { return 12.0f; }
    IntRect PartScreenBounds(PartId, Int3Position, const WorldProjection&) const override { return IntRect::Empty; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PartLog>("AirborneFramesTestBody").Interface<Common::ModelPartHost>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::string> sequences;
    DisabledTest disabled;
    FrameGetter frame;
    bool shadow = false;

private:
    int32_t frames_;
};

struct FramesWorld {
    // The count is captured by value because the factory runs in later calls of Make, when the
    // constructor's parameter is gone. The position is read through this each time, so the
    // FramesWorld must not be moved.
    explicit FramesWorld(int32_t frames = 3) {
        config->Sequence = "rotor";
        w.AddDescriptor("copter",
                        {std::make_shared<MadeBy>([this] { return std::make_unique<Common::Testing::Spot>(at); }),
                         std::make_shared<MadeBy>([frames] { return std::make_unique<PartLog>(frames); }), config});
        w.Start();
    }
    // The inits are in the set before the entity is created, since the component takes its
    // starting frame from them. The entity is also stored in w.kept, so the returned reference
    // outlives the local pointer.
    SimEntity& Make(std::vector<std::shared_ptr<Object>> inits = {}) {
        TypeIndexedSet set;
        for (auto& init : inits) set.Add(std::move(init));
        auto e = w.World().CreateEntity(true, "copter", set);
        w.kept.push_back(e);
        return *e;
    }
    static AirborneModelFrames& Of(SimEntity& e) { return e.Get<AirborneModelFrames>(); }
    static Common::Testing::Spot& SpotOf(SimEntity& e) { return e.Get<Common::Testing::Spot>(); }
    // Ticks the component alone and not the world, so n is exactly the number of steps its counter
    // sees.
    void Tick(SimEntity& e, int n) {
        for (int i = 0; i < n; ++i) Of(e).Tick(e);
    }

    std::shared_ptr<AirborneModelFramesConfig> config = std::make_shared<AirborneModelFramesConfig>();
    Int3Position at{2560, 2560, 0};
    Common::Testing::RulesWorld w;
};

TEST(AirborneModelFrames, OnTheGroundTheFrameStandsInTheAirItStepsEveryFiveTicksAndWraps) {
    FramesWorld f;
    SimEntity& copter = f.Make();
    AirborneModelFrames& frames = FramesWorld::Of(copter);
    PartLog& body = copter.Get<PartLog>();
    EXPECT_EQ(body.sequences, std::vector<std::string>{"rotor"});
    EXPECT_TRUE(body.shadow);
    // Twenty ticks in the air would make four steps and, with three frames, end on frame 1. A
    // frame of 0 therefore shows that nothing stepped, which 15 ticks would not, as they wrap back
    // to 0.
    f.Tick(copter, 20);
    EXPECT_EQ(frames.Frame(), 0) << "on the ground";
    FramesWorld::SpotOf(copter).at.Z = 5; // at the threshold is not above it
    f.Tick(copter, 20);
    EXPECT_EQ(frames.Frame(), 0);
    FramesWorld::SpotOf(copter).at.Z = 1024;
    std::vector<uint32_t> seen;
    for (int i = 0; i < 20; ++i) {
        f.Tick(copter, 1);
        // Read through the getter the body was given, which shows that the getter follows the
        // counter rather than returning the frame of the moment it was handed over.
        seen.push_back(body.frame());
    }
    // The frame changes in every fifth tick: to 1 in tick 5, to 2 in tick 10, back to 0 in tick 15
    // and to 1 again in tick 20.
    EXPECT_EQ(seen, (std::vector<uint32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 1}));
    EXPECT_FALSE(body.disabled());
}

TEST(AirborneModelFrames, TheFrameGoesToANewEntityAndComesBackFromItsInit) {
    FramesWorld f;
    SimEntity& first = f.Make();
    FramesWorld::SpotOf(first).at.Z = 1024;
    // Ten ticks make two steps, which leads to frame 2, a value that a new entity would not have
    // by default.
    f.Tick(first, 10);
    ASSERT_EQ(FramesWorld::Of(first).Frame(), 2);
    TypeIndexedSet inits;
    FramesWorld::Of(first).SaveFrame(inits);
    const Common::FrameInit* saved = inits.GetOrDefault<Common::FrameInit>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Value(), 2u);
    SimEntity& second = f.Make({std::make_shared<Common::FrameInit>(2u)});
    EXPECT_EQ(FramesWorld::Of(second).Frame(), 2);
    // Frame 7 lies outside a sequence of three, and 7 modulo 3 gives 1.
    SimEntity& wrapped = f.Make({std::make_shared<Common::FrameInit>(7u)});
    EXPECT_EQ(FramesWorld::Of(wrapped).Frame(), 1) << "wrapped into the sequence";
}

// A frame cannot be wrapped into a sequence of length 0, so making the entity has to throw. The
// explicit failure covers the case where nothing is thrown.
TEST(AirborneModelFrames, AModelWithoutFramesIsRefusedNamingTheType) {
    FramesWorld f(0);
    try {
        f.Make();
        ADD_FAILURE() << "made";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("AirborneModelFrames"), std::string::npos) << error.what();
    }
}

// Without an init the preview shows frame 0, with one the frame it names. No entity is made or
// ticked; the config alone builds the request.
TEST(AirborneModelFrames, ThePreviewShowsTheGivenFrameTurnedToItsFacing) {
    Veltor::Testing::SpriteOverlayWorld w;
    w.Start();
    AirborneModelFramesConfig config;
    config.Sequence = "rotor";
    config.ShowShadow = false;
    const std::shared_ptr<const EntityDescriptor> kind = w.PreviewKind(); // a model frame of 8 facings
    for (const auto& [init, frame] : {std::pair{std::optional<uint32_t>{}, 0u}, std::pair{std::optional{2u}, 2u}}) {
        TypeIndexedSet inits;
        if (init) inits.Add(std::make_shared<Common::FrameInit>(*init));
        Common::EntityPreviewValues values(*kind, w.Renderer(), inits);
        const std::vector<Common::ModelPreviewRequest> parts = config.RenderPreview(values, TurnAngle(100), 8);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].Sequence, "rotor");
        EXPECT_EQ(parts[0].Frame, frame);
        EXPECT_FALSE(parts[0].CastsShadow);
        // The angle of 100 is 28 away from the facing at 128 but 100 away from the one at 0, so it
        // turns to 128.
        EXPECT_EQ(parts[0].Rotation.Yaw(), TurnAngle(128)) << "the nearest of 8 facings";
    }
}

} // namespace AirborneModelFramesTests
} // namespace Veltor::Yarv2
