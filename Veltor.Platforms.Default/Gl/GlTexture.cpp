/*
 * Wraps one GL texture and tracks two sizes: the one recorded for callers and the one GL really
 * stores. Uploads are checked first, then pass through BindForSetup, so the texture is bound when
 * glTexImage2D runs. A copy from the read buffer changes just the stored size, and GetData
 * reconciles the two on desktop GL. ES 3 has no glGetTexImage, so there the pixels are read
 * through a temporary framebuffer.
 */
#include "Veltor.Platforms.Default/Gl/GlTexture.h"

#include "Veltor.Platforms.Default/Gl/GlEntryPoints.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Platforms {

namespace {

// Widened before multiplying: 65536x65536 passes the size check, but its product does not fit in
// 32 bits.
int64_t TexelCount(int32_t width, int32_t height) { return int64_t{width} * int64_t{height}; }

// Shared by byte uploads and read-buffer copies, so both ask for the same colour format; float
// data names its own.
GLint ColourInternalFormat() { return GlEntryPoints::ApiKind == GlApiKind::Es3 ? GL_RGBA : GL_RGBA8; }

} // namespace

GlTexture::GlTexture() { GlEntryPoints::Gl.glGenTextures(1, &name_); }

void GlTexture::SetSamplingFilter(TextureFilter filter) {
    CheckThread();
    if (filter == filter_) return;
    // Stored first, because BindForSetup takes the filter from this field.
    filter_ = filter;
    BindForSetup();
}

// Binds on whichever texture unit is active and leaves the texture bound there.
void GlTexture::BindForSetup() {
    const GlFunctions& gl = GlEntryPoints::Gl;
    gl.glBindTexture(GL_TEXTURE_2D, name_);
    GLint filter = filter_ == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLfloat>(GL_CLAMP_TO_EDGE));
    gl.glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLfloat>(GL_CLAMP_TO_EDGE));
    // Level 0 is the one level that gets storage, so sampling is confined to it.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

void GlTexture::CheckSize(int32_t width, int32_t height, bool forCopy) {
    if (IsZeroOrPowerOfTwo(width) && IsZeroOrPowerOfTwo(height)) return;
    if (forCopy)
        throw ArgumentError(fmt::format("Cannot copy a {}x{} area into a texture: width and height must each be 0 "
                                        "or a power of two.",
                                        width, height));
    throw ArgumentError(fmt::format("Texture size {}x{} is not supported: width and height must each be 0 or a "
                                    "power of two.",
                                    width, height));
}

void GlTexture::SetEmpty(int32_t width, int32_t height) {
    CheckThread();
    CheckSize(width, height);
    size_ = {width, height};
    // With a null pointer GL allocates the storage without filling it, so the contents are
    // undefined until something is drawn or uploaded.
    UploadBgra(nullptr, width, height);
}

void GlTexture::CheckUploadArray(size_t elements, int32_t width, int32_t height, std::string_view arrayName) {
    CheckSize(width, height);
    // Applies even to a 0x0 upload, which would need no elements and pass the length check below.
    if (elements == 0) throw IndexOutOfRangeError(fmt::format("The {} array of a texture upload is empty.", arrayName));
    // GL reads width x height x 4 elements whatever the array holds.
    int64_t needed = TexelCount(width, height) * 4;
    // A 4x2 upload needs 32 elements: 31 raise, while 40 are accepted and the last 8 ignored.
    if (static_cast<int64_t>(elements) < needed)
        throw ArgumentError(fmt::format("A {}x{} texture upload needs {} elements, the {} array holds {}.", width,
                                        height, needed, arrayName, elements),
                            std::string(arrayName));
}

void GlTexture::AcceptUpload(size_t elements, int32_t width, int32_t height, std::string_view arrayName) {
    CheckThread();
    // An empty array is refused after its size was recorded, as callers
    // have always seen it; any other refusal changes nothing.
    if (elements == 0 && IsZeroOrPowerOfTwo(width) && IsZeroOrPowerOfTwo(height)) size_ = {width, height};
    CheckUploadArray(elements, width, height, arrayName);
    size_ = {width, height};
}

void GlTexture::SetData(std::span<const uint8_t> pixels, int32_t width, int32_t height) {
    AcceptUpload(pixels.size(), width, height, "pixels");
    UploadBgra(pixels.data(), width, height);
}

void GlTexture::SetFloatData(std::span<const float> data, int32_t width, int32_t height) {
    AcceptUpload(data.size(), width, height, "data");
    storageSize_ = size_;
    BindForSetup();
    // The floats are stored at 16 bits per channel, so precision beyond half floats is lost.
    GlEntryPoints::Gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, data.data());
}

void GlTexture::CopyFromReadBuffer(const IntRect& rect) {
    CheckThread();
    CheckSize(rect.Width, rect.Height, true);
    BindForSetup();
    // size_ stays as it was; GetData compares the two to learn that the stored level has another
    // size.
    storageSize_ = rect.Size();
    GlEntryPoints::Gl.glCopyTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLenum>(ColourInternalFormat()), rect.X, rect.Y,
                                       rect.Width, rect.Height, 0);
}

std::vector<uint8_t> GlTexture::GetData() {
    CheckThread();
    const int32_t width = size_.X;
    const int32_t height = size_.Y;
    // Checked before GL is touched, so no temporary framebuffer is left bound.
    if (TexelCount(width, height) == 0)
        throw IndexOutOfRangeError(fmt::format("Texture {} has no pixels to read (size {}x{}).", name_, width, height));
    // Starts as zeros, which remain wherever the stored level is smaller than the recorded size.
    // Rows of 4-byte texels also meet GL's default pack alignment, so no padding appears between
    // them.
    std::vector<uint8_t> pixels(static_cast<size_t>(TexelCount(width, height)) * 4);
    const GlFunctions& gl = GlEntryPoints::Gl;

    if (GlEntryPoints::ApiKind == GlApiKind::Es3) {
        // Remembers the caller's target, as the read below needs a framebuffer of its own.
        GLint previous = 0;
        gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint framebuffer = 0;
        gl.glGenFramebuffers(1, &framebuffer);
        GlEntryPoints::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
        bool bgra = (GlEntryPoints::Capabilities & GlCapabilities::BgraReadback) != 0;
        gl.glReadPixels(0, 0, width, height, bgra ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (!bgra) {
            // Swaps red and blue to reach the promised order: 10, 20, 30, 40 becomes 30, 20, 10,
            // 40.
            for (size_t i = 0; i < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
        }
        // Rebinding before the delete matters: deleting a bound framebuffer makes GL fall back to
        // framebuffer 0, not to the caller's.
        GlEntryPoints::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        gl.glDeleteFramebuffers(1, &framebuffer);
    } else if (storageSize_ == size_) {
        gl.glBindTexture(GL_TEXTURE_2D, name_);
        gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        // glGetTexImage writes the whole stored level, which a copy of another
        // size made larger or smaller than the recorded size: read it whole
        // and keep the recorded size's corner, as the framebuffer read does.
        std::vector<uint8_t> stored(static_cast<size_t>(TexelCount(storageSize_.X, storageSize_.Y)) * 4);
        gl.glBindTexture(GL_TEXTURE_2D, name_);
        gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, stored.data());
        // For a recorded 64x64 and a stored 32x32 this copies 32 rows of 128 bytes; row 1 is read
        // at byte 128 and written at byte 256. The minimum on both axes keeps the copy inside both
        // arrays.
        int32_t rows = std::min(height, storageSize_.Y);
        size_t rowBytes = static_cast<size_t>(std::min(width, storageSize_.X)) * 4;
        for (int32_t y = 0; y < rows; ++y)
            std::copy_n(stored.begin() + static_cast<ptrdiff_t>(size_t(y) * size_t(storageSize_.X) * 4), rowBytes,
                        pixels.begin() + static_cast<ptrdiff_t>(size_t(y) * size_t(width) * 4));
    }
    return pixels;
}

void GlTexture::Dispose() {
    if (std::exchange(disposed_, true)) return;
    GlEntryPoints::Gl.glDeleteTextures(1, &name_);
}

void GlTexture::UploadBgra(const void* pixels, int32_t width, int32_t height) {
    // Recorded with each upload, so that GetData can take its direct path again after a copy of
    // another size.
    storageSize_ = {width, height};
    BindForSetup();
    GlEntryPoints::Gl.glTexImage2D(GL_TEXTURE_2D, 0, ColourInternalFormat(), width, height, 0, GL_BGRA,
                                   GL_UNSIGNED_BYTE, pixels);
}

} // namespace Veltor::Platforms
