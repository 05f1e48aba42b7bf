#pragma once

// The static GL element-array buffer of 32-bit indices, written once.

#include "Veltor.Platforms.Default/OwnerThreadGuard.h"
#include "Veltor.Game/Platform/IndexBufferApi.h"

#include <cstdint>
#include <span>

namespace Veltor::Platforms {

class GlIndexBuffer final : public IndexBufferApi, public OwnerThreadGuard {
public:
    // Creates the buffer and fills it with the indices; left bound.
    explicit GlIndexBuffer(std::span<const uint32_t> indices);

    void Bind() override;
    // Deletes the GL buffer once; no thread check.
    void Dispose() override;

private:
    uint32_t buffer_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor::Platforms
