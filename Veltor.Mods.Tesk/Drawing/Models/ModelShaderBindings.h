#pragma once

// The voxel model shader ("model"): per slice corner its place in the
// section's voxel frame, the colour and normals places in pixels of the
// model sheet, and the two channels those are read from (as floats).

#include "Veltor.Game/Graphics/Shaders/ShaderBindings.h"

namespace Veltor::Tesk {

class ModelShaderBindings final : public ShaderBindings {
public:
    static constexpr std::string_view ShaderName = "model";
    static constexpr std::string_view ChannelsAttribute = "aVertexChannels";

    // What the shader reads of one corner, nine floats.
    struct Vertex {
        float X, Y, Z;
        float U, V, NormalU, NormalV;
        float ColourChannel, NormalChannel;
    };

    ModelShaderBindings();
    const std::vector<VertexAttribute>& AttributeArray() const override { return attributes_; }

private:
    std::vector<VertexAttribute> attributes_;
};

} // namespace Veltor::Tesk
