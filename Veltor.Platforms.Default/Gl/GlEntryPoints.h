#pragma once

// The process-wide table through which the platform layer makes every GL
// call. Nothing links against a GL library: once a context is current on the
// render thread, Initialize looks each entry point up through SDL's loader,
// detects the profile the context offers and what optional features it may
// use. Tests replace the slots (and the two loader hooks) with recording
// functions.
//
// The slots and properties are plain statics: written by Initialize before
// any GL object exists, read freely afterwards, all on the render thread.

#include "Veltor.Platforms.Default/Gl/GlHeaders.h"

#include <cstdint>
#include <string>
#include <string_view>

// The entry points, in the order they are resolved. Stage 1 is what profile
// detection needs; stage 2 the rest. X(name, pointer type, desktop only).
#define VELTOR_GL_STAGE1_ENTRY_POINTS(X)                                                                               \
    X(glEnable, PFNGLENABLEPROC, false)                                                                                \
    X(glDisable, PFNGLDISABLEPROC, false)                                                                              \
    X(glGetString, PFNGLGETSTRINGPROC, false)                                                                          \
    X(glGetStringi, PFNGLGETSTRINGIPROC, false)                                                                        \
    X(glGetIntegerv, PFNGLGETINTEGERVPROC, false)

#define VELTOR_GL_STAGE2_ENTRY_POINTS(X)                                                                               \
    X(glFlush, PFNGLFLUSHPROC, false)                                                                                  \
    X(glViewport, PFNGLVIEWPORTPROC, false)                                                                            \
    X(glClear, PFNGLCLEARPROC, false)                                                                                  \
    X(glClearColor, PFNGLCLEARCOLORPROC, false)                                                                        \
    X(glCreateProgram, PFNGLCREATEPROGRAMPROC, false)                                                                  \
    X(glUseProgram, PFNGLUSEPROGRAMPROC, false)                                                                        \
    X(glGetProgramiv, PFNGLGETPROGRAMIVPROC, false)                                                                    \
    X(glCreateShader, PFNGLCREATESHADERPROC, false)                                                                    \
    X(glShaderSource, PFNGLSHADERSOURCEPROC, false)                                                                    \
    X(glCompileShader, PFNGLCOMPILESHADERPROC, false)                                                                  \
    X(glGetShaderiv, PFNGLGETSHADERIVPROC, false)                                                                      \
    X(glAttachShader, PFNGLATTACHSHADERPROC, false)                                                                    \
    X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC, false)                                                            \
    X(glLinkProgram, PFNGLLINKPROGRAMPROC, false)                                                                      \
    X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC, false)                                                          \
    X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC, false)                                                        \
    X(glGetActiveUniform, PFNGLGETACTIVEUNIFORMPROC, false)                                                            \
    X(glUniform1i, PFNGLUNIFORM1IPROC, false)                                                                          \
    X(glUniform1f, PFNGLUNIFORM1FPROC, false)                                                                          \
    X(glUniform2f, PFNGLUNIFORM2FPROC, false)                                                                          \
    X(glUniform3f, PFNGLUNIFORM3FPROC, false)                                                                          \
    X(glUniform1fv, PFNGLUNIFORM1FVPROC, false)                                                                        \
    X(glUniform2fv, PFNGLUNIFORM2FVPROC, false)                                                                        \
    X(glUniform3fv, PFNGLUNIFORM3FVPROC, false)                                                                        \
    X(glUniform4fv, PFNGLUNIFORM4FVPROC, false)                                                                        \
    X(glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC, false)                                                            \
    X(glGenBuffers, PFNGLGENBUFFERSPROC, false)                                                                        \
    X(glBindBuffer, PFNGLBINDBUFFERPROC, false)                                                                        \
    X(glBufferData, PFNGLBUFFERDATAPROC, false)                                                                        \
    X(glBufferSubData, PFNGLBUFFERSUBDATAPROC, false)                                                                  \
    X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC, false)                                                                  \
    X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC, false)                                                        \
    X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC, false)                                                      \
    X(glVertexAttribIPointer, PFNGLVERTEXATTRIBIPOINTERPROC, false)                                                    \
    X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC, false)                                              \
    X(glDrawArrays, PFNGLDRAWARRAYSPROC, false)                                                                        \
    X(glDrawElements, PFNGLDRAWELEMENTSPROC, false)                                                                    \
    X(glBlendEquation, PFNGLBLENDEQUATIONPROC, false)                                                                  \
    X(glBlendEquationSeparate, PFNGLBLENDEQUATIONSEPARATEPROC, false)                                                  \
    X(glBlendFunc, PFNGLBLENDFUNCPROC, false)                                                                          \
    X(glDepthFunc, PFNGLDEPTHFUNCPROC, false)                                                                          \
    X(glScissor, PFNGLSCISSORPROC, false)                                                                              \
    X(glIsEnabled, PFNGLISENABLEDPROC, false)                                                                          \
    X(glReadPixels, PFNGLREADPIXELSPROC, false)                                                                        \
    X(glGenTextures, PFNGLGENTEXTURESPROC, false)                                                                      \
    X(glDeleteTextures, PFNGLDELETETEXTURESPROC, false)                                                                \
    X(glIsTexture, PFNGLISTEXTUREPROC, false)                                                                          \
    X(glBindTexture, PFNGLBINDTEXTUREPROC, false)                                                                      \
    X(glActiveTexture, PFNGLACTIVETEXTUREPROC, false)                                                                  \
    X(glTexImage2D, PFNGLTEXIMAGE2DPROC, false)                                                                        \
    X(glCopyTexImage2D, PFNGLCOPYTEXIMAGE2DPROC, false)                                                                \
    X(glTexParameteri, PFNGLTEXPARAMETERIPROC, false)                                                                  \
    X(glTexParameterf, PFNGLTEXPARAMETERFPROC, false)                                                                  \
    X(glGetTexImage, PFNGLGETTEXIMAGEPROC, true)                                                                       \
    X(glBindFragDataLocation, PFNGLBINDFRAGDATALOCATIONPROC, true)                                                     \
    X(glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC, false)                                                              \
    X(glBindVertexArray, PFNGLBINDVERTEXARRAYPROC, false)                                                              \
    X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC, false)                                                              \
    X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC, false)                                                              \
    X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC, false)                                                    \
    X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC, false)                                                        \
    X(glGenRenderbuffers, PFNGLGENRENDERBUFFERSPROC, false)                                                            \
    X(glBindRenderbuffer, PFNGLBINDRENDERBUFFERPROC, false)                                                            \
    X(glRenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC, false)                                                      \
    X(glDeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC, false)                                                      \
    X(glFramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC, false)                                              \
    X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC, false)                                                \
    X(glDeleteShader, PFNGLDELETESHADERPROC, false)                                                                    \
    X(glDeleteProgram, PFNGLDELETEPROGRAMPROC, false)

#define VELTOR_GL_ENTRY_POINTS(X)                                                                                      \
    VELTOR_GL_STAGE1_ENTRY_POINTS(X)                                                                                   \
    VELTOR_GL_STAGE2_ENTRY_POINTS(X)

namespace Veltor::Platforms {

enum class GlApiKind : int32_t {
    None = 0,
    DesktopCore = 2, // desktop OpenGL 3.2 or later, core profile
    Es3 = 3,         // OpenGL ES 3
};

// Flags of GlEntryPoints::Capabilities.
struct GlCapabilities {
    static constexpr int32_t OptionalExtension = 1;
    static constexpr int32_t BgraReadback = 2;
};

// One slot per entry point, each of its GL function's exact type; null
// until resolved.
struct GlFunctions {
#define VELTOR_GL_SLOT(name, type, desktopOnly) type name = nullptr;
    VELTOR_GL_ENTRY_POINTS(VELTOR_GL_SLOT)
#undef VELTOR_GL_SLOT
};

class GlEntryPoints {
public:
    // What the profile detection looks for.
    static constexpr std::string_view EsVersionMarker = "OpenGL ES";
    // A: desktop GL that offers the ES 3 feature set.
    static constexpr std::string_view Es3CompatibilityExtension = "GL_ARB_ES3_compatibility";
    // B: uploads pass GL_BGRA pixels, which ES accepts only with this one.
    static constexpr std::string_view BgraTextureExtension = "GL_EXT_texture_format_BGRA8888";
    // C: glReadPixels may return GL_BGRA.
    static constexpr std::string_view BgraReadbackExtension = "GL_EXT_read_format_bgra";
    // D: the optional feature of GlCapabilities::OptionalExtension.
    static constexpr std::string_view OptionalFeatureExtension = "GL_KHR_debug";
    static constexpr std::string_view LogChannel = "graphics";

    using ProcLoader = void* (*)(const char* name);
    using ExtensionQuery = bool (*)(const char* name);

    inline static GlFunctions Gl{};
    inline static GlApiKind ApiKind = GlApiKind::None;
    inline static int32_t Capabilities = 0;
    inline static std::string VersionText;
    // SDL_GL_GetProcAddress and SDL_GL_ExtensionSupported unless a test
    // put something else here.
    static ProcLoader Loader;
    static ExtensionQuery ExtensionSupported;

    // Resolves the table and detects the profile; needs a current context.
    // Each call starts a fresh detection for the context current now.
    // InvalidOperationError (after the graphics log received the whole GL
    // description) when the context offers no supported profile; stage 2
    // is then left unresolved.
    static void Initialize();

    // One lookup through the loader. InvalidOperationError naming the entry
    // point when the loader has no address for it.
    template <class F>
    static F Resolve(const char* name) {
        void* address = Loader(name);
        if (address == nullptr) ThrowUnresolved(name);
        return reinterpret_cast<F>(address);
    }

    // Reads the version and extensions and sets ApiKind and Capabilities;
    // true when a usable profile was found.
    static bool DetectApi();

    // The first number.number word of a version text as (major, minor): words
    // are split at spaces, tabs, '-', '_' and parentheses. A word whose first
    // number parses but not its second leaves that first number in major.
    // (0, 0) when no word has a number.
    struct VersionNumbers {
        int32_t Major = 0;
        int32_t Minor = 0;
    };
    static VersionNumbers ParseVersion(std::string_view versionText);

    // glGetString / glGetStringi as text; null becomes the empty text.
    static std::string GetString(GLenum name);
    static std::string GetStringAt(GLenum name, GLuint index);

    // Binds a framebuffer; 0 means the drawable of the view, whose name is
    // asked of the drawable queries.
    static void BindFramebuffer(GLenum target, GLuint framebuffer);
    // Sets the viewport to the drawable's size; nothing when that is empty.
    static void SetDefaultViewport();

    // Writes the message and the whole GL description (vendor, renderer,
    // versions, every extension) to the graphics log.
    static void DumpGraphicsInfo(std::string_view message);

    // Back to the uninitialised state with SDL's loader hooks. Tests only.
    static void Reset();

private:
    [[noreturn]] static void ThrowUnresolved(const char* name);
};

} // namespace Veltor::Platforms
