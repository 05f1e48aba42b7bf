#pragma once

#include "Veltor.Game/Platform/ShaderApi.h"

#include <memory>

namespace Veltor::Platforms {

class RenderThreadContext;

// A GL shader used from any thread through the render thread. Every call is
// posted with its values copied (names, vectors and matrices), so nothing
// of the caller's is read after a call returns. Vector lengths are checked
// before posting, so a bad call raises here instead of stopping the render
// thread.
class ShaderProxy final : public ShaderApi {
public:
    ShaderProxy(RenderThreadContext& context, std::unique_ptr<ShaderApi> shader);

    void ApplyAttributeLayout() override;
    void PrepareRender() override;
    void SetTexture(std::string_view name, std::shared_ptr<TextureApi> texture) override;
    void SetBool(std::string_view name, bool value) override;
    void SetValue(std::string_view name, float value) override;
    void SetVec(std::string_view name, float x, float y) override;
    void SetVec(std::string_view name, float x, float y, float z) override;
    void SetVecArray(std::string_view name, std::span<const float> values, int32_t length) override;
    void SetMatrix(std::string_view name, std::span<const float, 16> values) override;

private:
    RenderThreadContext& context_;
    std::shared_ptr<ShaderApi> shader_;
};

} // namespace Veltor::Platforms
