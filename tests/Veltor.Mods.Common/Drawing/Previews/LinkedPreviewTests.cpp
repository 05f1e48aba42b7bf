/*
 * Checks how an entity linked to a carrier is previewed: LinkedPreviewItems draws it and
 * LinkedPreviewBounds gives its screen rectangles. Both work from one cache slot that the link
 * object holds, and the fake link here exposes that slot so tests can inspect or clear it. Asking
 * for items fills the slot while the link is live, whereas asking for bounds just measures what is
 * already there, so the order of the calls decides what a test sees. LinkWorld sets up the
 * carrier, the linked entity and the link between them, and the tests then change the link's state
 * or facing and ask again.
 */
#include "Veltor.Mods.Common/Drawing/Previews/LinkedPreviewBounds.h"
#include "Veltor.Mods.Common/Drawing/Previews/LinkedPreviewCache.h"
#include "Veltor.Mods.Common/Drawing/Previews/LinkedPreviewItems.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/LinkedPreviewSource.h"

#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewInitModifier.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSprites.h"
#include "Veltor.Mods.Common/Geometry/FacingFunctionInit.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include "../Bodies/SpriteBodyWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor::Common {
namespace LinkedPreviewTests {

using Veltor::Testing::BodyTestSpot;
using Veltor::Testing::FactoryConfig;

// The carrier: a spot that can be turned.
class TurnedSpot final : public Object, public PositionSource, public OrientationSource {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TurnedSpot>("LinkTestTurnedSpot")
                                          .Interface<PositionSource>()
                                          .Interface<OrientationSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell Location() const override { return {}; }
    Int3Position CenterPosition() const override { return at; }
    IntRotation Orientation() const override { return orientation; }

    Int3Position at{3072, 2048, 0};
    // A quarter turn, as angles wrap at 1024. With no turn, the rotated link offset could equal
    // the local one and the position test would prove less.
    IntRotation orientation = IntRotation::FromYaw(TurnAngle(256));
};

// Stands in as the component that DepthSpriteConfig has to create. Nothing reads it, because that
// config matters here for its preview sprites alone.
class NoPart final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NoPart>("LinkTestNoPart");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A preview sprite of the "drive" loop at a fixed depth.
class DepthSpriteConfig final : public ComponentConfig, public PreviewSpriteSource {
public:
    explicit DepthSpriteConfig(int32_t depth) : depth_(depth) {}
    // A coroutine that yields exactly one sprite. The image, facing and palette are taken by value
    // and live in the coroutine frame, but the context is a reference, so the caller must keep it
    // alive until the walk is over.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override {
        PreviewSprite sprite;
        sprite.Animation = MakePreviewAnimation(context, image, std::move(facing));
        sprite.Animation->PlayRepeating("drive");
        sprite.Offset = PreviewSprite::ZeroOffset();
        // Copied to a local so that the depth function holds the number itself and not a pointer
        // to this config.
        const int32_t depth = depth_;
        sprite.Depth = std::make_shared<const PreviewSprite::DepthFunction>([depth] { return depth; });
        sprite.Palette = std::move(palette);
        co_yield std::move(sprite);
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<NoPart>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DepthSpriteConfig>("LinkTestDepthSpriteConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<PreviewSpriteSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t depth_;
};

// Records what a preview of its entity is built with.
class RecordingModifier final : public Object, public PreviewInitModifier {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RecordingModifier>("LinkTestRecordingModifier").Interface<PreviewInitModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // The interface makes this method const, so the records are mutable. Each call appends an
    // entry, which lets a test count how often a preview was built. The owner may be absent and is
    // then null, while the facing init is dereferenced at once and must be present. The owner is a
    // borrowed pointer, whereas the facing function is shared and stays usable after the build.
    void ModifyPreviewInits(const SimEntity& entity, TypeIndexedSet& inits) const override {
        calls.push_back(&entity);
        owner = inits.GetOrDefault<OwnerInit>();
        facing = inits.Get<FacingFunctionInit>()->Function();
    }
    mutable std::vector<const SimEntity*> calls;
    mutable const OwnerInit* owner = nullptr;
    mutable std::shared_ptr<const FacingFunctionInit::FacingFunction> facing;
};

// A link whose answers are plain public fields, so a test can change state, entity or facing
// between two calls. The linked entity is a raw pointer that the test must keep alive. The cache
// is handed out as a reference to the slot itself, so code under test can fill it and a test can
// reset it.
class FakeLink final : public LinkedPreviewSource {
public:
    explicit FakeLink(const ModelFrameConfig& frame) : frame_(frame, nullptr, "") {}
    int32_t LinkState() const override { return state; }
    SimEntity* LinkedEntity() const override { return linked; }
    Int3Offset LinkedLocalOffset() const override { return local; }
    const ModelFrameView& CarrierFrame() const override { return frame_; }
    TurnAngle CarrierFacing() const override { return facing; }
    std::unique_ptr<DrawingCache>& PreviewCache() override { return cache; }

    int32_t state = LinkedState;
    SimEntity* linked = nullptr;
    Int3Offset local{512, 0, 256};
    TurnAngle facing{100};
    std::unique_ptr<DrawingCache> cache;

private:
    ModelFrameView frame_;
};

// Member order matters here. The rules callback given to the world uses the sprite config, so that
// config is declared before the world, and the link is built from the frame config, so the frame
// comes before the link. The two entities are made last, in the constructor body, once rules and
// sequences are in place.
struct LinkWorld {
    LinkWorld()
        : shown([this](Veltor::Testing::DescriptorTable& rules) {
              rules.Add("world", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<Veltor::Testing::BodyTestSequences>(shown.sequences);
                        }});
              rules.Add("carrier", {Veltor::Testing::Makes<TurnedSpot>()});
              // Tests reach these components by position: the spot must stay at index 0 and the
              // recording modifier at index 1. The two depth sprites are listed with the larger
              // depth first, so a result in draw order can't simply be the order of the list. The
              // sprite config adds no part of its own, which is why the tests expect two parts.
              rules.AddConfigs("tank",
                               {std::make_shared<FactoryConfig>(Veltor::Testing::Makes<BodyTestSpot>()),
                                std::make_shared<FactoryConfig>(Veltor::Testing::Makes<RecordingModifier>()), sprites,
                                std::make_shared<DepthSpriteConfig>(400), std::make_shared<DepthSpriteConfig>(-400)});
              rules.Add("crate", {Veltor::Testing::Makes<BodyTestSpot>()});
          }) {
        // The file is stored before the sequence cache is made over it. The "drive" entry has to
        // exist because the depth sprites play it by name.
        shown.graphics.files.Set("sequences.yaml", "tank:\n"
                                                   "    idle:\n        Length: 4\n"
                                                   "    drive:\n        Length: 5\n");
        shown.sequences = std::make_unique<SequenceCache>(shown.graphics.Files(), shown.graphics, nullptr, nullptr);
        frame.FacingCount = 8;
        // No palette to look up: the test presenter has no palette bank.
        sprites->PlayerPalette.clear();
        carrier = Make("carrier");
        linked = Make("tank");
        link.linked = linked.get();
    }
    std::shared_ptr<SimEntity> Make(const std::string& kind) {
        TypeIndexedSet none;
        return shown.World().CreateEntity(true, kind, none);
    }
    TurnedSpot& Carrier() { return *TypeCast<TurnedSpot>(carrier->Components()[0].get()); }
    RecordingModifier& Modifier() { return *TypeCast<RecordingModifier>(linked->Components()[1].get()); }
    // Makes a new sequence on each call, so anything that persists between calls does so through
    // the link's cache slot. It is held by a shared pointer because the sequence can return itself
    // as its own enumerator, as the last test checks.
    std::vector<RenderablePtr> Items() {
        return std::make_shared<LinkedPreviewItems>(link, *carrier, shown.Renderer())->Items();
    }
    // Copies the rectangles out, so the result stays valid after the bounds object is gone.
    std::vector<IntRect> Bounds() {
        LinkedPreviewBounds bounds(link, *carrier, shown.Renderer());
        std::vector<IntRect> rects;
        for (const IntRect& r : bounds) rects.push_back(r);
        return rects;
    }

    std::shared_ptr<SpriteBodyConfig> sprites = std::make_shared<SpriteBodyConfig>();
    Veltor::Testing::ShownEffectWorld shown;
    ModelFrameConfig frame;
    FakeLink link{frame};
    std::shared_ptr<SimEntity> carrier;
    std::shared_ptr<SimEntity> linked;
};

TEST(LinkedPreviewTests, ALiveLinkedEntityIsDrawnAtTheCarriersCentrePlusTheTurnedOffsetInDrawOrder) {
    LinkWorld w;
    std::vector<RenderablePtr> items = w.Items();
    ASSERT_EQ(items.size(), 2u);
    const ModelFrameView& frame = w.link.CarrierFrame();
    // The expected position is built in three steps: the carrier's orientation is quantised, the
    // local offset (512, 0, 256) is rotated by it, and the result is converted to world axes
    // before the carrier's centre is added.
    const Int3Position at =
        w.Carrier().at + frame.LocalToWorld(w.link.local.Rotate(frame.QuantizeRotation(w.Carrier().orientation)));
    // Without this guard, code that added the raw local offset could pass the position check as
    // well.
    ASSERT_NE(at, w.Carrier().at + w.link.local);
    for (const RenderablePtr& item : items) EXPECT_EQ(item->Position(), at);
    // The second part's sprite sorts first: its depth is the smaller.
    EXPECT_EQ(items[0]->ZOffset(), -400);
    EXPECT_EQ(items[1]->ZOffset(), 400);

    // The rectangles are taken at the centre itself, one per part.
    std::vector<IntRect> rects = w.Bounds();
    ASSERT_EQ(rects.size(), 2u);
    const PreviewSprite& first = LinkedPreviewCache::In(w.link.cache)->Parts()[0];
    EXPECT_EQ(rects[0], first.Animation->ScreenBounds(w.shown.Renderer(), w.Carrier().at, Int3Offset::Zero));
    // Measuring at the drawn position gives a different rectangle, so the previous check really
    // does tell the two positions apart.
    EXPECT_NE(rects[0], first.Animation->ScreenBounds(w.shown.Renderer(), at, Int3Offset::Zero));
}

TEST(LinkedPreviewTests, NoPreviewWhileUnlinkedOrDeadButTheBoundsMeasureWhateverIsCached) {
    struct Case {
        const char* Name;
        int32_t State;
        bool Dead;
    };
    // The first two cases have a living entity but a state other than LinkedState. The third keeps
    // the link live and changes the linked entity's damage state, so each of the two conditions is
    // tested by itself.
    const Case cases[] = {{"reserved", 1, false}, {"idle", 0, false}, {"dead", LinkedPreviewSource::LinkedState, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LinkWorld w;
        w.link.state = c.State;
        if (c.Dead) TypeCast<BodyTestSpot>(w.linked->Components()[0].get())->damageState = 32;
        EXPECT_TRUE(w.Items().empty());
        // A refused preview must leave the slot empty, and the bounds that follow must not fill it
        // either.
        EXPECT_EQ(w.link.cache, nullptr);
        EXPECT_TRUE(w.Bounds().empty());

        // A cache left from the link is still measured.
        LinkedPreviewItems::BuildCache(w.link, w.shown.Renderer());
        // BuildCache fills the slot whatever the link state or damage state. The bounds look at
        // the slot alone and so find both parts, while the items check the link again and stay
        // empty.
        EXPECT_EQ(w.Bounds().size(), 2u);
        EXPECT_TRUE(w.Items().empty());
    }
}

TEST(LinkedPreviewTests, TheCacheIsBuiltOnceFromTheOwnerAndTheCarriersLiveFacing) {
    LinkWorld w;
    // The world may have no participants. The owner checks below are then skipped, and the rest of
    // the test still runs.
    ParticipantObject* owner = w.shown.World().Participants().empty() ? nullptr : w.shown.World().Participants()[0];
    if (owner != nullptr) w.linked->SetOwner(owner);
    w.Items();
    w.Items();
    w.Bounds();
    RecordingModifier& modifier = w.Modifier();
    // The modifier is called once per build, so one entry after two draws and one measurement
    // shows that the later calls reused the cache.
    ASSERT_EQ(modifier.calls.size(), 1u);
    EXPECT_EQ(modifier.calls[0], w.linked.get());
    if (owner != nullptr) {
        ASSERT_NE(modifier.owner, nullptr);
        EXPECT_EQ(modifier.owner->Owner(), owner);
    }
    ASSERT_NE(modifier.facing, nullptr);
    // The function was recorded during the single build, yet it reads the link at each call: it
    // returns 100 now and 300 once the field changes, with no rebuild.
    EXPECT_EQ((*modifier.facing)(), TurnAngle(100));
    w.link.facing = TurnAngle(300);
    EXPECT_EQ((*modifier.facing)(), TurnAngle(300));

    // Once the component clears it, the next pass builds it anew.
    w.link.cache.reset();
    EXPECT_EQ(w.Items().size(), 2u);
    EXPECT_EQ(modifier.calls.size(), 2u);
}

TEST(LinkedPreviewTests, AKindWithoutPreviewSpritesCachesNothingToDrawOrMeasure) {
    LinkWorld w;
    // Must be held in a local for the whole test, since the link stores just a raw pointer to it.
    std::shared_ptr<SimEntity> crate = w.Make("crate");
    w.link.linked = crate.get();
    EXPECT_TRUE(w.Items().empty());
    // A kind without sprites still gets a cache object with no parts, unlike the unlinked case,
    // where the slot stays null.
    EXPECT_NE(w.link.cache, nullptr);
    EXPECT_TRUE(w.Bounds().empty());
}

TEST(LinkedPreviewTests, EachWalkStartsOverAndTheFirstOnItsThreadIsTheSequenceItself) {
    LinkWorld w;
    // Created while the slot is still empty. The same object later yields two rectangles, so it
    // reads the cache at the start of each walk and not at construction.
    LinkedPreviewBounds bounds(w.link, *w.carrier, w.shown.Renderer());
    EXPECT_TRUE(bounds.begin() == bounds.end());
    LinkedPreviewItems::BuildCache(w.link, w.shown.Renderer());
    std::size_t count = 0;
    for (const IntRect& r : bounds) {
        (void)r;
        ++count;
    }
    EXPECT_EQ(count, 2u);
    auto items = std::make_shared<LinkedPreviewItems>(w.link, *w.carrier, w.shown.Renderer());
    // The order of these two calls matters. The first takes the sequence itself as its enumerator,
    // so the second has to return a separate object, or the two walks would share one position.
    EXPECT_EQ(items->GetEnumerator(), items);
    EXPECT_NE(items->GetEnumerator(), items);
    EXPECT_THROW(items->Reset(), NotSupportedError);
}

} // namespace LinkedPreviewTests
} // namespace Veltor::Common
