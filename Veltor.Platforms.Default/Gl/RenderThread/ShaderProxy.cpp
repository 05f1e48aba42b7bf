/*
 * Turns shader calls into posted messages that own what they need: the name as a string, the
 * values by copy and the shader by shared pointer. Calls from one thread reach the shader in the
 * order they were made, so values set before a draw are in place when it runs. An error inside the
 * shader becomes the context's failure, not this caller's.
 */
#include "Veltor.Platforms.Default/Gl/RenderThread/ShaderProxy.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/Gl/RenderThread/RenderThreadContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

namespace Veltor::Platforms {

ShaderProxy::ShaderProxy(RenderThreadContext& context, std::unique_ptr<ShaderApi> shader)
    : context_(context), shader_(std::move(shader)) {}

void ShaderProxy::ApplyAttributeLayout() {
    context_.Post([shader = shader_] { shader->ApplyAttributeLayout(); });
}

void ShaderProxy::PrepareRender() {
    context_.Post([shader = shader_] { shader->PrepareRender(); });
}

void ShaderProxy::SetTexture(std::string_view name, std::shared_ptr<TextureApi> texture) {
    // The message owns a reference to the texture, so the caller may drop its own at once. The
    // lambda is mutable because that reference is moved on into the shader.
    context_.Post([shader = shader_, name = std::string(name), texture = std::move(texture)]() mutable {
        shader->SetTexture(name, std::move(texture));
    });
}

void ShaderProxy::SetBool(std::string_view name, bool value) {
    context_.Post([shader = shader_, name = std::string(name), value] { shader->SetBool(name, value); });
}

void ShaderProxy::SetValue(std::string_view name, float value) {
    context_.Post([shader = shader_, name = std::string(name), value] { shader->SetValue(name, value); });
}

void ShaderProxy::SetVec(std::string_view name, float x, float y) {
    context_.Post([shader = shader_, name = std::string(name), x, y] { shader->SetVec(name, x, y); });
}

void ShaderProxy::SetVec(std::string_view name, float x, float y, float z) {
    context_.Post([shader = shader_, name = std::string(name), x, y, z] { shader->SetVec(name, x, y, z); });
}

void ShaderProxy::SetVecArray(std::string_view name, std::span<const float> values, int32_t length) {
    // Both checks come before the copy: a length above 4 would overrun the local array, and too
    // few values would be read past their end.
    if (length < 1 || length > 4)
        throw ArgumentOutOfRangeError("length", fmt::format("A vector has 1 to 4 components, not {}", length));
    if (values.size() < static_cast<std::size_t>(length))
        throw ArgumentError(fmt::format("{} floats are too few for a vector of {}", values.size(), length), "values");
    std::array<float, 4> copy{};
    // Only the first length values are taken: from 5 floats with a length of 3, three are copied
    // and the shader gets a span of 3.
    std::copy_n(values.begin(), length, copy.begin());
    context_.Post([shader = shader_, name = std::string(name), copy, length] {
        shader->SetVecArray(name, std::span<const float>(copy.data(), static_cast<std::size_t>(length)), length);
    });
}

void ShaderProxy::SetMatrix(std::string_view name, std::span<const float, 16> values) {
    // The floats go through in their given order. They take 64 of the 128 bytes a message stores;
    // the name and the shared pointer must fit in the rest, or SetCallback does not compile.
    std::array<float, 16> copy{};
    std::copy(values.begin(), values.end(), copy.begin());
    context_.Post([shader = shader_, name = std::string(name), copy] { shader->SetMatrix(name, copy); });
}

} // namespace Veltor::Platforms
