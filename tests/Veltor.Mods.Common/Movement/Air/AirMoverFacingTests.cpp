/*
 * Follows a flyer's facing from its configuration and FacingInit to the live mover, to a
 * replacement entity, to previews and to the editor slider. An explicit FacingInit wins over the
 * configured InitialFacing wherever both could apply. The tests read results back through
 * FacingOf, which also guards against duplicates.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace AirMoverFacingTests {

// Gives nothing both when no FacingInit is present and when there are several. A match with a
// number therefore also proves that there is exactly one, which is how the tests tell replacing
// from adding.
std::optional<int32_t> FacingOf(const EntityInitValues& inits) {
    const std::vector<FacingInit*> all = inits.GetAll<FacingInit>();
    if (all.size() != 1) return std::nullopt;
    return all.front()->Value().Angle();
}

TEST(AirMoverFacing, ANewFlyerFacesItsFacingInitElseTheInitialFacing) {
    for (const std::optional<int32_t> given : {std::optional<int32_t>{}, std::optional<int32_t>{700}}) {
        SCOPED_TRACE(given.value_or(-1));
        Testing::RulesWorld w;
        auto config = std::make_shared<AirMoverConfig>();
        config->InitialFacing = TurnAngle(100);
        w.AddDescriptor("flyer", {config});
        w.Start();
        TypeIndexedSet inits;
        // Left out in the first pass, so the flyer falls back to the configured 100; in the second
        // it starts at 700.
        if (given) inits.Add(std::make_shared<FacingInit>(TurnAngle(*given)));
        std::shared_ptr<SimEntity> e = w.World().CreateEntityInWorld("flyer", inits);
        AirMover& mover = *AirMover::Of(*e);
        EXPECT_EQ(mover.Facing().Angle(), given.value_or(100));

        // An entity made in its place faces the way it faces now.
        mover.SetFacing(TurnAngle(260));
        EntityInitValues replacement("flyer", TypeIndexedSet());
        // 260 is neither the configured nor the given facing, so the value can only have come from
        // the mover's present state.
        mover.AddFacingParameter(replacement);
        EXPECT_EQ(FacingOf(replacement), 260);
    }
}

TEST(AirMoverFacing, PreviewsGetThePreviewFacingOrTheInitialFacingOnlyWhenTheyHaveNone) {
    AirMoverConfig config;
    config.InitialFacing = TurnAngle(40);
    // Set apart from InitialFacing so that the results show which one was used: the enumerated
    // inits carry 900, while AddPreviewFacing fills in 40.
    config.PreviewFacing = TurnAngle(900);
    // Each enumeration is a fresh one.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int32_t> facings;
        for (const std::shared_ptr<const EntityInit>& init : config.FacingInitValues()) {
            const auto* facing = dynamic_cast<const FacingInit*>(init.get());
            ASSERT_NE(facing, nullptr);
            facings.push_back(facing->Value().Angle());
        }
        EXPECT_EQ(facings, std::vector<int32_t>{900});
    }

    EntityInitValues bare("flyer", TypeIndexedSet());
    config.AddPreviewFacing(bare);
    EXPECT_EQ(FacingOf(bare), 40);
    EntityInitValues faced("flyer", TypeIndexedSet());
    faced.Add(std::make_shared<FacingInit>(TurnAngle(512)));
    // An init that is already there stays untouched. Adding a second one would make FacingOf
    // return nothing.
    config.AddPreviewFacing(faced);
    EXPECT_EQ(FacingOf(faced), 512);
}

TEST(AirMoverFacing, TheEditorSliderReadsAndReplacesTheFacingInit) {
    AirMoverConfig config;
    config.InitialFacing = TurnAngle(128);
    config.EditorFacingOrder = 6;
    const std::vector<EditorSliderOption> options = config.EditorOptions();
    ASSERT_EQ(options.size(), 1u);
    const EditorSliderOption& slider = options.front();
    EXPECT_EQ(slider.Label, "Facing");
    EXPECT_EQ(slider.DisplayOrder, 6);
    EXPECT_EQ(slider.Minimum, 0.0F);
    EXPECT_EQ(slider.Maximum, 1023.0F);
    EXPECT_EQ(slider.Ticks, 8);

    EntityInitValues inits("flyer", TypeIndexedSet());
    // Without a FacingInit the slider shows the configured 128.
    EXPECT_EQ(slider.Getter(inits), 128.0F);
    inits.Add(std::make_shared<FacingInit>(TurnAngle(300)));
    EXPECT_EQ(slider.Getter(inits), 300.0F);
    // Slider values are truncated toward zero.
    const std::vector<std::pair<float, int32_t>> steps{{511.9F, 511}, {0.5F, 0}, {1023.0F, 1023}, {2.0F, 2}};
    // Every step starts with a FacingInit already in place, so the setter has to replace it.
    for (const auto& [value, facing] : steps) {
        slider.Setter(inits, value);
        EXPECT_EQ(FacingOf(inits), facing) << value;
        // The slider reads back the stored whole number: after setting 511.9 it shows 511.
        EXPECT_EQ(slider.Getter(inits), static_cast<float>(facing));
    }
}

} // namespace AirMoverFacingTests
} // namespace Veltor::Common
