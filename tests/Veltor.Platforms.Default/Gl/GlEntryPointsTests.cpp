/*
 * Checks how the GL function table is filled and how a profile is chosen from the driver's version
 * and extensions. The work goes in two stages: a few query functions are resolved first, DetectApi
 * decides on a profile, and only then is the rest resolved. Some tests script a recorder or a
 * made-up driver, others use a real offscreen context. The table, loader, profile and capabilities
 * are all static, so the tests call Reset before and after they touch them.
 */
#include "GlTestWindow.h"
#include "RecordingGl.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/Gl/DrawableQueries.h"
#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Veltor::Platforms {
namespace GlEntryPointsTests {

using Testing::RecordingGl;

// Short names for the table below: B is what an ES context needs, C only adds a capability.
constexpr std::string_view B = GlEntryPoints::BgraTextureExtension;
constexpr std::string_view C = GlEntryPoints::BgraReadbackExtension;

struct DetectCase {
    const char* version;
    std::set<std::string> extensions;
    bool found;
    GlApiKind kind;
    int32_t capabilities;
};

// GoogleTest finds this by its name and uses it to print the parameter; otherwise it would show
// the raw bytes of the struct.
void PrintTo(const DetectCase& c, std::ostream* out) {
    *out << '"' << c.version << "\" with " << c.extensions.size() << " extensions";
}

class DetectApiTest : public ::testing::TestWithParam<DetectCase> {
protected:
    void SetUp() override { GlEntryPoints::Reset(); }
    void TearDown() override { GlEntryPoints::Reset(); }
};

// The version text is kept even when no profile is found, so it can still be reported after a
// failure.
TEST_P(DetectApiTest, ChoosesTheProfileFromVersionAndExtensions) {
    const DetectCase& c = GetParam();
    RecordingGl gl;
    gl.Strings[GL_VERSION] = c.version;
    gl.ScriptExtensions(c.extensions);

    EXPECT_EQ(GlEntryPoints::DetectApi(), c.found);
    EXPECT_EQ(GlEntryPoints::ApiKind, c.kind);
    EXPECT_EQ(GlEntryPoints::Capabilities, c.capabilities);
    EXPECT_EQ(GlEntryPoints::VersionText, c.version);
}

// ES 3.0 is accepted only with B, and C then adds BgraReadback. Desktop versions are accepted at
// 3.2 but not at 3.1, where B does not help, and C gives a desktop profile no capability. Cases
// are named by index because test names allow only letters, digits and underscores, and some
// versions repeat.
INSTANTIATE_TEST_SUITE_P(
    Versions, DetectApiTest,
    ::testing::Values(
        DetectCase{"OpenGL ES 3.0 Mesa", {std::string(B)}, true, GlApiKind::Es3, 0},
        DetectCase{
            "OpenGL ES 3.0 Mesa", {std::string(B), std::string(C)}, true, GlApiKind::Es3, GlCapabilities::BgraReadback},
        // Without B the ES context cannot take BGRA uploads: not a desktop version either.
        DetectCase{"OpenGL ES 3.0 Mesa", {std::string(C)}, false, GlApiKind::None, 0},
        DetectCase{"OpenGL ES 2.0", {std::string(B)}, false, GlApiKind::None, 0},
        DetectCase{"3.1 Mesa 22.3.6", {std::string(B)}, false, GlApiKind::None, 0},
        DetectCase{"3.2.0 NVIDIA 390.1", {}, true, GlApiKind::DesktopCore, 0},
        DetectCase{"4.1 (Core Profile) Mesa 22.3.6", {std::string(C)}, true, GlApiKind::DesktopCore, 0},
        DetectCase{"4.6",
                   {std::string(GlEntryPoints::OptionalFeatureExtension)},
                   true,
                   GlApiKind::DesktopCore,
                   GlCapabilities::OptionalExtension},
        DetectCase{"no version here", {std::string(B)}, false, GlApiKind::None, 0},
        DetectCase{"", {}, false, GlApiKind::None, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A word counts when both parts around its first dot are numbers, so "3.x then 2.1" gives 2.1 and
// "4.6.0" gives 4.6. If no word qualifies, a major part that was read still stands with minor 0,
// as "5.y" shows.
TEST(GlVersionParse, TakesTheFirstNumberDotNumberWord) {
    struct Case {
        const char* text;
        int32_t major;
        int32_t minor;
    };
    for (const Case& c : {Case{"OpenGL ES 3.2 Mesa 22.3.6", 3, 2}, Case{"4.6.0 NVIDIA 535", 4, 6},
                          Case{"OpenGL ES-CM 1.1", 1, 1}, Case{"no version here", 0, 0}, Case{"", 0, 0},
                          Case{"ver.x and 5.y", 5, 0}, Case{"3.x then 2.1", 2, 1}, Case{"a.1 b", 0, 0}}) {
        GlEntryPoints::VersionNumbers v = GlEntryPoints::ParseVersion(c.text);
        EXPECT_EQ(v.Major, c.major) << c.text;
        EXPECT_EQ(v.Minor, c.minor) << c.text;
    }
}

// The recorder has no strings set, so the GL calls return null, and building a std::string from
// null would be undefined.
TEST(GlEntryPointsTest, NullStringsBecomeEmptyText) {
    GlEntryPoints::Reset();
    RecordingGl gl;
    EXPECT_EQ(GlEntryPoints::GetString(GL_VENDOR), "");
    EXPECT_EQ(GlEntryPoints::GetStringAt(GL_EXTENSIONS, 3), "");
    EXPECT_EQ(gl.CallsTo("glGetStringi"), std::vector<std::string>{"glGetStringi(7939, 3)"});
    GlEntryPoints::Reset();
}

TEST(GlEntryPointsTest, AnEmptyDrawableLeavesTheViewportAlone) {
    GlEntryPoints::Reset();
    RecordingGl gl; // no context is current: the drawable is 0 x 0
    GlEntryPoints::SetDefaultViewport();
    EXPECT_TRUE(gl.Calls().empty());
    GlEntryPoints::Reset();
}

TEST(GlEntryPointsTest, ResolveRaisesForAMissingEntryPoint) {
    GlEntryPoints::Reset();
    // Finds no function at all. The Reset at the end must drop this loader again, or later tests
    // would resolve through it.
    GlEntryPoints::Loader = [](const char*) -> void* { return nullptr; };
    EXPECT_THROW(GlEntryPoints::Resolve<PFNGLENABLEPROC>("glEnable"), InvalidOperationError);
    EXPECT_THROW(GlEntryPoints::Initialize(), InvalidOperationError);
    // A failed Initialize must leave no entry point behind.
    EXPECT_EQ(GlEntryPoints::Gl.glEnable, nullptr);
    GlEntryPoints::Reset();
}

} // namespace GlEntryPointsTests
} // namespace Veltor::Platforms

namespace Veltor::Platforms {
namespace GlEntryPointsTests {

using Testing::GlTestContext;
using Testing::GlTestProfile;

class GlEntryPointsOnContext : public ::testing::Test {
protected:
    void SetUp() override { GlEntryPoints::Reset(); }
    void TearDown() override { GlEntryPoints::Reset(); }
};

// The desktop-only functions stay null on ES, so code has to look at ApiKind before it calls them.
TEST_F(GlEntryPointsOnContext, OffscreenEs3GivesProfile3WithoutTheDesktopEntryPoints) {
    GlTestContext context(GlTestProfile::Es3);
    GlEntryPoints::Initialize();
    EXPECT_EQ(GlEntryPoints::ApiKind, GlApiKind::Es3);
    EXPECT_NE(GlEntryPoints::VersionText.find("OpenGL ES 3"), std::string::npos) << GlEntryPoints::VersionText;
    EXPECT_EQ(GlEntryPoints::Gl.glGetTexImage, nullptr);
    EXPECT_EQ(GlEntryPoints::Gl.glBindFragDataLocation, nullptr);
    EXPECT_NE(GlEntryPoints::Gl.glCheckFramebufferStatus, nullptr);
}

TEST_F(GlEntryPointsOnContext, DesktopCoreGivesProfile2WithEveryEntryPoint) {
    GlTestContext context(GlTestProfile::DesktopCore);
    GlEntryPoints::Initialize();
    EXPECT_EQ(GlEntryPoints::ApiKind, GlApiKind::DesktopCore);
    EXPECT_NE(GlEntryPoints::Gl.glGetTexImage, nullptr);
    EXPECT_NE(GlEntryPoints::Gl.glBindFragDataLocation, nullptr);
}

TEST_F(GlEntryPointsOnContext, FramebufferZeroMeansTheDrawableAndTheViewportFollowsItsSize) {
    GlTestContext context(GlTestProfile::Es3);
    GlEntryPoints::Initialize();
    GLuint drawable = 0;
    GlEntryPoints::Gl.glGenFramebuffers(1, &drawable);
    // Gives the drawable a framebuffer name other than 0, so that a bind of 0 has to be translated
    // into that name.
    SetDrawableFramebufferName(drawable);
    GlEntryPoints::BindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bound = -1;
    GlEntryPoints::Gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // The name is process-wide, so it is put back before the checks.
    SetDrawableFramebufferName(0);
    EXPECT_EQ(bound, static_cast<GLint>(drawable));

    // Sets a viewport that is plainly wrong first; otherwise the expected values could simply be
    // the context's initial ones. The test window's drawable is 64 x 32.
    GlEntryPoints::Gl.glViewport(1, 2, 3, 4);
    GlEntryPoints::SetDefaultViewport();
    GLint viewport[4] = {};
    GlEntryPoints::Gl.glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 64, 32}));
    GlEntryPoints::Gl.glDeleteFramebuffers(1, &drawable);
}

TEST(DrawableQueries, WithoutACurrentContextGiveZero) {
    // Starts at 7 so that the zeros below must have been written by the query.
    int32_t width = 7;
    int32_t height = 7;
    EXPECT_EQ(Veltor_iOS_GetDrawableFramebuffer(), 0);
    // A stored name alone is not enough: without a current context the answer is still 0.
    SetDrawableFramebufferName(5);
    EXPECT_EQ(Veltor_iOS_GetDrawableFramebuffer(), 0);
    SetDrawableFramebufferName(0);
    Veltor_iOS_GetDrawableSize(&width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // Null pointers must be accepted; the test passes if this returns.
    Veltor_iOS_GetDrawableSize(nullptr, nullptr);
}

} // namespace GlEntryPointsTests
} // namespace Veltor::Platforms

namespace Veltor::Platforms {
namespace GlEntryPointsTests {

// A loader whose stage-1 functions describe a made-up driver; every other
// name resolves to a function Initialize never calls.
struct FakeDriver {
    // Static because GL functions are plain function pointers and cannot carry an object. Only one
    // FakeDriver may therefore be alive at a time.
    inline static std::string version;
    inline static std::string renderer;
    inline static std::vector<std::string> extensions;

    // Knows only the version and the renderer; other names give null, as a GL error would. The
    // pointer stays valid until the next FakeDriver replaces the strings.
    static const GLubyte* GetString(GLenum name) {
        const std::string* text = name == GL_VERSION ? &version : name == GL_RENDERER ? &renderer : nullptr;
        return text == nullptr ? nullptr : reinterpret_cast<const GLubyte*>(text->c_str());
    }
    // at() throws when the index is past the count that GetIntegerv reported, so reading too far
    // does not go unnoticed.
    static const GLubyte* GetStringi(GLenum, GLuint index) {
        return reinterpret_cast<const GLubyte*>(extensions.at(index).c_str());
    }
    static void GetIntegerv(GLenum name, GLint* value) {
        if (name == GL_NUM_EXTENSIONS) *value = static_cast<GLint>(extensions.size());
    }
    static void Unused() {}
    // Unknown names get the address of Unused: it is not null, so resolving succeeds, but its
    // signature is wrong for them and it must not be called through the table.
    static void* Load(const char* name) {
        std::string_view n = name;
        if (n == "glGetString") return reinterpret_cast<void*>(&GetString);
        if (n == "glGetStringi") return reinterpret_cast<void*>(&GetStringi);
        if (n == "glGetIntegerv") return reinterpret_cast<void*>(&GetIntegerv);
        return reinterpret_cast<void*>(&Unused);
    }
    static bool Supported(const char* name) {
        return std::find(extensions.begin(), extensions.end(), name) != extensions.end();
    }

    // Reset comes first so that it cannot undo the loader and the extension check set below.
    FakeDriver(std::string v, std::string r, std::vector<std::string> e) {
        GlEntryPoints::Reset();
        version = std::move(v);
        renderer = std::move(r);
        extensions = std::move(e);
        GlEntryPoints::Loader = &Load;
        GlEntryPoints::ExtensionSupported = &Supported;
    }
    // Also drops the platform override that a test may have set while the driver was alive.
    ~FakeDriver() {
        GlEntryPoints::Reset();
        PlatformPaths::ResetForTesting();
    }
};

// Version 2.1 is too old for a profile. Initialize then throws after the first stage, so
// glGetString is resolved and glFlush is not.
TEST(GlEntryPointsInitialize, NoProfileDumpsTheDriverAndLeavesStage2Unresolved) {
    FakeDriver driver("2.1 Mesa 22.3.6", "OldCard", {"GL_ARB_one", "GL_ARB_two"});
    Veltor::Testing::CapturedLog log;
    EXPECT_THROW(GlEntryPoints::Initialize(), InvalidOperationError);
    EXPECT_EQ(GlEntryPoints::Gl.glFlush, nullptr);
    EXPECT_NE(GlEntryPoints::Gl.glGetString, nullptr);
    std::vector<std::string> lines = log.Lines();
    // Has to be an ASSERT, because the lines below index from both ends of the list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines.front().find("2.1 Mesa 22.3.6"), std::string::npos) << lines.front();
    // The version opens the log and the extensions close it, in the driver's own order.
    EXPECT_EQ(lines[lines.size() - 2], "graphics: GL_ARB_one");
    EXPECT_EQ(lines.back(), "graphics: GL_ARB_two");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "graphics: GL renderer: OldCard"), lines.end());
}

// Version and extension are the same in all cases, so only platform and renderer decide. llvmpipe
// loses the feature on Unix but keeps it on macOS; on Windows an Intel renderer loses it unless it
// is an Arc.
TEST(GlEntryPointsInitialize, KnownRenderersLoseTheOptionalFeature) {
    struct Case {
        PlatformKind platform;
        const char* renderer;
        bool keeps;
    };
    for (const Case& c :
         {Case{PlatformKind::Unix, "AMD Radeon", true}, Case{PlatformKind::Unix, "llvmpipe (LLVM 15)", false},
          Case{PlatformKind::Windows, "Intel(R) UHD", false}, Case{PlatformKind::Windows, "Intel(R) Arc A770", true},
          Case{PlatformKind::MacOS, "llvmpipe", true}}) {
        FakeDriver driver("4.6.0 Core", c.renderer, {std::string(GlEntryPoints::OptionalFeatureExtension)});
        // Must be set before Initialize, which picks the renderer rules by platform.
        PlatformPaths::SetPlatformOverride(c.platform);
        GlEntryPoints::Initialize();
        EXPECT_EQ(GlEntryPoints::ApiKind, GlApiKind::DesktopCore);
        EXPECT_EQ((GlEntryPoints::Capabilities & GlCapabilities::OptionalExtension) != 0, c.keeps) << c.renderer;
        EXPECT_NE(GlEntryPoints::Gl.glCheckFramebufferStatus, nullptr);
    }
}

// Uses a renderer that keeps the feature on Unix in the test above, with the extension present,
// and turns it off through the setting. The setting has to be loaded before Initialize.
TEST(GlEntryPointsInitialize, TheUserSettingTurnsTheOptionalFeatureOff) {
    Veltor::Testing::TempSupportDirectory support;
    FakeDriver driver("4.6.0 Core", "AMD Radeon", {std::string(GlEntryPoints::OptionalFeatureExtension)});
    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments({"Graphics.DisableOptionalGlFeature=true"}));
    GlEntryPoints::Initialize();
    // Settings are process-wide. Capabilities were already worked out by Initialize, so resetting
    // before the check does not change the result.
    ResetSettingsForTesting();
    EXPECT_EQ(GlEntryPoints::Capabilities & GlCapabilities::OptionalExtension, 0);
}

} // namespace GlEntryPointsTests
} // namespace Veltor::Platforms
