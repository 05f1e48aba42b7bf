/*
 * Checks an overlay whose frames count backwards while another entity is linked to it. The fixture
 * builds a host and a visitor from the same parts; a test queues an action on the visitor, links
 * it to the host's overlay, and then ticks the overlay, which is when a link that no longer holds
 * is dropped. The remaining tests cover frame bounds, depth, damage variants and the preview.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/LinkedFrameOverlay.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHostConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitchConfig.h"
#include "Veltor.Mods.Common/Transport/Gathering/HostVisitAction.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Veltor::Common {
namespace LinkedFrameOverlayTests {

// An action that never finishes on its own, as Tick keeps returning false. It gives the visitor a
// current action that is not a visit.
class Waiting final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return false; }
};

// Two "things", each with a linked frame overlay of "linked" (5 frames)
// and a handler switch: the visitor links itself to the host's overlay.
struct DockWorld {
    DockWorld() {
        w.parts = {overlay, std::make_shared<HandlerSwitchConfig>()};
        w.Start();
        host = w.Unit();
        visitor = w.Unit();
    }
    LinkedFrameOverlay& Overlay() { return host->Get<LinkedFrameOverlay>(); }
    // Makes the action that counts as visiting the host. It is given the fixture's berth, so the
    // fixture has to stay alive while the action is in use.
    std::shared_ptr<EntityAction> Visit() {
        return std::make_shared<HostVisitAction>(*visitor, 0, *host, berth, 0, false, false, Int3Offset::Zero, 0);
    }
    // Links with the cell the visitor stands in now, so the link holds until the visitor's cell
    // differs from it.
    void Link() { Overlay().LinkTo(*host, *visitor, visitor->Location()); }

    std::shared_ptr<LinkedFrameOverlayConfig> overlay = std::make_shared<LinkedFrameOverlayConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    BerthHostConfig berthConfig;
    // Declared after its config, so the config is constructed first and destroyed last.
    BerthHost berth{&berthConfig};
    std::shared_ptr<SimEntity> host, visitor;
};

TEST(LinkedFrameOverlayTests, ALinkSetsTheFrameBaseWhichHoldsOnlyWhileTheVisitorStaysAndVisits) {
    struct Case {
        const char* What;
        bool Visiting;
        bool Moves;
        bool Leaves;
        bool Holds;
    };
    const Case cases[] = {
        {"visiting where it linked", true, false, false, true},
        {"no unfinished action", false, false, false, false},
        {"moved to another cell", true, true, false, false},
        {"left the world", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        DockWorld d;
        d.visitor->QueueAction(false, c.Visiting ? d.Visit() : std::make_shared<Waiting>());
        // Leaves the visitor with no unfinished action, so the link has nothing to keep it alive.
        if (!c.Visiting) d.visitor->CancelCurrentAction();
        d.Link();
        // Linking sets the base to the last frame: 5 frames give 5 - 1 = 4. This happens at once,
        // before the first tick.
        EXPECT_EQ(d.Overlay().FrameBase(), 4);
        EXPECT_EQ(d.Overlay().Linked(), d.visitor.get());
        // The visitor's cell is not the one it linked from.
        if (c.Moves) d.Overlay().LinkTo(*d.host, *d.visitor, PackedCell(5, 5, 0));
        if (c.Leaves) d.w.World().RemoveEntity(*d.visitor);
        // The link is tested here and not when the visitor moves or leaves, so until this call the
        // overlay still reports the old visitor.
        d.Overlay().Tick(*d.host);
        EXPECT_EQ(d.Overlay().FrameBase(), c.Holds ? 4 : 0);
        EXPECT_EQ(d.Overlay().Linked() != nullptr, c.Holds);
    }
}

TEST(LinkedFrameOverlayTests, ASecondLinkReplacesTheFirstAndResetsTheFrameBase) {
    DockWorld d;
    d.visitor->QueueAction(false, d.Visit());
    d.Link();
    d.Overlay().Tick(*d.host);
    std::shared_ptr<SimEntity> other = d.w.Unit();
    // The second entity has no visit queued. The link is still reported because the overlay isn't
    // ticked again before the checks.
    d.Overlay().LinkTo(*d.host, *other, PackedCell(3, 3, 0));
    EXPECT_EQ(d.Overlay().Linked(), other.get());
    EXPECT_EQ(d.Overlay().LinkToken(), PackedCell(3, 3, 0));
    EXPECT_EQ(d.Overlay().FrameBase(), 4);
}

TEST(LinkedFrameOverlayTests, TheFrameStaysWithinTheSequenceWhenTheLinkBreaks) {
    DockWorld d;
    d.visitor->QueueAction(false, d.Visit());
    d.Link();
    SpriteAnimation& a = d.Overlay().Animation();
    // A tick shows the base less the last frame: 4 - 0 = 4.
    a.Tick();
    ASSERT_EQ(a.CurrentFrame(), 4) << "the base less the frame shown before";
    d.w.World().RemoveEntity(*d.visitor);
    // Drops the link and sets the base to 0 while the animation still shows frame 4. The next
    // result would be 0 - 4 = -4, so it must be held at 0 or the sprite lookup would go out of
    // range; the later ticks give 0 - 0 = 0.
    d.Overlay().Tick(*d.host);
    ASSERT_EQ(d.Overlay().FrameBase(), 0);
    for (int i = 0; i < 3; ++i) {
        a.Tick();
        EXPECT_EQ(a.CurrentFrame(), 0) << "0 less the last frame points before the first";
        EXPECT_NO_THROW(a.CurrentSprite());
    }
}

TEST(LinkedFrameOverlayTests, TheOverlaySortsOverTheFootprintAndFollowsTheDamageState) {
    DockWorld d;
    LinkedFrameOverlay& overlay = d.Overlay();
    EXPECT_EQ(overlay.DepthOffset(), 512) << "no footprint: its centre offset counts as zero";
    EXPECT_EQ(overlay.Overlay().ZOffset()(d.host->CenterPosition()), 512);
    SpriteAnimation& a = overlay.Animation();
    EXPECT_EQ(a.CurrentSequence(), a.GetSequence("linked"));
    DamageEvent heavy;
    heavy.NewState = DamageState::Damaged;
    overlay.OnDamageStateChanged(*d.host, heavy);
    EXPECT_EQ(a.CurrentSequence(), a.GetSequence("linked")) << "no variant for that state";
    // "Damaged" changed nothing above, so this state is the one that proves the switch to the
    // "heavy-" variant.
    heavy.NewState = static_cast<DamageState>(8);
    overlay.OnDamageStateChanged(*d.host, heavy);
    EXPECT_EQ(a.CurrentSequence(), a.GetSequence("heavy-linked"));
}

TEST(LinkedFrameOverlayTests, ThePreviewAlwaysShowsTheFirstFrameOfTheVariant) {
    DockWorld d;
    // Set after the fixture built its entities, so it matters only for the preview. Unlike the
    // facing overlay, this one must be previewed even when disabled.
    d.overlay->Condition = std::make_shared<FlagExpression>("never");
    d.overlay->EvaluateDefaultCondition();
    auto kind = EntityDescriptor::FromConfigs("Thing", {d.w.sprites, d.overlay});
    TypeIndexedSet inits;
    inits.Add(std::make_shared<HealthInit>(30, false));
    EntityPreviewValues values(*kind, d.w.Renderer(), inits);
    std::vector<PreviewSprite> sprites;
    for (const PreviewSprite& s : d.overlay->EnumeratePreviewSprites(values, "tank", values.MakeFacingFunction(), {}))
        sprites.push_back(s);
    ASSERT_EQ(sprites.size(), 1u) << "even when disabled with no flags";
    SpriteAnimation& a = *sprites[0].Animation;
    EXPECT_EQ(a.CurrentSequence(), a.GetSequence("heavy-linked"));
    // Nothing is linked in a preview, so ticking must not move the frame.
    for (int i = 0; i < 3; ++i) a.Tick();
    EXPECT_EQ(a.CurrentFrame(), 0);
    EXPECT_EQ((*sprites[0].Depth)(), 512);
    EXPECT_EQ((*sprites[0].Offset)(), Int3Offset::Zero);
}

} // namespace LinkedFrameOverlayTests
} // namespace Veltor::Common
