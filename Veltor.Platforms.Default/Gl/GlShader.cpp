/*
 * Compiles and links two shader stages, then records where each active uniform lives so that
 * parameters can be set by name. The setters make the program current and write to GL at once,
 * whereas SetTexture just stores the texture under its sampler's unit and PrepareRender binds it
 * later. Attribute locations follow the order of the attribute list; they are fixed before the
 * link, and ApplyAttributeLayout counts on the same order when it describes the vertex buffer.
 */
#include "Veltor.Platforms.Default/Gl/GlShader.h"

#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"
#include "Veltor.Game/Platform/ShaderSourceSet.h"
#include "Veltor.Game/Platform/TextureApi.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Platforms {

namespace {

// Includes the terminating NUL, so a name can bring back at most 127 characters.
constexpr GLsizei UniformNameCapacity = 128;

void LogInfo(std::string_view log) { WriteLogLine(GlEntryPoints::LogChannel, fmt::format("GL shader log: {}", log)); }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not expanded again: replacing a by aa in "ba" gives "baa" and goes on at position 3.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

// Reads an info log of the given length through getLog (shader or program).
template <class GetLog>
std::string InfoLog(GLuint object, GLint length, GetLog getLog) {
    // GL's length counts the terminator, but written does not: for the log "abc" they are 4 and 3,
    // and the resize drops the extra byte. At least one byte is reserved, as the reported length
    // is 0 when there is no log.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    GLsizei written = 0;
    getLog(object, static_cast<GLsizei>(log.size()), &written, log.data());
    log.resize(static_cast<size_t>(std::clamp<GLsizei>(written, 0, static_cast<GLsizei>(log.size()))));
    return log;
}

} // namespace

GlShader::GlShader(const ShaderSourceSet& sources) {
    const GlFunctions& gl = GlEntryPoints::Gl;
    std::string vertexName = sources.VertexShaderName();
    std::string fragmentName = sources.FragmentShaderName();
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, sources.VertexShaderSource(), vertexName);
    GLuint fragment = 0;
    try {
        fragment = CompileStage(GL_FRAGMENT_SHADER, sources.FragmentShaderSource(), fragmentName);
    } catch (...) {
        // CompileStage deletes the stage that failed, but the vertex stage is a bare GL name that
        // nothing else would release when the constructor throws.
        gl.glDeleteShader(vertex);
        throw;
    }

    program_ = gl.glCreateProgram();
    attributes_ = sources.Attributes();
    stride_ = sources.VertexStride();
    for (size_t i = 0; i < attributes_.size(); ++i) {
        gl.glEnableVertexAttribArray(static_cast<GLuint>(i));
        // Takes effect at the next link, so it has to come before glLinkProgram. The third
        // attribute in the list gets location 2.
        gl.glBindAttribLocation(program_, static_cast<GLuint>(i), attributes_[i].Name.c_str());
    }
    // The output binding, too, counts only from the next link onwards.
    if (GlEntryPoints::ApiKind == GlApiKind::DesktopCore)
        gl.glBindFragDataLocation(program_, 0, std::string(FragmentOutputName).c_str());

    gl.glAttachShader(program_, vertex);
    gl.glAttachShader(program_, fragment);
    gl.glLinkProgram(program_);
    GLint linked = 0;
    gl.glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        GLint length = 0;
        gl.glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        // The log belongs to the program object and must be read before the delete.
        LogInfo(InfoLog(program_, length, gl.glGetProgramInfoLog));
        // A failed build leaves no GL objects behind.
        gl.glDeleteProgram(program_);
        gl.glDeleteShader(vertex);
        gl.glDeleteShader(fragment);
        throw InvalidOperationError(
            fmt::format("The shader stages {} and {} could not be linked into a program.", vertexName, fragmentName));
    }

    // glUniform1i below writes to the current program, so this one is made current before the
    // samplers get their units.
    gl.glUseProgram(program_);
    GLint count = 0;
    gl.glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    int32_t nextUnit = 0;
    for (GLint j = 0; j < count; ++j) {
        char name[UniformNameCapacity] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveUniform(program_, static_cast<GLuint>(j), UniformNameCapacity, &length, &size, &type, name);
        std::string uniform(name, static_cast<size_t>(std::clamp<GLsizei>(length, 0, UniformNameCapacity - 1)));
        GLint location = gl.glGetUniformLocation(program_, uniform.c_str());
        // The key is the name just as GL reports it; in ES 3 an array uniform carries the suffix
        // [0].
        uniforms_[uniform] = location;
        // Other uniforms use up no unit: a sampler, a float and another sampler give units 0 and
        // 1.
        if (type == GL_SAMPLER_2D) {
            samplers_[uniform] = nextUnit;
            gl.glUniform1i(location, nextUnit);
            ++nextUnit;
        }
    }
}

GLuint GlShader::CompileStage(GLenum type, std::string source, const std::string& stageName) {
    const GlFunctions& gl = GlEntryPoints::Gl;
    // The source was taken by value, so the placeholder is replaced in a private copy and the
    // caller's text stays as it was.
    source = ReplaceAll(std::move(source), HeaderPlaceholder,
                        GlEntryPoints::ApiKind == GlApiKind::Es3 ? Es3Header : DesktopHeader);
    GLuint shader = gl.glCreateShader(type);
    const GLchar* text = source.c_str();
    GLint length = static_cast<GLint>(source.size());
    gl.glShaderSource(shader, 1, &text, &length);
    gl.glCompileShader(shader);
    GLint compiled = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != 0) return shader;

    GLint logLength = 0;
    gl.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    LogInfo(InfoLog(shader, logLength, gl.glGetShaderInfoLog));
    gl.glDeleteShader(shader);
    throw InvalidOperationError(fmt::format("The shader stage {} could not be compiled.", stageName));
}

void GlShader::ApplyAttributeLayout() {
    const GlFunctions& gl = GlEntryPoints::Gl;
    for (size_t i = 0; i < attributes_.size(); ++i) {
        const VertexAttributeSpec& a = attributes_[i];
        // While a buffer is bound to GL_ARRAY_BUFFER, GL reads this pointer as a byte offset into
        // it. The vertex buffer must therefore be bound before this method runs.
        const void* offset = reinterpret_cast<const void*>(static_cast<intptr_t>(a.Offset));
        if (a.ComponentType == GL_FLOAT)
            gl.glVertexAttribPointer(static_cast<GLuint>(i), a.ComponentCount, GL_FLOAT, GL_FALSE, stride_, offset);
        else
            gl.glVertexAttribIPointer(static_cast<GLuint>(i), a.ComponentCount, a.ComponentType, stride_, offset);
    }
}

void GlShader::PrepareRender() {
    CheckThread();
    const GlFunctions& gl = GlEntryPoints::Gl;
    gl.glUseProgram(program_);
    for (const auto& [unit, texture] : textures_) {
        // A disposed texture's name may already belong to a new texture:
        // glIsTexture alone would then bind that one.
        if (texture->IsDisposed() || gl.glIsTexture(texture->GlName()) == GL_FALSE) {
            // Erasing from textures_ inside the loop would invalidate its iterator, so the units
            // are collected and removed afterwards.
            unitsToDrop_.push_back(unit);
            continue;
        }
        // glBindTexture acts on the active unit, so the unit is selected first. The last one
        // visited stays active after the loop.
        gl.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        gl.glBindTexture(GL_TEXTURE_2D, texture->GlName());
    }
    while (!unitsToDrop_.empty()) {
        textures_.erase(unitsToDrop_.front());
        unitsToDrop_.pop_front();
    }
}

void GlShader::SetTexture(std::string_view name, std::shared_ptr<TextureApi> texture) {
    CheckThread();
    // A null texture leaves the unit's earlier texture in place.
    if (texture == nullptr) return;
    auto sampler = samplers_.find(name);
    if (sampler == samplers_.end()) return;
    // Replaces what the unit held. The shared pointer keeps the texture object alive, though not
    // its GL name if someone disposes it.
    textures_[sampler->second] = std::move(texture);
}

// Uniforms that the linker removed as unused are not active, so a name can be declared in the
// source and still raise here.
GLint GlShader::Location(std::string_view name) const {
    auto found = uniforms_.find(name);
    if (found == uniforms_.end())
        throw KeyNotFoundError(fmt::format("The shader has no active uniform named \"{}\".", name));
    return found->second;
}

void GlShader::SetBool(std::string_view name, bool value) {
    CheckThread();
    // glUniform calls write to the current program, hence this line in each setter. It runs before
    // the lookup, so the program stays current even if Location raises.
    GlEntryPoints::Gl.glUseProgram(program_);
    GlEntryPoints::Gl.glUniform1i(Location(name), value ? 1 : 0);
}

void GlShader::SetValue(std::string_view name, float value) {
    CheckThread();
    GlEntryPoints::Gl.glUseProgram(program_);
    GlEntryPoints::Gl.glUniform1f(Location(name), value);
}

void GlShader::SetVec(std::string_view name, float x, float y) {
    CheckThread();
    GlEntryPoints::Gl.glUseProgram(program_);
    GlEntryPoints::Gl.glUniform2f(Location(name), x, y);
}

void GlShader::SetVec(std::string_view name, float x, float y, float z) {
    CheckThread();
    GlEntryPoints::Gl.glUseProgram(program_);
    GlEntryPoints::Gl.glUniform3f(Location(name), x, y, z);
}

void GlShader::SetVecArray(std::string_view name, std::span<const float> values, int32_t length) {
    CheckThread();
    if (length < 1 || length > 4)
        throw ArgumentOutOfRangeError("length", fmt::format("A shader vector has 1 to 4 components, not {}.", length));
    // GL reads length floats whatever the array holds.
    if (values.size() < static_cast<size_t>(length))
        throw ArgumentError(
            fmt::format("A {}-component vector needs {} values, the array holds {}.", length, length, values.size()),
            "values");
    const GlFunctions& gl = GlEntryPoints::Gl;
    gl.glUseProgram(program_);
    GLint location = Location(name);
    switch (length) {
    // The count of 1 means one vector, not one float: with length 3 and an array of 12 floats, the
    // first 3 are read.
    case 1: gl.glUniform1fv(location, 1, values.data()); break;
    case 2: gl.glUniform2fv(location, 1, values.data()); break;
    case 3: gl.glUniform3fv(location, 1, values.data()); break;
    default: gl.glUniform4fv(location, 1, values.data()); break;
    }
}

void GlShader::SetMatrix(std::string_view name, std::span<const float, 16> values) {
    CheckThread();
    GlEntryPoints::Gl.glUseProgram(program_);
    // GL_FALSE means no transposing: the first four floats fill the first column.
    GlEntryPoints::Gl.glUniformMatrix4fv(Location(name), 1, GL_FALSE, values.data());
}

} // namespace Veltor::Platforms
