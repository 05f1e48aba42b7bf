/*
 * Turns the arguments of each scalar, vector and matrix setter into a list of floats and appends
 * it through one private helper. A name set twice therefore has two entries, the later one last.
 * Textures, the attribute layout and render preparation leave no trace.
 */
#pragma once

// A shader that keeps the uniforms set on it, by name, in the order set.

#include "Veltor.Game/Platform/ShaderApi.h"

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {

class UniformRecorder final : public ShaderApi {
public:
    void ApplyAttributeLayout() override {}
    void PrepareRender() override {}
    void SetTexture(std::string_view, std::shared_ptr<TextureApi>) override {}
    // A bool is kept as 1 or 0, so true looks the same as SetValue with 1.
    void SetBool(std::string_view name, bool value) override { Set(name, {value ? 1.0f : 0.0f}); }
    void SetValue(std::string_view name, float value) override { Set(name, {value}); }
    void SetVec(std::string_view name, float x, float y) override { Set(name, {x, y}); }
    void SetVec(std::string_view name, float x, float y, float z) override { Set(name, {x, y, z}); }
    // The length counts floats, not vectors, and must not exceed the span: 2 keeps the first two
    // floats.
    void SetVecArray(std::string_view name, std::span<const float> v, int32_t length) override {
        Set(name, std::vector<float>(v.begin(), v.begin() + length));
    }
    void SetMatrix(std::string_view name, std::span<const float, 16> v) override {
        Set(name, std::vector<float>(v.begin(), v.end()));
    }

    std::vector<std::pair<std::string, std::vector<float>>> set;

private:
    void Set(std::string_view name, std::vector<float> values) {
        set.emplace_back(std::string(name), std::move(values));
    }
};

} // namespace Veltor::Common::Testing
