/*
 * Checks that the vertex layouts declared by the shader bindings agree with the C++ vertex
 * structs, and that each binding loads the expected shader sources. The bindings read their
 * sources while they are constructed, so the fixture sets the engine directory first and resets it
 * afterwards. The vertex constructor test reads no files and runs without the fixture.
 */
#include "Veltor.Game/Graphics/Shaders/ScreenPassShaderBindings.h"
#include "Veltor.Game/Graphics/Shaders/ScreenPassVertex.h"
#include "Veltor.Game/Graphics/Shaders/SpriteShaderBindings.h"
#include "Veltor.Game/Graphics/Shaders/SpriteVertex.h"
#include "Veltor.Game/Graphics/Shaders/Textured2DShaderBindings.h"
#include "Veltor.Game/Graphics/Shaders/Textured2DVertex.h"
#include "Veltor.Game/Graphics/Shaders/TexturedShaderBindings.h"
#include "Veltor.Game/Graphics/Shaders/TexturedVertex.h"
#include "Veltor.Game/Support/Errors.h"

#include "Veltor.Game/Graphics/RendererFixture.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace VertexFormatTests {

class VertexFormatTest : public ::testing::Test {
protected:
    void SetUp() override { Testing::UseSourceTreeAsEngineDirectory(); }
    // Without the reset, the changed directory would stay in force for later tests in the same
    // process.
    void TearDown() override { PlatformPaths::ResetForTesting(); }
};

TEST_F(VertexFormatTest, StridesFollowTheAttributesAndMatchTheVertexTypes) {
    TexturedShaderBindings textured;
    ScreenPassShaderBindings screenPass("copy");
    Textured2DShaderBindings textured2d("copy");
    SpriteShaderBindings sprite;
    // Stride and struct size must change together: if they differ, every vertex after the first is
    // read from the wrong bytes.
    EXPECT_EQ(textured.Stride(), 36);
    EXPECT_EQ(screenPass.Stride(), 8);
    EXPECT_EQ(textured2d.Stride(), 16);
    EXPECT_EQ(sprite.Stride(), 48);
    EXPECT_EQ(sprite.VertexStride(), 48);
    EXPECT_EQ(sizeof(TexturedVertex), 36u);
    EXPECT_EQ(sizeof(ScreenPassVertex), 8u);
    EXPECT_EQ(sizeof(Textured2DVertex), 16u);
    EXPECT_EQ(sizeof(SpriteVertex), 48u);
}

TEST_F(VertexFormatTest, SpriteLayoutPacksTheAttributeWordAsAnUnsignedInteger) {
    SpriteShaderBindings sprite;
    const std::vector<VertexAttribute>& attributes = sprite.AttributeArray();
    ASSERT_EQ(attributes.size(), 4u);
    EXPECT_EQ(attributes[0].Name, ShaderBindings::PositionAttribute);
    EXPECT_EQ(attributes[1].Name, ShaderBindings::TexCoordAttribute);
    EXPECT_EQ(attributes[2].ComponentType, GlUnsignedInt);
    // Three position floats and four texture floats take 12 + 16 = 28 bytes. The 4-byte word then
    // ends at 32, and four tint and alpha floats bring the total to 48.
    EXPECT_EQ(attributes[2].Offset, 28);
    EXPECT_EQ(attributes[3].Offset, 32);
    // Equal addresses show that the list is handed out by reference and not rebuilt for each call.
    EXPECT_EQ(&sprite.AttributeArray(), &attributes);
    EXPECT_EQ(sprite.VertexShaderName(), "sprite");
    EXPECT_NE(sprite.VertexSource().find("aVertexAttributes"), std::string::npos);
    EXPECT_NE(sprite.FragmentSource().find("Texture7"), std::string::npos);
}

TEST_F(VertexFormatTest, TheOneSheetSpriteProgramIsTheSameSourceWithItsDefineAfterTheHeader) {
    SpriteShaderBindings full;
    SpriteShaderBindings oneSheet(true);
    EXPECT_EQ(oneSheet.VertexSource(), full.VertexSource());
    EXPECT_EQ(oneSheet.VertexShaderName(), "sprite");
    EXPECT_EQ(oneSheet.FragmentShaderName(), "sprite-one-sheet");
    const std::string header = std::string(ShaderBindings::HeaderPlaceholder) + "\n";
    // This has to hold before the comparison below, which cuts off the header by its length to
    // find where the define goes in.
    ASSERT_TRUE(full.FragmentSource().starts_with(header));
    EXPECT_EQ(oneSheet.FragmentSource(), header + std::string(SpriteShaderBindings::OneSheetDefine) + "\n" +
                                             full.FragmentSource().substr(header.size()));
}

TEST_F(VertexFormatTest, ScreenPassesShareTheVertexShaderAndDifferInTheFragmentFile) {
    ScreenPassShaderBindings a("copy");
    EXPECT_EQ(a.VertexShaderName(), "screenpass");
    EXPECT_EQ(a.FragmentShaderName(), "screenpass-copy");
    // The pass name becomes part of the fragment file name, so an unknown one already fails in the
    // constructor.
    EXPECT_THROW(ScreenPassShaderBindings("no-such-pass"), FileNotFoundError);
    Textured2DShaderBindings b("copy");
    EXPECT_EQ(b.VertexSource(), ShaderBindings::LoadShaderSource("textured2d.vert"));
    EXPECT_EQ(b.FragmentShaderName(), "textured2d-copy");
}

TEST(SpriteVertexTest, ShortConstructorsFillTintAndAlpha) {
    // Tint and alpha are left out here and become 1, which leaves the texture colour unchanged
    // when multiplied.
    SpriteVertex v(Float3Vector(1, 2, 3), 0.1f, 0.2f, 0.3f, 0.4f, 7u);
    EXPECT_EQ(v.Attributes, 7u);
    EXPECT_EQ(v.R, 1.0f);
    EXPECT_EQ(v.A, 1.0f);
    SpriteVertex w(1, 2, 3, 0, 0, 0, 0, 9u, Float3Vector(0.5f, 0.25f, 0.125f), 0.75f);
    EXPECT_EQ(w.B, 0.125f);
    EXPECT_EQ(w.A, 0.75f);
}

} // namespace VertexFormatTests
} // namespace Veltor
