#pragma once

// What the graphics context needs to build one shader program: the names and
// texts of its vertex and fragment sources and the vertex layout they read.
// Sources live in the engine directory's shader folder as <name>.vert and
// <name>.frag. Every layout names its position attribute PositionAttribute
// and its texture coordinates TexCoordAttribute, so the sources can share
// code.

#include "Veltor.Game/Platform/ShaderSourceSet.h"
#include "Veltor.Game/Platform/VertexAttributeSpec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

using VertexAttribute = VertexAttributeSpec;

// GL component types of vertex attributes.
inline constexpr uint32_t GlFloat = VertexAttributeSpec::FloatComponents;
inline constexpr uint32_t GlUnsignedInt = VertexAttributeSpec::UnsignedIntComponents;

class ShaderBindings : public ShaderSourceSet {
public:
    static constexpr std::string_view ShaderFolder = "glsl";
    static constexpr std::string_view VertexExtension = ".vert";
    static constexpr std::string_view FragmentExtension = ".frag";
    static constexpr std::string_view PositionAttribute = "aVertexPosition";
    static constexpr std::string_view TexCoordAttribute = "aVertexTexCoord";
    // What the graphics context replaces with the version line of its GL
    // profile.
    static constexpr std::string_view HeaderPlaceholder = "{GLSL_HEADER}";

    ~ShaderBindings() override = default;
    ShaderBindings(const ShaderBindings&) = delete;
    ShaderBindings& operator=(const ShaderBindings&) = delete;

    // The same array on every call.
    virtual const std::vector<VertexAttribute>& AttributeArray() const = 0;

    const std::string& VertexSource() const noexcept { return vertexSource_; }
    const std::string& FragmentSource() const noexcept { return fragmentSource_; }
    // Bytes per vertex: four per component, whatever the component type.
    int32_t Stride() const noexcept { return stride_; }

    // What the graphics context compiles.
    std::string VertexShaderSource() const override { return vertexSource_; }
    std::string VertexShaderName() const override { return vertexShaderName_; }
    std::string FragmentShaderSource() const override { return fragmentSource_; }
    std::string FragmentShaderName() const override { return fragmentShaderName_; }
    std::vector<VertexAttributeSpec> Attributes() const override { return AttributeArray(); }
    int32_t VertexStride() const override { return stride_; }

    // The whole text of <engine directory>/glsl/<file name>;
    // FileNotFoundError when there is no such file.
    static std::string LoadShaderSource(std::string_view fileName);
    // Four bytes per component of every attribute.
    static int32_t StrideOf(const std::vector<VertexAttribute>& attributes);

protected:
    ShaderBindings() = default;
    // Reads both sources; subclasses call it at the end of their
    // constructors, once their attribute array exists.
    void Load(std::string vertexShaderName, std::string fragmentShaderName);
    // Renames the fragment stage and puts the line at the top of its source,
    // right after the version header's placeholder (HeaderPlaceholder) when
    // it has one.
    void DefineInFragment(std::string_view fragmentShaderName, std::string_view line);

private:
    std::string vertexShaderName_;
    std::string vertexSource_;
    std::string fragmentShaderName_;
    std::string fragmentSource_;
    int32_t stride_ = 0;
};

} // namespace Veltor
