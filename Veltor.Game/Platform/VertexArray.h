#pragma once

#include "Veltor.Game/Support/Errors.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace Veltor {

// A CPU-side array of vertices of one size, filled by the engine and copied
// into a VertexBufferApi. The graphics context hands these out (and may pool
// them), so the bytes are kept untyped; As<T>() views them as vertices of a
// plain vertex type of exactly the array's vertex size.
class VertexArray {
public:
    VertexArray() = default;
    VertexArray(int32_t vertexSize, int32_t length) : vertexSize_(vertexSize), length_(length) {
        if (vertexSize <= 0) throw ArgumentOutOfRangeError("vertexSize", "The vertex size must be positive");
        if (length < 0) throw ArgumentOutOfRangeError("length", "The vertex count must not be negative");
        bytes_.resize(static_cast<std::size_t>(vertexSize) * static_cast<std::size_t>(length));
    }

    // A moved-from array is empty (it keeps its vertex size).
    VertexArray(VertexArray&& other) noexcept
        : vertexSize_(other.vertexSize_), length_(std::exchange(other.length_, 0)), bytes_(std::move(other.bytes_)) {
        other.bytes_.clear();
    }
    VertexArray& operator=(VertexArray&& other) noexcept {
        if (this != &other) {
            vertexSize_ = other.vertexSize_;
            length_ = std::exchange(other.length_, 0);
            bytes_ = std::move(other.bytes_);
            other.bytes_.clear();
        }
        return *this;
    }
    VertexArray(const VertexArray&) = default;
    VertexArray& operator=(const VertexArray&) = default;

    template <class T>
    static VertexArray Of(int32_t length) {
        return VertexArray(static_cast<int32_t>(sizeof(T)), length);
    }

    int32_t VertexSize() const { return vertexSize_; }
    int32_t Length() const { return length_; }
    bool Empty() const { return length_ == 0; }

    std::span<std::byte> Bytes() { return bytes_; }
    std::span<const std::byte> Bytes() const { return bytes_; }

    template <class T>
    std::span<T> As() {
        CheckType<T>();
        return {reinterpret_cast<T*>(bytes_.data()), static_cast<std::size_t>(length_)};
    }
    template <class T>
    std::span<const T> As() const {
        CheckType<T>();
        return {reinterpret_cast<const T*>(bytes_.data()), static_cast<std::size_t>(length_)};
    }

private:
    template <class T>
    void CheckType() const {
        static_assert(std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>, "vertices are plain data");
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (static_cast<int32_t>(sizeof(T)) != vertexSize_)
            throw InvalidCastError("The vertex type does not match the array's vertex size");
    }

    int32_t vertexSize_ = 0;
    int32_t length_ = 0;
    std::vector<std::byte> bytes_;
};

} // namespace Veltor
