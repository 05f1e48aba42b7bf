// The body that shows the look of the kind its entity is disguised as: the
// shown kind's image and settings while a disguise is on, its own again
// after, and its own image when the shown kind has no usable settings.

#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AppearanceOverrideBody.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Interfaces/AppearanceOverride.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/AppearanceOverrideBodyConfig.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk::Testing {
namespace {

using Veltor::Testing::FactoryConfig;
using Veltor::Testing::Makes;

class TestDisguise final : public Object, public Common::AppearanceOverride {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestDisguise>("AppearanceTestDisguise")
                                          .Interface<Common::AppearanceOverride>()
                                          .Interface<Common::OwnerOverride>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool IsActive() const override { return active; }
    ParticipantObject* ApparentOwner() const override { return owner; }
    const EntityDescriptor* ShownDescriptor() const override { return shown.get(); }

    bool active = false;
    ParticipantObject* owner = nullptr;
    std::shared_ptr<const EntityDescriptor> shown;
};

// A kind drawn with the image, with a body on the sequence (none when empty).
std::shared_ptr<const EntityDescriptor> Kind(const std::string& image, const std::string& sequence) {
    auto sprites = std::make_shared<Common::SpriteBodyConfig>();
    sprites->Image = image;
    std::vector<std::shared_ptr<ComponentConfig>> configs{sprites};
    if (!sequence.empty()) {
        auto body = std::make_shared<Common::BodyAnimationConfig>();
        body->Sequence = sequence;
        configs.push_back(body);
    }
    return EntityDescriptor::FromConfigs("Decoy", std::move(configs));
}

struct DisguiseWorld {
    DisguiseWorld() {
        w.withFrame = false;
        w.parts = {std::make_shared<FactoryConfig>(Makes<TestDisguise>()),
                   std::make_shared<AppearanceOverrideBodyConfig>()};
        w.Start();
        other = w.shown->Participants({{"self", 1}, {"enemy", 2}})[1];
        unit = w.Unit();
    }
    TestDisguise& Disguise() { return *TypeCast<TestDisguise>(unit->Components()[3].get()); }
    AppearanceOverrideBody& Body() { return *TypeCast<AppearanceOverrideBody>(unit->Components()[4].get()); }
    void Wear(std::shared_ptr<const EntityDescriptor> kind) {
        Disguise().active = true;
        Disguise().owner = other;
        Disguise().shown = std::move(kind);
        Body().Tick(*unit);
    }

    Veltor::Testing::SpriteOverlayWorld w;
    ParticipantObject* other = nullptr;
    std::shared_ptr<SimEntity> unit;
};

TEST(AppearanceOverrideBody, ShowsTheDisguiseKindsLookAndItsOwnAgainAfter) {
    DisguiseWorld d;
    d.Body().Tick(*d.unit);
    EXPECT_EQ(d.Body().Body().Image(), "tank");

    d.Wear(Kind("shadow", "idle"));
    EXPECT_EQ(d.Body().Body().Image(), "shadow");
    EXPECT_EQ(d.Body().OverrideImage(), "shadow");
    EXPECT_NE(&d.Body().EffectiveConfig(), &d.Body().AnimationConfig());
    EXPECT_EQ(d.Body().CurrentSequenceName(), "idle");

    d.Disguise().active = false;
    d.Body().Tick(*d.unit);
    EXPECT_EQ(d.Body().Body().Image(), "tank");
    EXPECT_FALSE(d.Body().OverrideImage().has_value());
    EXPECT_EQ(&d.Body().EffectiveConfig(), &d.Body().AnimationConfig());
}

TEST(AppearanceOverrideBody, KeepsItsOwnImageWithoutUsableSettingsOrSequence) {
    // No body settings on the shown kind: the own image and settings.
    DisguiseWorld bare;
    bare.Wear(Kind("shadow", ""));
    EXPECT_EQ(bare.Body().Body().Image(), "tank");
    EXPECT_EQ(&bare.Body().EffectiveConfig(), &bare.Body().AnimationConfig());

    // Settings whose sequence the body's image lacks: the image stays.
    DisguiseWorld missing;
    missing.Wear(Kind("lamp", "glow"));
    EXPECT_EQ(missing.Body().OverrideImage(), "lamp");
    EXPECT_EQ(missing.Body().Body().Image(), "tank");
}

} // namespace
} // namespace Veltor::Tesk::Testing
