/*
 * Checks drawable slots that append an instance to a batch when rendered, and a sequence that
 * yields one such slot on each pass. A slot reaches its batch through a raw pointer, so each test
 * declares the batch before the slots that point to it. Rendering is judged by reading the batch
 * back, while bounds and debug drawing go through a plain view and a recording drawer.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Drawing/IndexedSlot.h"
#include "Veltor.Mods.Tesk/Drawing/IndexedSlotSequence.h"

#include "TestSupport/Graphics/PlainDrawView.h"
#include "Veltor.Mods.Common/DrawItems/RecordingColourDrawer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace Veltor::Tesk {
namespace IndexedSlotTests {

TEST(IndexedSlotTest, IndexMustNameOneOf48Variants) {
    IndexedSlotBatch batch;
    EXPECT_EQ(IndexedSlot(&batch, {1, 2, 3}, 47).Index(), 47);
    EXPECT_EQ(IndexedSlot(&batch, {1, 2, 3}, 0).Index(), 0);
    // 48 is the first index past the end and -1 lies just below the start; the constructor itself
    // has to throw.
    for (int32_t index : {48, -1, 1000}) {
        try {
            IndexedSlot(&batch, {1, 2, 3}, index);
            ADD_FAILURE() << index;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "index");
        }
    }
}

TEST(IndexedSlotTest, RendersAppendInstancesToTheOwner) {
    IndexedSlotBatch batch;
    const Veltor::Testing::PlainDrawView view({10, 20});
    auto slot = std::make_shared<IndexedSlot>(&batch, Int3Position(100, 200, 30), 7);
    slot->PrepareRender(view)->Render(view);
    slot->Render(view);
    ASSERT_EQ(batch.Count(), 2);
    EXPECT_EQ(batch.Changes(), 2u);
    const IndexedSlotInstance& first = batch.Instances()[0];
    EXPECT_EQ(first.X, 100.0f);
    // The height comes off the Y position, 200 - 30 = 170, while Z keeps the full 200. The view's
    // corner (10, 20) is not subtracted here, unlike in the screen bounds.
    EXPECT_EQ(first.Y, 170.0f);
    EXPECT_EQ(first.Z, 200.0f);
    EXPECT_EQ(first.Index, 7);
    EXPECT_EQ(std::memcmp(&batch.Instances()[0], &batch.Instances()[1], sizeof(IndexedSlotInstance)), 0);

    // Copies that would change palette, depth offset, position or mark give the item itself.
    EXPECT_EQ(slot->OffsetBy({5, 5, 5}).get(), slot.get());
    EXPECT_EQ(slot->OffsetBy({5, 5, 5})->Position(), Int3Position(100, 200, 30));
    EXPECT_EQ(slot->WithZOffset(9).get(), slot.get());
    EXPECT_EQ(slot->WithPalette(std::nullopt).get(), slot.get());
    EXPECT_EQ(slot->AsMarked().get(), slot.get());
    EXPECT_EQ(slot->ZOffset(), 0);
    EXPECT_FALSE(slot->Marked());
    EXPECT_THROW(IndexedSlot(nullptr, {0, 0, 0}, 1).Render(view), NullReferenceError);
}

TEST(IndexedSlotTest, BoundsAndDebugOutlineAreA64PixelBox) {
    IndexedSlotBatch batch;
    const Veltor::Testing::PlainDrawView view({10, 20});
    const IndexedSlot slot(&batch, {100, 200, 30}, 3);
    const IntRect bounds = slot.ScreenBounds(view);
    // 100 - 10 = 90 and 200 - 30 - 20 = 150: both the view's corner and the height come off, and
    // the result is the top left corner of the box.
    EXPECT_EQ(bounds, IntRect(90, 150, 64, 64));
    Common::Testing::RecordingColourDrawer screen;
    slot.DrawDebug(view, screen);
    const ArgbColor red(0xFFFF0000u);
    EXPECT_EQ(screen.calls,
              (std::vector<Common::Testing::DrawCall>{{"rect", {{90, 150, 0}, {154, 214, 0}}, 1.0f, red, red}}));
    EXPECT_EQ(batch.Count(), 0);
}

TEST(IndexedSlotSequenceTest, EveryPassYieldsOneSlot) {
    IndexedSlotBatch batch;
    IndexedSlotSequence sequence(&batch, {4, 5, 6}, 12);
    auto countPass = [&sequence, &batch]() {
        int32_t count = 0;
        for (const RenderablePtr& item : sequence) {
            // The lambda returns a count and ASSERT macros need a void function, so a failed cast
            // is guarded by hand.
            const auto* slot = dynamic_cast<const IndexedSlot*>(item.get());
            EXPECT_NE(slot, nullptr);
            if (slot != nullptr) {
                EXPECT_EQ(slot->Index(), 12);
                EXPECT_EQ(slot->Owner(), &batch);
                EXPECT_EQ(slot->Position(), Int3Position(4, 5, 6));
            }
            ++count;
        }
        return count;
    };
    EXPECT_EQ(countPass(), 1);
    EXPECT_EQ(countPass(), 1);
    int32_t elsewhere = 0;
    // A pass on another thread also starts from the beginning; the join comes before elsewhere is
    // read.
    std::thread([&] { elsewhere = countPass(); }).join();
    EXPECT_EQ(elsewhere, 1);
    EXPECT_THROW(sequence.Reset(), NotSupportedError);

    IndexedSlotSequence bad(&batch, {0, 0, 0}, 48);
    // The sequence accepts the bad index when it is built; the error comes once the loop asks for
    // the slot.
    EXPECT_THROW(for (const RenderablePtr& item : bad)(void) item, ArgumentOutOfRangeError);
}

} // namespace IndexedSlotTests
} // namespace Veltor::Tesk
