/*
 * Compiles small shaders through GlDevice::CreateShader, sets their parameters, draws with them
 * and checks the texels or the recorded GL calls. TestSources, TestVertex and VertexSource
 * describe the same vertex layout and must change together. Most tests start from MakeShader;
 * those that draw then call SetNeutralParameters, so that just the values they change affect the
 * result of DrawQuad. The failure tests pass broken sources and check the error, the log and the
 * clean-up calls.
 */
#include "GlTestDevice.h"
#include "RecordingGl.h"

#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"
#include "Veltor.Platforms.Default/Gl/GlShader.h"
#include "Veltor.Game/Platform/FrameBufferApi.h"
#include "Veltor.Game/Platform/IndexBufferApi.h"
#include "Veltor.Game/Platform/ShaderSourceSet.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Platform/VertexBufferApi.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/CapturedLog.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Veltor::Platforms {
namespace GlShaderTests {

using Testing::GlTestDevice;
using Testing::GlTestVariant;
using Testing::RecordingGl;

// Hands fixed source texts to the device together with the vertex layout they expect. The stage
// names matter to the failure tests, which look for them in the error message.
class TestSources final : public ShaderSourceSet {
public:
    TestSources(std::string vertex, std::string fragment)
        : vertex_(std::move(vertex)), fragment_(std::move(fragment)) {}
    std::string VertexShaderSource() const override { return vertex_; }
    std::string VertexShaderName() const override { return "test.vert"; }
    std::string FragmentShaderSource() const override { return fragment_; }
    std::string FragmentShaderName() const override { return "test.frag"; }
    std::vector<VertexAttributeSpec> Attributes() const override {
        // The last number is the byte offset: two floats for the position take 0 to 7, four for
        // the colour take 8 to 23, and the integer weight takes 24 to 27, which gives the stride
        // of 28.
        return {{"aPosition", VertexAttributeSpec::FloatComponents, 2, 0},
                {"aColour", VertexAttributeSpec::FloatComponents, 4, 8},
                {"aWeight", VertexAttributeSpec::UnsignedIntComponents, 1, 24}};
    }
    int32_t VertexStride() const override { return 28; }

private:
    std::string vertex_;
    std::string fragment_;
};

struct TestVertex {
    float X, Y;
    float R, G, B, A;
    uint32_t Weight;
};
// Fails the build if a changed field or padding makes the struct differ from the stride that
// TestSources reports.
static_assert(sizeof(TestVertex) == 28);

// The placeholder in the first line isn't GLSL and has to be replaced before compiling, which lets
// one text serve both ES and desktop GL. The weight is declared as an integer, so it reads
// correctly just when its attribute is set up as an integer one; it scales the whole colour, alpha
// included.
const std::string VertexSource = R"({GLSL_HEADER}
in vec2 aPosition;
in vec4 aColour;
in uint aWeight;
out vec4 vColour;
void main() {
    vColour = aColour * float(aWeight);
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Three samplers, and parameters of every kind the shader interface sets.
const std::string FragmentSource = R"({GLSL_HEADER}
in vec4 vColour;
out vec4 fragColor;
uniform sampler2D First;
uniform sampler2D Second;
uniform sampler2D Third;
uniform float Gain;
uniform float TextureWeight;
uniform vec3 Tint;
uniform vec2 Unused2;
uniform bool Invert;
uniform vec4 Colours[2];
uniform mat4 Transform;
void main() {
    vec4 sampled = texture(First, vec2(0.5)) + texture(Second, vec2(0.5)) + texture(Third, vec2(0.5));
    vec4 colour = vColour * Gain + sampled * TextureWeight + vec4(Tint, 0.0) + Colours[0] + Colours[1];
    colour += Transform * vec4(Unused2, 0.0, 0.0);
    fragColor = Invert ? vec4(1.0) - colour : colour;
}
)";

std::unique_ptr<ShaderApi> MakeShader(GlDevice& device) {
    return device.CreateShader(TestSources(VertexSource, FragmentSource));
}

// Parameters that make the fragment colour the vertex colour.
void SetNeutralParameters(ShaderApi& shader) {
    // With these values the fragment sum comes down to vColour * 1 + sampled * 0 + zeros, so
    // textures don't matter either.
    shader.SetValue("Gain", 1.0f);
    shader.SetValue("TextureWeight", 0.0f);
    shader.SetVec("Tint", 0.0f, 0.0f, 0.0f);
    shader.SetVec("Unused2", 0.0f, 0.0f);
    shader.SetBool("Invert", false);
    std::array<float, 4> zero{};
    // Four floats at four per vector make one vector, so this sets element 0. Element 1 keeps the
    // zero that GL gives uniforms when a program is linked.
    shader.SetVecArray("Colours[0]", zero, 4);
    // Unused2 is zero, so the Transform term adds nothing; the call still exercises the matrix
    // setter.
    std::array<float, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    shader.SetMatrix("Transform", identity);
}

class GlShaderTest : public ::testing::TestWithParam<GlTestVariant> {
protected:
    GlTestDevice gl{GetParam()};

    // Draws one quad over a 4 x 4 target and returns its first texel.
    std::vector<uint8_t> DrawQuad(ShaderApi& shader, std::array<float, 4> colour, uint32_t weight = 1) {
        std::unique_ptr<FrameBufferApi> target = gl.Device().CreateFrameBuffer({4, 4});
        VertexArray vertices = VertexArray::Of<TestVertex>(4);
        auto v = vertices.As<TestVertex>();
        // Clip-space corners, so the quad covers the whole target whatever its size.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i)
            v[i] = {corners[i][0], corners[i][1], colour[0], colour[1], colour[2], colour[3], weight};
        std::unique_ptr<VertexBufferApi> buffer = gl.Device().CreateVertexBuffer<TestVertex>(4);
        // Two triangles that share the diagonal from corner 0 to corner 2; the six indices match
        // the count given to DrawElements.
        std::vector<uint32_t> quad = {0, 1, 2, 2, 3, 0};
        std::unique_ptr<IndexBufferApi> indices = gl.Device().CreateIndexBuffer(quad);

        target->Bind();
        buffer->SetData(vertices, 4);
        shader.PrepareRender();
        buffer->Bind();
        indices->Bind();
        // Must follow buffer->Bind: GL attribute pointers refer to the vertex buffer bound at the
        // time they are set.
        shader.ApplyAttributeLayout();
        gl.Device().DrawElements(6, 0);
        target->Unbind();
        // Read before the target is disposed, since its texture is disposed with it.
        std::vector<uint8_t> pixels = target->Texture()->GetData();
        buffer->Dispose();
        indices->Dispose();
        target->Dispose();
        return {pixels.begin(), pixels.begin() + 4};
    }
};

TEST_P(GlShaderTest, DrawsWithFloatAndIntegerAttributes) {
    std::unique_ptr<ShaderApi> shader = MakeShader(gl.Device());
    SetNeutralParameters(*shader);
    EXPECT_EQ(DrawQuad(*shader, {0, 1, 0, 1}), (std::vector<uint8_t>{0, 255, 0, 255}));
    // Weight 0 scales green to nothing, alpha too. A weight that was misread or ignored would show
    // up here.
    EXPECT_EQ(DrawQuad(*shader, {0, 1, 0, 1}, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
    shader->SetBool("Invert", true);
    // One minus (0, 1, 0, 1) is (1, 0, 1, 0), which reads the same in blue, green, red, alpha
    // order.
    EXPECT_EQ(DrawQuad(*shader, {0, 1, 0, 1}), (std::vector<uint8_t>{255, 0, 255, 0}));
}

TEST_P(GlShaderTest, SamplersGetUnitsInActiveUniformOrderAndBindTheirTextures) {
    // Made before the shader, because the sampler units are set while the shader is being created.
    RecordingGl recording;
    std::unique_ptr<ShaderApi> shader = MakeShader(gl.Device());
    const auto& samplers = static_cast<GlShader&>(*shader).Samplers();
    ASSERT_EQ(samplers.size(), 3u);
    std::vector<int32_t> units;
    for (const auto& [name, unit] : samplers) units.push_back(unit);
    // Sorted because the test doesn't rely on the order in which the container lists its samplers.
    std::sort(units.begin(), units.end());
    EXPECT_EQ(units, (std::vector<int32_t>{0, 1, 2}));
    std::vector<std::string> uniformSets = recording.CallsTo("glUniform1i");
    ASSERT_EQ(uniformSets.size(), 3u);
    // The i-th call must set unit i. The uniform location before it is left out of the comparison,
    // as the linker chooses it.
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(uniformSets[i].ends_with(fmt::format(", {})", i))) << uniformSets[i];

    SetNeutralParameters(*shader);
    // The neutral value 0 would hide the samples; at 1 they are added to the output in full.
    shader->SetValue("TextureWeight", 1.0f);
    std::shared_ptr<TextureApi> red = gl.Device().CreateTexture();
    std::vector<uint8_t> redPixel = {0, 0, 255, 255};
    red->SetData(redPixel, 1, 1);
    std::shared_ptr<TextureApi> black = gl.Device().CreateTexture();
    std::vector<uint8_t> blackPixel = {0, 0, 0, 0};
    black->SetData(blackPixel, 1, 1);
    shader->SetTexture("First", red);
    shader->SetTexture("Second", black);
    shader->SetTexture("Third", black);
    // An unknown sampler name and a null texture must both be accepted without an error.
    shader->SetTexture("NoSuchSampler", red);
    shader->SetTexture("Second", nullptr);
    // The vertex colour is zero, so the texel is the sum of the samples. Red comes from First, and
    // the other two add no colour.
    EXPECT_EQ(DrawQuad(*shader, {0, 0, 0, 0}), (std::vector<uint8_t>{0, 0, 255, 255}));
    red->Dispose();
    black->Dispose();
}

TEST_P(GlShaderTest, ADisposedTextureIsDroppedEvenWhenGlReusedItsName) {
    std::unique_ptr<ShaderApi> shader = MakeShader(gl.Device());
    std::shared_ptr<TextureApi> first = gl.Device().CreateTexture();
    std::vector<uint8_t> pixel = {1, 2, 3, 4};
    first->SetData(pixel, 1, 1);
    shader->SetTexture("First", first);
    // Disposed after it was set, so the shader still refers to a texture whose GL name is gone.
    first->Dispose();

    RecordingGl recording;
    // As if GL had given the freed name to a new texture already.
    GlEntryPoints::Gl.glIsTexture = [](GLuint) -> GLboolean { return GL_TRUE; };
    // glIsTexture now says yes to any name, so the shader has to go by the texture object's own
    // disposed state. Trusting the name would bind whichever texture had taken it over.
    shader->PrepareRender();
    EXPECT_TRUE(recording.CallsTo("glBindTexture").empty()) << recording.CallsTo("glBindTexture").front();
    recording.Clear();
    // The second pass shows that the entry was dropped for good: selecting the program is the one
    // call left.
    shader->PrepareRender();
    EXPECT_EQ(recording.CallTexts(),
              std::vector<std::string>{fmt::format("glUseProgram({})", static_cast<GlShader&>(*shader).Program())});
}

TEST_P(GlShaderTest, ParameterChecks) {
    std::unique_ptr<ShaderApi> shader = MakeShader(gl.Device());
    std::array<float, 4> four{0.1f, 0.2f, 0.3f, 0.4f};
    RecordingGl recording;
    // Four floats at three per vector hold one whole vector; the fourth float is left over, and
    // the count passed to GL is 1.
    shader->SetVecArray("Tint", four, 3);
    std::vector<std::string> set = recording.CallsTo("glUniform3fv");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_TRUE(set[0].ends_with(", 1, ptr)")) << set[0];
    recording.Clear();

    // Two floats don't fill one vector of three, and an empty span fills none. Both are argument
    // errors, while a component count of 0 or 5 is a range error.
    EXPECT_THROW(shader->SetVecArray("Tint", std::span<const float>(four).first(2), 3), ArgumentError);
    EXPECT_THROW(shader->SetVecArray("Tint", {}, 1), ArgumentError);
    EXPECT_THROW(shader->SetVecArray("Colours[0]", four, 5), ArgumentOutOfRangeError);
    EXPECT_THROW(shader->SetVecArray("Colours[0]", four, 0), ArgumentOutOfRangeError);
    // All four bad calls must be refused before anything reaches GL.
    EXPECT_TRUE(recording.Calls().empty()) << recording.CallTexts().front();

    EXPECT_THROW(shader->SetValue("NoSuchUniform", 1.0f), KeyNotFoundError);
    // GL reports an array uniform under the name of its first element, so "Colours[0]" is found
    // and "Colours" is not.
    EXPECT_THROW(shader->SetVecArray("Colours", four, 4), KeyNotFoundError);
    // Just the uniform setters are checked here, so a failed lookup may make other GL calls.
    EXPECT_TRUE(recording.CallsTo("glUniform1f").empty());
    EXPECT_TRUE(recording.CallsTo("glUniform4fv").empty());
}

TEST_P(GlShaderTest, FragmentOutputIsBoundOnlyOnDesktopGl) {
    RecordingGl recording;
    std::unique_ptr<ShaderApi> shader = MakeShader(gl.Device());
    std::vector<std::string> expected;
    // OpenGL ES 3.0 has no glBindFragDataLocation; a lone fragment output goes to colour 0 there
    // by itself.
    if (GetParam() == GlTestVariant::DesktopCore)
        expected.push_back(
            fmt::format("glBindFragDataLocation({}, 0, fragColor)", static_cast<GlShader&>(*shader).Program()));
    EXPECT_EQ(recording.CallsTo("glBindFragDataLocation"), expected);
    EXPECT_EQ(recording.CallsTo("glBindAttribLocation").size(), 3u);
    // The attributes are enabled while the shader is being created, before any draw, at locations
    // 0 to 2.
    EXPECT_EQ(recording.CallsTo("glEnableVertexAttribArray"),
              (std::vector<std::string>{"glEnableVertexAttribArray(0)", "glEnableVertexAttribArray(1)",
                                        "glEnableVertexAttribArray(2)"}));
}

TEST_P(GlShaderTest, CompileFailureLogsAndNamesTheStage) {
    Veltor::Testing::CapturedLog log;
    RecordingGl recording;
    // The vertex stage is valid, so the error must name the fragment stage, where an undeclared
    // name stops the compiler.
    std::string broken = "{GLSL_HEADER}\nout vec4 fragColor;\nvoid main() { fragColor = undefinedThing; }\n";
    try {
        gl.Device().CreateShader(TestSources(VertexSource, broken));
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("test.frag"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(recording.CallsTo("glCreateProgram").empty());
    // Both shader objects must go: the vertex shader that compiled and the fragment shader that
    // didn't.
    EXPECT_EQ(recording.CallsTo("glDeleteShader").size(), 2u);
    std::vector<std::string> lines = log.Lines();
    // Exactly one line, so the stage that compiled must not log anything.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("graphics: GL shader log: ")) << lines[0];
    EXPECT_NE(lines[0].find("undefinedThing"), std::string::npos) << lines[0];
}

TEST_P(GlShaderTest, LinkFailureLogsAndNamesBothStages) {
    Veltor::Testing::CapturedLog log;
    RecordingGl recording;
    // The stages disagree on the type of the value passed between them.
    std::string fragment = "{GLSL_HEADER}\nin vec3 vColour;\nout vec4 fragColor;\n"
                           "void main() { fragColor = vec4(vColour, 1.0); }\n";
    try {
        // Each stage compiles by itself, since the vec4 and vec3 declarations of vColour meet
        // first at link time. That is why a program exists here and has to be deleted, unlike
        // after a compile failure.
        gl.Device().CreateShader(TestSources(VertexSource, fragment));
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("test.vert"), std::string::npos) << message;
        EXPECT_NE(message.find("test.frag"), std::string::npos) << message;
    }
    EXPECT_EQ(recording.CallsTo("glDeleteProgram").size(), 1u);
    EXPECT_EQ(recording.CallsTo("glDeleteShader").size(), 2u);
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("graphics: GL shader log: ")) << lines[0];
}

// Es3WithoutBgraReadback is not run here; it uses the same window profile as Es3 and differs in
// the read-back capability alone.
INSTANTIATE_TEST_SUITE_P(Profiles, GlShaderTest, ::testing::Values(GlTestVariant::Es3, GlTestVariant::DesktopCore),
                         [](const auto& info) { return Testing::VariantName(info.param); });

} // namespace GlShaderTests
} // namespace Veltor::Platforms
