/*
 * Loads the two source texts of a shader program and derives the vertex stride from the subclass's
 * attributes. A subclass fills its attribute array, calls Load, and may then call DefineInFragment
 * to turn the loaded fragment text into a variant under another name.
 */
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
    // The virtual call reaches the subclass's array only because Load runs in the subclass's
    // constructor body, after that array is built.
    stride_ = StrideOf(AttributeArray());
    vertexShaderName_ = std::move(vertexShaderName);
    vertexSource_ = LoadShaderSource(vertexShaderName_ + std::string(VertexExtension));
    fragmentShaderName_ = std::move(fragmentShaderName);
    fragmentSource_ = LoadShaderSource(fragmentShaderName_ + std::string(FragmentExtension));
}

void ShaderBindings::DefineInFragment(std::string_view fragmentShaderName, std::string_view line) {
    fragmentShaderName_ = std::string(fragmentShaderName);
    std::size_t at = 0;
    // The placeholder's line must stay first, so the insertion point moves to the start of the
    // second line.
    if (fragmentSource_.starts_with(HeaderPlaceholder)) {
        at = fragmentSource_.find('\n');
        at = at == std::string::npos ? fragmentSource_.size() : at + 1;
    }
    std::string inserted(line);
    inserted += '\n';
    // A source that is just the placeholder with no line break gets one first, or the new line
    // would be glued to the header.
    if (at == fragmentSource_.size() && at > 0 && fragmentSource_.back() != '\n') inserted.insert(0, 1, '\n');
    fragmentSource_.insert(at, inserted);
}

} // namespace Veltor
