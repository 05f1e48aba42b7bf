#include "Veltor.Game/Graphics/Shaders/ShaderBindings.h"

#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace Veltor {

std::string ShaderBindings::LoadShaderSource(std::string_view fileName) {
    std::filesystem::path path =
        std::filesystem::path(PlatformPaths::EngineDirectory()) / std::string(ShaderFolder) / std::string(fileName);
    return ReadAllText(std::make_unique<FileStream>(path, FileOpenMode::Read));
}

int32_t ShaderBindings::StrideOf(const std::vector<VertexAttribute>& attributes) {
    int32_t stride = 0;
    for (const VertexAttribute& attribute : attributes) stride += attribute.ComponentCount * 4;
    return stride;
}

void ShaderBindings::Load(std::string vertexShaderName, std::string fragmentShaderName) {
    stride_ = StrideOf(AttributeArray());
    vertexShaderName_ = std::move(vertexShaderName);
    vertexSource_ = LoadShaderSource(vertexShaderName_ + std::string(VertexExtension));
    fragmentShaderName_ = std::move(fragmentShaderName);
    fragmentSource_ = LoadShaderSource(fragmentShaderName_ + std::string(FragmentExtension));
}

} // namespace Veltor
