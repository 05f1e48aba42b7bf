/*
 * Checks that a ground mover's config offers its preview facing as exactly one FacingInit, and
 * that its default target line colour is opaque green.
 */
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace GroundMoverFacingInitTests {

TEST(GroundMoverConfigPreviews, EveryEnumerationYieldsOneFacingInitOfThePreviewFacing) {
    GroundMoverConfig config;
    EXPECT_EQ(config.TargetLineColor(), ArgbColor(0xFF008000));
    for (int32_t preview : {384, 100}) {
        config.PreviewFacing = TurnAngle(preview);
        // The second pass walks the values again, so a sequence that ran dry after one use would
        // fail, as would one still giving 384 after the field became 100.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<int32_t> facings;
            for (const std::shared_ptr<const EntityInit>& init : config.FacingInitValues()) {
                const auto* facing = dynamic_cast<const FacingInit*>(init.get());
                ASSERT_NE(facing, nullptr);
                facings.push_back(facing->Value().Angle());
            }
            EXPECT_EQ(facings, std::vector<int32_t>{preview});
        }
    }
}

} // namespace GroundMoverFacingInitTests
} // namespace Veltor::Common
