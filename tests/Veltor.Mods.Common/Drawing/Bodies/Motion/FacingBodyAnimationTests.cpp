/*
 * Tests a FacingBodyAnimation as a unit part and as a preview. On a unit it is found as a
 * BodyAnimation and goes from its intro to the default loop as the SpriteBody ticks. In a preview,
 * the config alone yields one sprite when it is enabled by default and none otherwise, using the
 * damage variant that the given health selects. Its fields are also loaded from rules text.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimation.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FacingBodyAnimationTests {

TEST(FacingBodyAnimation, IsABodyAnimationThatStartsItsLoop) {
    auto body = std::make_shared<FacingBodyAnimationConfig>();
    body->IntroSequence = "make";
    Veltor::Testing::SpriteOverlayWorld w;
    w.parts = {body};
    w.Start();
    std::shared_ptr<SimEntity> unit = w.Unit();
    BodyAnimation* found = unit->GetOrDefault<BodyAnimation>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Type().Name(), "FacingBodyAnimation");
    EXPECT_EQ(found->Body().CurrentSequence(), found->Body().GetSequence("make"));
    // The intro lasts three ticks, after which the default loop takes over.
    for (int i = 0; i < 3; ++i) unit->Get<SpriteBody>().Tick(*unit);
    EXPECT_EQ(found->Body().CurrentSequence(), found->Body().GetSequence("idle"));
    FacingBodyAnimationConfig loaded;
    TypedObjectLoader::LoadFieldsFromTextNode(loaded,
                                              Veltor::Testing::RulesNode({"Sequence: lights", "BodyName: turret"}));
    EXPECT_EQ(loaded.Sequence, "lights");
    EXPECT_EQ(loaded.BodyName, "turret");
}

TEST(FacingBodyAnimation, PreviewsTheLoopInThePreviewsFacingAndPalette) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        auto body = std::make_shared<FacingBodyAnimationConfig>();
        body->Palette = "team";
        body->PaletteIsPlayerPalette = true;
        if (!enabled) {
            body->Condition = std::make_shared<FlagExpression>("shown");
            // No flag is granted in a preview, so the default result of the condition decides
            // whether a sprite is listed.
            body->EvaluateDefaultConditions();
        }
        Veltor::Testing::SpriteOverlayWorld w;
        w.parts = {body};
        w.Start();
        auto kind = w.PreviewKind();
        TypeIndexedSet inits;
        // The health of 30 is what turns idle into heavy-idle in the check below.
        inits.Add(std::make_shared<HealthInit>(30, false));
        EntityPreviewValues values(*kind, w.Renderer(), inits);
        std::vector<std::string> looked;
        // The lookup notes the names it is asked for. The config names a player palette, yet the
        // preview must use the palette passed to it, so the list has to stay empty.
        values.SetPaletteLookup([&looked](std::string_view name) {
            looked.emplace_back(name);
            return std::shared_ptr<PaletteReference>();
        });
        std::vector<PreviewSprite> sprites;
        for (const PreviewSprite& s :
             body->EnumeratePreviewSprites(values, "tank", values.MakeFacingFunction(), nullptr))
            sprites.push_back(s);
        ASSERT_EQ(sprites.size(), enabled ? 1u : 0u);
        EXPECT_TRUE(looked.empty()) << "the given palette, unchanged";
        if (!enabled) continue;
        EXPECT_EQ(sprites[0].Animation->CurrentSequence(), sprites[0].Animation->GetSequence("heavy-idle"));
        EXPECT_EQ(sprites[0].Offset, PreviewSprite::ZeroOffset());
        EXPECT_EQ(sprites[0].Depth, PreviewSprite::ZeroDepth());
    }
}

} // namespace FacingBodyAnimationTests
} // namespace Veltor::Common
