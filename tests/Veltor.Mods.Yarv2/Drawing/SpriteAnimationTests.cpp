/*
 * Follows a disguised "spy" through borrowing another kind's look, playing an overlay and passing
 * on paired notices. BodyScene registers both kinds, writes their sequences into a virtual file
 * and creates the participants; Spy then makes the entity under test. The notifier plays a
 * sequence on the body it finds by name and afterwards tells the listeners on the same entity,
 * here the overlay and the PairLog. World ticks advance the concealment and the animations, so
 * many checks come after a run of ticks.
 */
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Flags/NoticeFlags.h"
#include "Veltor.Mods.Yarv2/Concealment/Concealment.h"
#include "Veltor.Mods.Yarv2/Concealment/ConcealmentConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/BodyAnimationNotifier.h"
#include "Veltor.Mods.Yarv2/Drawing/BodyAnimationNotifierConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/DisguiseBody.h"
#include "Veltor.Mods.Yarv2/Drawing/DisguiseBodyConfig.h"
#include "Veltor.Mods.Yarv2/Drawing/OverlayAnimation.h"
#include "Veltor.Mods.Yarv2/Drawing/OverlayAnimationConfig.h"

#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace SpriteAnimationTests {

using Veltor::Testing::BodyTestSequences;
using Veltor::Testing::BodyTestSpot;
using Veltor::Testing::Makes;

// What the notification pair told the entity, in order.
class PairLog final : public Object, public Common::NotificationPairListener {
public:
    void OnPairOpened(SimEntity&) override { heard.push_back("opened"); }
    void OnPairClosed(SimEntity&) override { heard.push_back("closed"); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PairLog>("SpriteAnimationTestPairLog").Interface<Common::NotificationPairListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> heard;
};

// A shown world with the images "spy" and "tank". A "spy" has a sprite
// body, a concealment that borrows the look of a "tank" at once and shows
// "Other" as its owner, the disguise body, an overlay, a notifier for the
// body named `notified` and a log of the pair notices; a "tank" has its
// sprite body and a body of its own.
struct BodyScene {
    // A test can name a body the spy does not have, or choose another end sequence. Other settings
    // are changed through the shared configs before Spy is called.
    explicit BodyScene(const std::string& notified = "body", const std::string& endSequence = "overlay-end")
        : shown([this](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            // The table is filled while `shown` is still under construction, and
                            // its sequence cache is assigned further down in the constructor body.
                            // The factory therefore reaches the cache through `this` instead of
                            // taking its value now.
                            return std::make_unique<BodyTestSequences>(shown.sequences);
                        }});
              rules.AddConfigs("spy", {std::make_shared<Veltor::Testing::FactoryConfig>(Makes<BodyTestSpot>()),
                                       spySprites, conceal, disguise, overlay, notifier,
                                       std::make_shared<Veltor::Testing::FactoryConfig>(Makes<PairLog>())});
              rules.AddConfigs("tank", {std::make_shared<Veltor::Testing::FactoryConfig>(Makes<BodyTestSpot>()),
                                        tankSprites, tankBody});
          }) {
        spySprites->Image = "spy";
        tankSprites->Image = "tank";
        tankBody->Sequence = "drive";
        conceal->InitialDelay = 0;
        // No move reveals it: the first tick would count as one.
        conceal->RevealOn = 285;
        conceal->DisguiseOwner = "Other";
        conceal->DisguiseTypes = {"tank"};
        conceal->EvaluateDefaultConditions();
        disguise->EvaluateDefaultConditions();
        overlay->StartSequence = "overlay-start";
        overlay->LoopSequence = "overlay-loop";
        overlay->EndSequence = endSequence;
        overlay->EvaluateDefaultCondition();
        notifier->Body = notified;
        notifier->EvaluateDefaultCondition();
        tankBody->EvaluateDefaultConditions();
        // "drive" exists for the tank alone, and "open", "close" and the overlay sequences for the
        // spy alone. The image a body is showing therefore decides which sequences it can play.
        shown.graphics.files.Set("sequences.yaml", "spy:\n"
                                                   "    idle:\n        Length: 2\n"
                                                   "    open:\n        Length: 2\n"
                                                   "    close:\n        Length: 2\n"
                                                   "    overlay-start:\n        Length: 2\n"
                                                   "    overlay-loop:\n        Length: 3\n"
                                                   "    overlay-end:\n        Length: 2\n"
                                                   "tank:\n"
                                                   "    idle:\n        Length: 4\n"
                                                   "    drive:\n        Length: 4\n");
        // Built over the file set just above and assigned before the participants and the first
        // entity are made.
        shown.sequences = std::make_unique<SequenceCache>(shown.graphics.Files(), shown.graphics, nullptr, nullptr);
        players = shown.Participants({{"Me", 1}, {"Other", 2}});
    }
    // The spy belongs to "Me", the first participant, so the owner "Other" in its disguise differs
    // from the real one. The entity is also stored in kept, which keeps the returned reference
    // valid for as long as the scene lives.
    SimEntity& Spy() {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*players[0]));
        kept.push_back(shown.World().CreateEntity(true, "spy", inits));
        return *kept.back();
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) shown.World().Tick();
    }

    std::shared_ptr<Common::SpriteBodyConfig> spySprites = std::make_shared<Common::SpriteBodyConfig>();
    std::shared_ptr<Common::SpriteBodyConfig> tankSprites = std::make_shared<Common::SpriteBodyConfig>();
    std::shared_ptr<Common::BodyAnimationConfig> tankBody = std::make_shared<Common::BodyAnimationConfig>();
    std::shared_ptr<ConcealmentConfig> conceal = std::make_shared<ConcealmentConfig>();
    std::shared_ptr<DisguiseBodyConfig> disguise = std::make_shared<DisguiseBodyConfig>();
    std::shared_ptr<OverlayAnimationConfig> overlay = std::make_shared<OverlayAnimationConfig>();
    std::shared_ptr<BodyAnimationNotifierConfig> notifier = std::make_shared<BodyAnimationNotifierConfig>();
    // Declared after the configs because its constructor runs the callback that copies their
    // pointers into the rules; declared any earlier, it would read members that are not built yet.
    Veltor::Testing::ShownEffectWorld shown;
    std::vector<ParticipantObject*> players;
    // Comes after the world so that it is destroyed first and lets go of its entities while the
    // world still exists.
    std::vector<std::shared_ptr<SimEntity>> kept;
};

TEST(DisguiseBody, ShowsTheBorrowedLookWhileConcealedAndWorksOnlyOnAChange) {
    BodyScene s;
    SimEntity& spy = s.Spy();
    DisguiseBody& body = spy.Get<DisguiseBody>();
    const Concealment& c = spy.Get<Concealment>();
    // The look to borrow is already known when the entity is created, but the body takes it on
    // with the first tick.
    ASSERT_NE(c.Appearance(), nullptr) << "the rule set's tank";
    s.Tick();
    ASSERT_TRUE(c.IsConcealed());
    EXPECT_EQ(body.ShownImage(), std::optional<std::string>("tank"));
    EXPECT_EQ(body.Body().Image(), "tank");
    EXPECT_EQ(body.Body().CurrentSequence(), body.Body().GetSequence("drive")) << "the borrowed kind's sequence";
    EXPECT_EQ(body.Changes(), 1);
    // Changes counts switches of look, not ticks: it stays at 1 through five more ticks and
    // reaches 2 once the reveal has been noticed.
    s.Tick(5);
    EXPECT_EQ(body.Changes(), 1) << "an unchanged disguise does no work";

    spy.Get<Concealment>().Reveal();
    // The reveal reaches the body with the next tick, so its image is read after one.
    s.Tick();
    EXPECT_EQ(body.Changes(), 2);
    EXPECT_EQ(body.ShownImage(), std::nullopt);
    EXPECT_EQ(body.Body().Image(), "spy") << "revealed, its own look";
}

TEST(DisguiseBody, NothingToBorrowLeavesTheOwnLook) {
    BodyScene s;
    // No kind of this name is in the rules. The shared config can still be changed here because
    // the spy does not exist yet.
    s.conceal->DisguiseTypes = {"nothing"};
    SimEntity& spy = s.Spy();
    EXPECT_EQ(spy.Get<Concealment>().Appearance(), nullptr);
    s.Tick(3);
    EXPECT_EQ(spy.Get<DisguiseBody>().Changes(), 0);
    EXPECT_EQ(spy.Get<DisguiseBody>().Body().Image(), "spy");
}

TEST(OverlayAnimation, HiddenUntilStartedThenStartOnceAndTheLoop) {
    BodyScene s;
    SimEntity& spy = s.Spy();
    OverlayAnimation& overlay = spy.Get<OverlayAnimation>();
    EXPECT_FALSE(overlay.IsVisible());
    EXPECT_FALSE(overlay.Overlay().IsVisible()) << "nothing drawn before the start notice";
    // The notice is given to the overlay directly, without the notifier, so the start sequence
    // begins in this call and no tick is needed.
    overlay.OnPairOpened(spy);
    EXPECT_TRUE(overlay.Overlay().IsVisible());
    EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("overlay-start"));
    // Twenty ticks are enough for the two frames of the start sequence to run out and the loop to
    // take over.
    s.Tick(20);
    EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("overlay-loop"));
    // The end sequence replaces the loop at once, but the overlay stays visible until that
    // sequence has played.
    overlay.OnPairClosed(spy);
    EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("overlay-end"));
    s.Tick(20);
    EXPECT_FALSE(overlay.Overlay().IsVisible()) << "hidden once the end has played";
}

TEST(OverlayAnimation, AnEmptyEndSequenceKeepsTheLoop) {
    BodyScene s("body", "");
    SimEntity& spy = s.Spy();
    OverlayAnimation& overlay = spy.Get<OverlayAnimation>();
    overlay.OnStart();
    s.Tick(20);
    overlay.OnEnd();
    // The same twenty ticks were enough to hide the overlay in the test above, so the loop still
    // showing here means that no end was played.
    s.Tick(20);
    EXPECT_TRUE(overlay.Overlay().IsVisible());
    EXPECT_EQ(overlay.Animation().CurrentSequence(), overlay.Animation().GetSequence("overlay-loop"));
}

TEST(BodyAnimationNotifier, PlaysOnItsBodyThenPassesTheNoticeOn) {
    BodyScene s;
    SimEntity& spy = s.Spy();
    BodyAnimationNotifier& notifier = spy.Get<BodyAnimationNotifier>();
    ASSERT_EQ(notifier.Body(), &spy.Get<DisguiseBody>());
    // The disguise has to be off first, because the tank's image has no "open" or "close". The
    // 1000 ticks asked for outlast the 40 that follow.
    spy.Get<Concealment>().RevealFor(1000);
    notifier.NotifyFirst(spy, nullptr, 0);
    EXPECT_EQ(spy.Get<DisguiseBody>().CurrentSequenceName(), "open");
    EXPECT_TRUE(spy.Get<PairLog>().heard.empty()) << "not before it has played";
    s.Tick(20);
    // The first notice has been played and passed on by now, so the log keeps the two in order,
    // "opened" before "closed".
    notifier.NotifySecond(spy, nullptr, 0);
    s.Tick(20);
    EXPECT_EQ(spy.Get<PairLog>().heard, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(spy.Get<OverlayAnimation>().IsVisible()) << "the overlay followed the passed-on notices";
}

TEST(BodyAnimationNotifier, WithoutABodyOfThatNameItsNoticesDoNothing) {
    BodyScene s("turret");
    SimEntity& spy = s.Spy();
    BodyAnimationNotifier& notifier = spy.Get<BodyAnimationNotifier>();
    EXPECT_EQ(notifier.Body(), nullptr);
    // With no body to play on, the notice must neither throw nor be passed on, so the log stays
    // empty even after the wait.
    EXPECT_NO_THROW(notifier.NotifyFirst(spy, nullptr, 0));
    s.Tick(20);
    EXPECT_TRUE(spy.Get<PairLog>().heard.empty());
}

} // namespace SpriteAnimationTests
} // namespace Veltor::Yarv2
