#pragma once

namespace Veltor {

// A GPU buffer of 32-bit vertex indices, filled once when created.
class IndexBufferApi {
public:
    virtual ~IndexBufferApi() = default;
    virtual void Bind() = 0;
    virtual void Dispose() = 0;
};

} // namespace Veltor
