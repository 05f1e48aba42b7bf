#pragma once

// One linked GL program made from a ShaderSourceSet: its uniforms and
// samplers are found when it links, every sampler gets its own texture
// unit (0, 1, 2, ... in GL's order of active uniforms), and the engine sets
// parameters and textures by uniform name.
//
// Sources start with the header placeholder, which becomes the GLSL
// version line (and default precisions) of the profile in use; desktop GL
// binds the fragment output FragmentOutputName to colour 0.

#include "Veltor.Platforms.Default/Gl/GlHeaders.h"
#include "Veltor.Platforms.Default/OwnerThreadGuard.h"
#include "Veltor.Game/Platform/ShaderApi.h"
#include "Veltor.Game/Platform/VertexAttributeSpec.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class ShaderSourceSet;
}

namespace Veltor::Platforms {

class GlShader final : public ShaderApi, public OwnerThreadGuard {
public:
    static constexpr std::string_view HeaderPlaceholder = "{GLSL_HEADER}";
    static constexpr std::string_view Es3Header =
        "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    static constexpr std::string_view DesktopHeader = "#version 150\n";
    static constexpr std::string_view FragmentOutputName = "fragColor";

    // Compiles both stages and links them. A stage that does not compile, or
    // a program that does not link, writes GL's info log to the graphics log
    // and raises InvalidOperationError naming the stage(s), deleting what it
    // had made in GL. A built program keeps its stages and is never deleted.
    explicit GlShader(const ShaderSourceSet& sources);

    // Describes the bound vertex buffer to GL (no thread check).
    void ApplyAttributeLayout() override;
    // Makes the program current and binds its textures; a texture that was
    // disposed since it was set is dropped instead (also when GL has given
    // its name to a new texture meanwhile).
    void PrepareRender() override;

    // Nothing for a null texture or a name that is not a sampler.
    void SetTexture(std::string_view name, std::shared_ptr<TextureApi> texture) override;
    // KeyNotFoundError for a name that is not an active uniform.
    void SetBool(std::string_view name, bool value) override;
    void SetValue(std::string_view name, float value) override;
    void SetVec(std::string_view name, float x, float y) override;
    void SetVec(std::string_view name, float x, float y, float z) override;
    // ArgumentOutOfRangeError for a length outside 1..4, ArgumentError for
    // fewer than length values; nothing is set then.
    void SetVecArray(std::string_view name, std::span<const float> values, int32_t length) override;
    void SetMatrix(std::string_view name, std::span<const float, 16> values) override;

    GLuint Program() const { return program_; }
    // Sampler name -> texture unit.
    const std::map<std::string, int32_t, std::less<>>& Samplers() const { return samplers_; }

private:
    GLuint CompileStage(GLenum type, std::string source, const std::string& stageName);
    GLint Location(std::string_view name) const;

    std::map<std::string, int32_t, std::less<>> samplers_;
    std::map<std::string, GLint, std::less<>> uniforms_;
    std::map<int32_t, std::shared_ptr<TextureApi>> textures_;
    std::deque<int32_t> unitsToDrop_;
    std::vector<VertexAttributeSpec> attributes_;
    int32_t stride_ = 0;
    GLuint program_ = 0;
};

} // namespace Veltor::Platforms
