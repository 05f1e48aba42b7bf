/*
 * Checks two adapters over the quad batch renderer: one hands out palettes by name, the other
 * offers the window size and a resizable world buffer. Each is driven through its own interface
 * and compared with the bank or renderer behind it, so a wrong forward shows up as a mismatch. The
 * fixture makes the renderer before either test body runs.
 */
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/RendererWorldTarget.h"
#include "Veltor.Game/Support/Errors.h"

#include "../Graphics/RendererFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace RendererAdaptersTests {

std::shared_ptr<FixedPalette> Solid(uint32_t colour) {
    // One colour fills all 256 entries, so any index, such as the 7 read below, tells which
    // palette answered.
    std::vector<uint32_t> colours(256, colour);
    return std::make_shared<FixedPalette>(std::span<const uint32_t>(colours));
}

class RendererAdaptersTest : public Testing::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
    }
};

TEST_F(RendererAdaptersTest, ThePaletteBankHandsOutAndRepointsTheRenderersReferences) {
    RendererPaletteBank bank;
    bank.AddPalette("terrain", Solid(0xFF000001u), false);
    bank.AddPalette("player", Solid(0xFF000002u), true);
    EXPECT_TRUE(bank.Contains("player"));
    EXPECT_FALSE(bank.Contains("absent"));
    EXPECT_EQ(bank.Rows(), bank.Bank().Rows());

    std::shared_ptr<PaletteReference> ref = bank.NewReference("player");
    EXPECT_EQ(ref->Name(), "player");
    EXPECT_EQ(ref->Index(), bank.Bank().GetPaletteIndex("player"));
    // Addresses are compared, so a reference tied to a copy of the bank would fail.
    EXPECT_EQ(&ref->Bank(), &bank.Bank());

    bank.ReplacePalette("player", Solid(0xFF000003u));
    // Replacing changes the bank's entry only: ref still yields 0xFF000002 until Repoint gives it
    // the new palette.
    EXPECT_EQ(ref->Palette()->ColourAt(7), 0xFF000002u);
    bank.Repoint(*ref);
    EXPECT_EQ(ref->Palette()->ColourAt(7), 0xFF000003u);

    EXPECT_THROW(bank.ReplacePalette("player", nullptr), ArgumentNullError);
    EXPECT_THROW(bank.NewReference("absent"), KeyNotFoundError);
    bank.Dispose();
}

TEST_F(RendererAdaptersTest, TheWorldTargetIsTheRenderersWindowAndWorldBuffer) {
    RendererWorldTarget target(*QuadBatchRenderer::Current());
    EXPECT_EQ(target.WindowSize(), QuadBatchRenderer::Current()->WindowSize());
    // No larger than the window's pixels need (the view is wider).
    target.ResizeWorldBuffer({3000, 1000});
    EXPECT_EQ(QuadBatchRenderer::Current()->WorldSheetSize(), Int2Pair(1024, 1024));
}

} // namespace RendererAdaptersTests
} // namespace Veltor
