/*
 * Checks what a viewer gets to see of the real Concealment component: the palette recolouring of
 * render mode 3 and the animations played on concealing and revealing. PaletteWorld keeps the
 * concealed entity in a rules world and passes a separate renderer to the component, where
 * RenderTick looks up the palette and ModifyRenderables then uses it. PaletteNote records the
 * palette name handed to a copy, so the result can be compared as text. EffectWorld instead runs a
 * full world tick by tick, with two concealments on one entity, and reads the running animations
 * back as sequence names.
 */
#include "Veltor.Mods.Common/Visibility/Concealment.h"

#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Presentation/RendererPaletteBank.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"

#include "../../Veltor.Game/Graphics/RendererFixture.h"
#include "../Drawing/Bodies/SpriteBodyWorld.h"
#include "../Helpers/RulesWorld.h"
#include "TestSupport/Graphics/PlainDrawView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ConcealmentShownTests {

// Writes down the palette of every copy asked of it; copies keep its marked
// flag and the palette they were made with.
class PaletteNote final : public SelfPreparedRenderable {
public:
    // An empty optional means that no palette was given, which Drawn reports as "none".
    PaletteNote(bool marked, std::optional<std::string> palette) : marked_(marked), palette_(std::move(palette)) {}
    const std::optional<std::string>& PaletteName() const noexcept { return palette_; }
    Int3Position Position() const override { return {}; }
    int32_t ZOffset() const override { return 0; }
    bool Marked() const override { return marked_; }
    RenderablePtr WithPalette(std::optional<PaletteReference> palette) const override {
        // The name is taken from the reference at the time of the copy, so the note still tells
        // which palette was asked for after the reference is gone.
        return std::make_shared<PaletteNote>(marked_, palette ? std::optional<std::string>(palette->Name())
                                                              : std::optional<std::string>());
    }
    RenderablePtr WithZOffset(int32_t) const override { return Self(); }
    RenderablePtr OffsetBy(Int3Offset) const override { return Self(); }
    RenderablePtr AsMarked() const override { return std::make_shared<PaletteNote>(true, palette_); }
    void Render(const WorldDrawView&) const override {}
    void RenderDebugBounds(const WorldDrawView&) const override {}
    IntRect ScreenBounds(const WorldDrawView&) const override { return IntRect::Empty; }

private:
    bool marked_;
    std::optional<std::string> palette_;
};

// The rules world for the concealed entities, and a presenter of its own
// whose palette bank holds "cloak" and "cloakMulti0": the component only
// asks the presenter for palettes. The bank needs the recording renderer.
struct PaletteWorld {
    // The renderer gets a small world of its own, apart from the rules world that holds the
    // entity. It is built from the content, target, settings and graphics of the fixture, so shown
    // has to be declared before it.
    PaletteWorld()
        : renderer(std::make_unique<SimulationWorld>(Veltor::Testing::LoadTestMap(*shown.content, 8, 8, "0,0,8,8"),
                                                     nullptr, WorldKind::Match),
                   shown.target, shown.viewportSettings, shown.graphics, std::make_unique<RendererPaletteBank>()) {
        w.Start();
        // The colours have no bearing on the results, as the tests compare palette names only.
        const std::vector<uint32_t> colours(256, 0xFF000000u);
        for (const char* name : {"cloak", "cloakMulti0"})
            renderer.AddPalette(name, std::make_shared<FixedPalette>(std::span<const uint32_t>(colours)), false, false);
    }

    // A second call replaces the stored entity, so finish with the first concealment before making
    // another: Drawn passes whatever entity was made last.
    Concealment& Hidden(ParticipantObject* owner, const ConcealmentConfig& config) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Concealment>(config));
        entity = w.Unit(owner, {2048, 2048, 0}, std::move(parts));
        return entity->Get<Concealment>();
    }

    // The palette names of the drawn copies of a sprite and an overlay item
    // ("-" for an item left alone, "none" for a copy without palette).
    std::vector<std::string> Drawn(const Concealment& c) {
        RenderableList looks = {std::make_shared<PaletteNote>(false, std::nullopt),
                                std::make_shared<PaletteNote>(true, std::nullopt)};
        // Keeps the original pointers, since an item left alone is recognised by being the very
        // same object after the call.
        const RenderableList before = looks;
        RenderableList out = c.ModifyRenderables(*entity, renderer, looks);
        std::vector<std::string> names;
        // Items are matched by index, which relies on the result keeping the order of the input
        // and not being longer. An empty result, for a hidden entity, gives an empty list of
        // names.
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i] == before[i]) {
                names.push_back("-");
                continue;
            }
            const auto* note = dynamic_cast<const PaletteNote*>(out[i].get());
            names.push_back(note == nullptr ? "?" : note->PaletteName().value_or("none"));
        }
        return names;
    }

    Veltor::Testing::PresentationFixture shown;
    WorldRenderer renderer;
    Testing::RulesWorld w;
    SimEntity* entity = nullptr;
};

class ConcealmentPaletteTest : public Veltor::Testing::RendererTest {
protected:
    void SetUp() override {
        // The base set-up has to run before the renderer is made, and both before a test body
        // constructs a PaletteWorld.
        RendererTest::SetUp();
        MakeRenderer();
    }
};

TEST_F(ConcealmentPaletteTest, TheThirdModeRecoloursAllButOverlayItemsWithThePaletteTheLastRenderTickFound) {
    struct Case {
        const char* Name;
        std::string Palette;
        bool PlayerPalette;
        std::vector<std::string> Drawn;
    };
    // The first item is the sprite and the second the overlay. With the player palette flag the
    // name looked up is the configured one followed by the owner's, "cloak" and "Multi0"; without
    // a palette name the sprite stays as it was.
    const Case cases[] = {
        {"named palette", "cloak", false, {"cloak", "-"}},
        {"owner's player palette", "cloak", true, {"cloakMulti0", "-"}},
        {"no palette named", "", false, {"-", "-"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        PaletteWorld s;
        ConcealmentConfig config;
        config.RenderMode = 3;
        config.ConcealPalette = k.Palette;
        config.ConcealPaletteIsPlayerPalette = k.PlayerPalette;
        Concealment& c = s.Hidden(s.w.viewer, config);
        // Setting the countdown to 0 conceals at once, without ticking the entity.
        c.SetCountdown(0);
        // The entity is concealed already, but the palette is looked up in RenderTick and not
        // while drawing, so nothing is recoloured yet.
        EXPECT_EQ(s.Drawn(c), (std::vector<std::string>{"-", "-"})) << "no render tick yet";
        c.RenderTick(s.renderer, *s.entity);
        EXPECT_EQ(s.Drawn(c), k.Drawn);
        // The palette found by the tick is no longer applied once the countdown is above 0: being
        // concealed is checked again on drawing.
        c.SetCountdown(4);
        EXPECT_EQ(s.Drawn(c), (std::vector<std::string>{"-", "-"})) << "not concealed";
    }
}

TEST_F(ConcealmentPaletteTest, TheThirdModeHidesFromViewersWithoutADetectorAndIgnoresOtherViews) {
    PaletteWorld s;
    ConcealmentConfig config;
    config.RenderMode = 3;
    config.ConcealPalette = "cloak";
    Concealment& theirs = s.Hidden(s.w.enemy, config);
    theirs.SetCountdown(0);
    theirs.RenderTick(s.renderer, *s.entity);
    // The list is empty rather than recoloured: a viewer who cannot see the entity gets none of
    // its items, although the render tick had a palette to find.
    EXPECT_TRUE(s.Drawn(theirs).empty());

    // A view that is not a world presenter finds no palette.
    Concealment& mine = s.Hidden(s.w.viewer, config);
    mine.SetCountdown(0);
    ::Veltor::Testing::PlainDrawView plain;
    mine.RenderTick(plain, *s.entity);
    EXPECT_EQ(s.Drawn(mine), (std::vector<std::string>{"-", "-"}));
    // The same component recolours after a tick with the real renderer, so the plain view before
    // it did not spoil later lookups.
    mine.RenderTick(s.renderer, *s.entity);
    EXPECT_EQ(s.Drawn(mine), (std::vector<std::string>{"cloak", "-"}));
}

// A shown world whose world entity hands out sprite sequences, with the
// concealed entity "hidden" of Multi0 standing still at (4096, 2048).
struct EffectWorld {
    EffectWorld()
        : shown([this](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<Veltor::Testing::BodyTestSequences>(shown.sequences);
                        }});
              // The callbacks read the two configs when an entity is created, so a test may still
              // change them after this constructor, as long as it does so before calling Hidden.
              rules.Add("hidden", {Veltor::Testing::Makes<Testing::Spot>(Int3Position(4096, 2048, 0)),
                                   [this](EntityInitContext& c) { return first.Create(c); },
                                   [this](EntityInitContext& c) { return second.Create(c); }});
          }),
          players(shown.Participants({{"Multi0", 1}, {"Multi1", 2}})) {
        for (ConcealmentConfig* c : {&first, &second}) {
            // Concealing plays "once" and revealing plays "loop", so the sequence name alone tells
            // which change was animated.
            c->EffectImage = "fx";
            c->ConcealEffectSequence = "once";
            c->RevealEffectSequence = "loop";
            c->GroupName = "pair";
        }
        // Different delays make the two members conceal one tick apart, the first on tick 2 and
        // the second on tick 3, so a second animation could not hide behind the first.
        first.InitialDelay = 2;
        second.InitialDelay = 3;
    }

    std::shared_ptr<SimEntity> Hidden() {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*players[0]));
        return shown.World().CreateEntity(true, "hidden", inits);
    }
    // The sequences of the change animations now in the world ("queued"
    // for one that starts at the next tick).
    std::vector<std::string> Animations() {
        std::vector<std::string> names;
        for (const auto& effect : shown.World().Effects())
            if (const auto* shownEffect = dynamic_cast<const PositionedSpriteEffect*>(effect.get())) {
                const auto& sequence = shownEffect->Animation().CurrentSequence();
                // An effect that has started but has no sequence is also reported as "queued".
                // Effects of other types are left out of the list.
                names.push_back(shownEffect->Started() && sequence != nullptr ? std::string(sequence->Name())
                                                                              : "queued");
            }
        return names;
    }

    ConcealmentConfig first, second;
    Veltor::Testing::ShownEffectWorld shown;
    std::vector<ParticipantObject*> players;
};

TEST(ConcealmentShownTests, AGroupAnimatesTheFirstConcealmentAndTheLastReveal) {
    EffectWorld s;
    std::shared_ptr<SimEntity> entity = s.Hidden();
    // Index 0 is the concealment with the delay of 2, as the members come in the order of the
    // rules.
    std::vector<Concealment*> members;
    for (Concealment& c : entity->All<Concealment>()) members.push_back(&c);
    ASSERT_EQ(members.size(), 2u);

    s.shown.World().Tick();
    EXPECT_TRUE(s.Animations().empty());
    s.shown.World().Tick(); // the first conceals; its animation comes at the end of this tick
    ASSERT_TRUE(members[0]->IsConcealed());
    EXPECT_EQ(s.Animations(), std::vector<std::string>{"queued"});
    s.shown.World().Tick(); // the second conceals silently
    ASSERT_TRUE(members[1]->IsConcealed());
    EXPECT_EQ(s.Animations(), std::vector<std::string>{"once"});
    // The limit of ten ticks turns an animation that never ends into a failure below instead of an
    // endless loop.
    for (int i = 0; i < 10 && !s.Animations().empty(); ++i) s.shown.World().Tick();
    ASSERT_TRUE(s.Animations().empty()) << "the animation plays once";

    members[0]->Reveal();
    // Reveal is followed by a tick before looking, because the animation for a change enters the
    // world during a tick.
    s.shown.World().Tick();
    EXPECT_TRUE(s.Animations().empty()) << "the other member still conceals";
    members[1]->Reveal();
    s.shown.World().Tick();
    EXPECT_EQ(s.Animations(), std::vector<std::string>{"queued"});
    s.shown.World().Tick();
    EXPECT_EQ(s.Animations(), std::vector<std::string>{"loop"});
}

TEST(ConcealmentShownTests, ConcealingFromCreationAndItsFirstRevealShowNoAnimation) {
    EffectWorld s;
    // With no delay the entity is concealed as soon as it is created, before any tick.
    s.first.InitialDelay = 0;
    s.first.RevealOn = 569 | 2; // the first tick counts as a move
    s.first.GroupName = "";
    s.second.GroupName = "other";
    // The two concealments no longer share a group, and this one stays unconcealed for the whole
    // test, so the animations seen come from the first.
    s.second.InitialDelay = 1000;
    std::shared_ptr<SimEntity> entity = s.Hidden();
    Concealment& c = *entity->All<Concealment>().begin();
    EXPECT_TRUE(c.IsConcealed());
    s.shown.World().Tick();
    EXPECT_FALSE(c.IsConcealed());
    EXPECT_TRUE(s.Animations().empty());
    // The reveal on the first tick set the countdown to 30. The entity stands still, so no further
    // move resets it, and 30 more ticks bring it to exactly 0.
    for (int i = 0; i < 30; ++i) s.shown.World().Tick();
    EXPECT_TRUE(c.IsConcealed());
    // The animation was queued in the tick that concealed the entity; it takes one more to start
    // and show its sequence.
    s.shown.World().Tick();
    EXPECT_EQ(s.Animations(), std::vector<std::string>{"once"}) << "later changes animate";
}

} // namespace ConcealmentShownTests
} // namespace Veltor::Common
