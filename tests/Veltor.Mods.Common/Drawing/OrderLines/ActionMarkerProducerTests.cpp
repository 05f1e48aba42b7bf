/*
 * Feeds a hand-made chain of actions to the marker producer and checks which targets become
 * drawable items, in what order and at what depth.
 */
#include "Veltor.Mods.Common/Drawing/OrderLines/ActionMarkerProducer.h"

#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ActionMarkerProducerTests {

class FakeChain final : public ActionMarkerSource {
public:
    std::vector<PendingAction> Actions() const override { return actions; }
    std::vector<PendingAction> actions;
};

TEST(ActionMarkerProducerTest, PendingActionsShowTheirValidTargets) {
    auto sheet = Sheet::CreateSquare(Sheet::FullColourKind, 16);
    auto sprite = std::make_shared<const SpriteFrame>(
        SpriteFrame::CreateDefaultOffset(sheet, {0, 0}, {4, 4}, SpriteFrame::FullColourChannel, 1));
    using Marker = ActionMarkerSource::TargetMarker;
    FakeChain chain;
    // Each marker has its own X, so the result shows which ones survived. Done and cancelling
    // actions drop 1 and 6, an invalid target drops 3, a missing sprite drops 4, and the action
    // without markers adds nothing.
    chain.actions = {
        {EntityActionState::Done, {Marker{sprite, true, {1, 0, 0}}}},
        {EntityActionState::Active,
         {Marker{sprite, true, {2, 0, 0}}, Marker{sprite, false, {3, 0, 0}}, Marker{nullptr, true, {4, 0, 0}},
          Marker{sprite, true, {5, 0, 0}}}},
        {EntityActionState::Canceling, {Marker{sprite, true, {6, 0, 0}}}},
        {EntityActionState::Queued, {}},
        {EntityActionState::Queued, {Marker{sprite, true, {7, 0, 0}}}},
    };
    // The producer is a temporary that ends with this statement, so the list is kept in a variable
    // of its own.
    auto items = std::make_shared<ActionMarkerProducer>(chain, std::nullopt)->Items();
    std::vector<int32_t> xs;
    for (const RenderablePtr& item : items) {
        xs.push_back(item->Position().X);
        EXPECT_EQ(item->ZOffset(), ActionMarkerProducer::MarkerDepthOffset);
        EXPECT_FALSE(item->Marked());
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{2, 5, 7}));
}

} // namespace ActionMarkerProducerTests
} // namespace Veltor::Common
