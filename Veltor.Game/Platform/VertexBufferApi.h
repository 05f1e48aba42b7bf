#pragma once

#include "Veltor.Game/Platform/VertexArray.h"

#include <cstdint>

namespace Veltor {

// A GPU buffer of Length() vertices of VertexSize() bytes, zero-filled when
// created. Uploads copy vertices [start, start + length) of the array to
// positions [offset, offset + length) of the buffer; a range outside the
// array or the buffer, or an array of another vertex size, raises
// ArgumentOutOfRangeError / ArgumentError before anything is copied.
class VertexBufferApi {
public:
    virtual ~VertexBufferApi() = default;

    virtual int32_t VertexSize() const = 0;
    virtual int32_t Length() const = 0;

    // The first length vertices of the array, to the start of the buffer.
    virtual void SetData(const VertexArray& vertices, int32_t length) = 0;
    // The same, handing the array over: the context may keep it (to upload
    // later on another thread) and recycle it afterwards. The caller's
    // variable then holds an array of at least the old length, with
    // undefined contents, that no pending upload reads.
    virtual void SetData(VertexArray&& vertices, int32_t length) = 0;
    virtual void SetData(const VertexArray& vertices, int32_t start, int32_t offset, int32_t length) = 0;

    virtual void Bind() = 0;
    virtual void Dispose() = 0;
};

} // namespace Veltor
