/*
 * Fills the GL function table in two passes, with profile detection between them: the second pass
 * needs the detected profile to know which slots to leave null. Detection reads the version text
 * and the extension hook, then sets the API kind and the capability flags, which Initialize
 * narrows by user setting and renderer name. Lookups go through two replaceable hooks, and a
 * failed one ends in an exception. The remaining helpers read GL strings, redirect framebuffer 0
 * and log the driver's description, so they depend on the slots they call being filled.
 */
#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"

#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Platforms.Default/Gl/DrawableQueries.h"

#include <SDL.h>
#include <fmt/format.h>

#include <charconv>
#include <cstdio>

namespace Veltor::Platforms {

namespace {

void* SdlLoader(const char* name) { return SDL_GL_GetProcAddress(name); }
bool SdlExtensionSupported(const char* name) { return SDL_GL_ExtensionSupported(name) == SDL_TRUE; }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Accepts the text only if all of it is one int32 number, and leaves value untouched otherwise;
// ParseVersion relies on that to keep its zeros.
bool ParseInt(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    // std::from_chars does not take a leading plus sign, so it is cut off first; a lone "+" then
    // fails as empty input.
    if (text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    int32_t parsed = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    if (ec != std::errc() || ptr != end) return false;
    value = parsed;
    return true;
}

// The copy into a std::string supplies the terminating null that the C-style hook needs and a
// string_view does not promise.
bool HasExtension(std::string_view name) { return GlEntryPoints::ExtensionSupported(std::string(name).c_str()); }

// A start-up detail: on the console when details are asked for, in the log.
void WriteConsoleLine(std::string_view line) { WriteConsoleDetail(line); }

} // namespace

GlEntryPoints::ProcLoader GlEntryPoints::Loader = &SdlLoader;
GlEntryPoints::ExtensionQuery GlEntryPoints::ExtensionSupported = &SdlExtensionSupported;

// A missing entry point throws straight out of here, and the slots after it keep whatever they
// held before the call.
void GlEntryPoints::Initialize() {
    ApiKind = GlApiKind::None;
    // Must be cleared before detection, because DetectApi only adds flags and would otherwise keep
    // those of an earlier context.
    Capabilities = 0;

#define VELTOR_GL_RESOLVE(name, type, desktopOnly) Gl.name = Resolve<type>(#name);
    VELTOR_GL_STAGE1_ENTRY_POINTS(VELTOR_GL_RESOLVE)

    if (!DetectApi()) {
        // Logged before the throw, while the context is still current and the stage 1 slots can be
        // called.
        DumpGraphicsInfo(
            fmt::format("No supported OpenGL profile was found for GL_VERSION \"{}\".", GetString(GL_VERSION)));
        throw InvalidOperationError(
            "The graphics driver offers neither OpenGL ES 3 with BGRA textures nor desktop OpenGL 3.2 or later.");
    }

    // Drivers known to mishandle the optional feature, and the user's switch.
    std::string renderer = GetString(GL_RENDERER);
    // Reads the flag afresh at each use, so once one rule below has cleared it the later rules are
    // skipped.
    auto optional = [] { return (Capabilities & GlCapabilities::OptionalExtension) != 0; };
    auto clearOptional = [] { Capabilities &= ~GlCapabilities::OptionalExtension; };
    // HasSettings is asked first, so the current settings are read only when there are some.
    if (optional() && HasSettings() && CurrentSettings().Graphics.DisableOptionalGlFeature) clearOptional();
    if (optional() && PlatformPaths::CurrentPlatform() == PlatformKind::Unix &&
        (Contains(renderer, "llvmpipe") || Contains(renderer, "SVGA3D")))
        clearOptional();
    // A renderer named "Intel(R) UHD Graphics" loses the flag, while one named "Intel(R) Arc(TM)
    // Graphics" keeps it.
    if (optional() && PlatformPaths::CurrentPlatform() == PlatformKind::Windows && Contains(renderer, "Intel") &&
        !Contains(renderer, "Arc"))
        clearOptional();

    WriteConsoleLine(fmt::format("GL renderer: {}", renderer));
    WriteConsoleLine(fmt::format("GL version: {}", GetString(GL_VERSION)));

    // Valid only after DetectApi. On ES 3 the desktop-only slots, glGetTexImage and
    // glBindFragDataLocation, become null without a lookup, so their absence does not throw;
    // callers must not use them there.
    bool es = ApiKind == GlApiKind::Es3;
#define VELTOR_GL_RESOLVE_STAGE2(name, type, desktopOnly)                                                              \
    Gl.name = (desktopOnly && es) ? nullptr : Resolve<type>(#name);
    VELTOR_GL_STAGE2_ENTRY_POINTS(VELTOR_GL_RESOLVE_STAGE2)
#undef VELTOR_GL_RESOLVE_STAGE2
#undef VELTOR_GL_RESOLVE
}

bool GlEntryPoints::DetectApi() {
    VersionText = GetString(GL_VERSION);
    WriteConsoleLine(fmt::format("Detecting the OpenGL profile of \"{}\".", VersionText));

    VersionNumbers version = ParseVersion(VersionText);
    bool es3Compatible = HasExtension(Es3CompatibilityExtension);
    bool bgraTextures = HasExtension(BgraTextureExtension);

    // The marker alone is not enough: "OpenGL ES 2.0" parses to major 2 and fails this test.
    bool esVersion = Contains(VersionText, EsVersionMarker) && version.Major > 2;
    // Goes into the console line only; the choice of profile below uses esVersion, so the
    // compatibility extension does not affect it.
    bool esFeatures = esVersion || es3Compatible;
    WriteConsoleLine(fmt::format("ES 3 features: {}, BGRA textures: {}, version {}.{}", esFeatures, bgraTextures,
                                 version.Major, version.Minor));

    bool found = true;
    // ES is tested first because a text such as "OpenGL ES 3.2" would also pass the numeric test
    // of the desktop branch. On desktop, 3.2 and 4.0 pass and 3.1 does not.
    if (bgraTextures && esVersion) {
        ApiKind = GlApiKind::Es3;
        if (HasExtension(BgraReadbackExtension)) Capabilities |= GlCapabilities::BgraReadback;
    } else if (version.Major >= 4 || (version.Major == 3 && version.Minor >= 2)) {
        ApiKind = GlApiKind::DesktopCore;
    } else {
        found = false;
    }

    if (HasExtension(OptionalFeatureExtension)) Capabilities |= GlCapabilities::OptionalExtension;
    return found;
}

GlEntryPoints::VersionNumbers GlEntryPoints::ParseVersion(std::string_view versionText) {
    static constexpr std::string_view Separators = " \t-_()";
    VersionNumbers result;
    size_t pos = 0;
    // For "OpenGL ES 3.2" the words "OpenGL" and "ES" have no dot and are skipped, then "3.2"
    // gives (3, 2). After the last word pos is one past the size, which ends the loop.
    while (pos <= versionText.size()) {
        size_t end = versionText.find_first_of(Separators, pos);
        if (end == std::string_view::npos) end = versionText.size();
        std::string_view word = versionText.substr(pos, end - pos);
        pos = end + 1;
        size_t dot = word.find('.');
        if (dot == std::string_view::npos) continue;
        std::string_view second = word.substr(dot + 1);
        // Cuts off a release number: "4.6.0" leaves "6.0" after the first dot, and this keeps "6".
        second = second.substr(0, second.find('.'));
        if (!ParseInt(word.substr(0, dot), result.Major)) continue;
        if (ParseInt(second, result.Minor)) return result;
    }
    return result;
}

// Copies the driver's text, and gives an empty one while the slot is unresolved, so it can be
// called at any stage.
std::string GlEntryPoints::GetString(GLenum name) {
    if (Gl.glGetString == nullptr) return {};
    const GLubyte* text = Gl.glGetString(name);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

std::string GlEntryPoints::GetStringAt(GLenum name, GLuint index) {
    if (Gl.glGetStringi == nullptr) return {};
    const GLubyte* text = Gl.glGetStringi(name, index);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// On iOS the view's drawable is a framebuffer object with its own name, so code that wants the
// screen must bind through here rather than call the slot with 0.
void GlEntryPoints::BindFramebuffer(GLenum target, GLuint framebuffer) {
    if (framebuffer == 0) framebuffer = static_cast<GLuint>(Veltor_iOS_GetDrawableFramebuffer());
    Gl.glBindFramebuffer(target, framebuffer);
}

void GlEntryPoints::SetDefaultViewport() {
    // The zeros matter: if the query writes nothing, the test below fails and the viewport stays
    // as it was.
    int32_t width = 0;
    int32_t height = 0;
    Veltor_iOS_GetDrawableSize(&width, &height);
    if (width >= 1 && height > 0) Gl.glViewport(0, 0, width, height);
}

void GlEntryPoints::DumpGraphicsInfo(std::string_view message) {
    auto log = [](std::string_view line) { WriteLogLine(LogChannel, line); };
    log(message);
    log("The graphics driver could not give the engine what it needs.");
    log("The description of the OpenGL driver follows; please include it when reporting the problem.");
    std::string vendor = GetString(GL_VENDOR);
    log(fmt::format("GL vendor: {}", vendor));
    if (Contains(vendor, "Microsoft"))
        log("This is the system's generic driver, which offers no OpenGL 3: install the graphics card's own driver.");
    log(fmt::format("GL renderer: {}", GetString(GL_RENDERER)));
    log(fmt::format("GL version: {}", GetString(GL_VERSION)));
    log(fmt::format("GLSL version: {}", GetString(GL_SHADING_LANGUAGE_VERSION)));
    log("GL extensions:");
    // Stays 0 if the slot is null or the driver rejects the query, as contexts before GL 3.0 do;
    // the extension loop then does nothing.
    GLint count = 0;
    if (Gl.glGetIntegerv != nullptr) Gl.glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // Extensions are read one by one because a core profile no longer returns them as a single
    // glGetString text.
    for (GLint i = 0; i < count; ++i) log(GetStringAt(GL_EXTENSIONS, static_cast<GLuint>(i)));
}

// Also puts the SDL hooks back, so a replacement hook has to be installed after this call, not
// before.
void GlEntryPoints::Reset() {
    Gl = GlFunctions{};
    ApiKind = GlApiKind::None;
    Capabilities = 0;
    VersionText.clear();
    Loader = &SdlLoader;
    ExtensionSupported = &SdlExtensionSupported;
}

void GlEntryPoints::ThrowUnresolved(const char* name) {
    throw InvalidOperationError(fmt::format("The OpenGL entry point {} was not found.", name));
}

} // namespace Veltor::Platforms
