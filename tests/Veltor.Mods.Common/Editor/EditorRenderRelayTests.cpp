/*
 * Checks that the relay passes calls to its inner drawing in a map-editing world with an inner
 * set, and answers for itself otherwise. The test sets up a world from the case, calls the relay
 * and compares the inner's update count and the returned lists.
 */
#include "Veltor.Mods.Common/Editor/EditorRenderRelay.h"
#include "Veltor.Game/Presentation/PresentationFixture.h"
#include <gtest/gtest.h>

namespace Veltor::Common {
namespace EditorRenderRelayTests {

class CountingDrawing final : public EditorDrawing {
public:
    void Update(WorldRenderer&, SimEntity&) override { ++updates; }
    SharedRenderables Render(SimEntity&, WorldRenderer&) override { return answer; }
    SharedRenderables RenderOverlay(SimEntity&, WorldRenderer&) override { return answer; }
    // The inner says true to both questions, so the relay's false shows that it does not pass them
    // on.
    bool Partitioned() const override { return true; }
    bool ScreenSpace() const override { return true; }

    int updates = 0;
    // Empty like the relay's own list, but a separate object. Shared pointers compare by address,
    // so the test can tell which of the two came back.
    SharedRenderables answer = std::make_shared<const RenderableList>();
};

struct RelayCase {
    WorldKind kind;
    bool withInner;
    bool innerAnswersNone;
    bool forwarded;
};

class RelayTest : public ::testing::TestWithParam<RelayCase> {};

TEST_P(RelayTest, ForwardsOnlyInTheEditorWorldWithAnInner) {
    const RelayCase c = GetParam();
    Veltor::Testing::PresentationFixture shown(c.kind);
    SimEntity& entity = *shown.Box(IntRect(0, 0, 1, 1), {}).first;
    auto inner = std::make_shared<CountingDrawing>();
    if (c.innerAnswersNone) inner->answer = nullptr;
    EditorRenderRelay relay;
    if (c.withInner) relay.SetInner(inner);

    relay.Update(*shown.renderer, entity);
    const SharedRenderables world = relay.Render(entity, *shown.renderer);
    const SharedRenderables overlay = relay.RenderOverlay(entity, *shown.renderer);

    // The inner exists even when it was not handed over, and its count must then be 0. A null
    // answer still counts as forwarded, but the relay puts its empty list in its place.
    EXPECT_EQ(inner->updates, c.forwarded ? 1 : 0);
    const SharedRenderables& expected =
        c.forwarded && !c.innerAnswersNone ? inner->answer : EditorRenderRelay::EmptyRenderables();
    EXPECT_EQ(world, expected);
    EXPECT_EQ(overlay, expected);
    EXPECT_FALSE(relay.Partitioned());
    EXPECT_FALSE(relay.ScreenSpace());
}

INSTANTIATE_TEST_SUITE_P(Worlds, RelayTest,
                         ::testing::Values(RelayCase{WorldKind::Match, true, false, false},
                                           RelayCase{WorldKind::MapEditing, false, false, false},
                                           RelayCase{WorldKind::MapEditing, true, false, true},
                                           RelayCase{WorldKind::MapEditing, true, true, true}));

} // namespace EditorRenderRelayTests
} // namespace Veltor::Common
