#include "Veltor.Game/Support/Streams/WholeInflate.h"

#include "Veltor.Game/Support/Streams/StrictDeflateCheck.h"

#include <libdeflate.h>

#include <memory>
#include <new>

namespace Veltor {

namespace {
struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const noexcept { libdeflate_free_decompressor(d); }
};
} // namespace

bool InflateWhole(std::span<const uint8_t> input, std::span<uint8_t> output, DeflateWrapping wrapping) {
    std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) throw std::bad_alloc();
    // Never hand out a null buffer, even for an empty stream.
    uint8_t none = 0;
    void* out = output.empty() ? &none : output.data();
    const void* in = input.empty() ? &none : input.data();
    std::size_t used = 0;
    std::size_t produced = 0;
    const libdeflate_result result =
        wrapping == DeflateWrapping::Raw
            ? libdeflate_deflate_decompress_ex(decompressor.get(), in, input.size(), out, output.size(), &used,
                                               &produced)
            : libdeflate_zlib_decompress_ex(decompressor.get(), in, input.size(), out, output.size(), &used, &produced);
    if (result != LIBDEFLATE_SUCCESS || produced != output.size()) return false;
    if (wrapping == DeflateWrapping::Raw && used != input.size()) return false;
    // libdeflate takes a few forms that zlib refuses; those go back to zlib
    // too, so that a stream is read or refused alike whichever path reads it.
    // A zlib header that asks for a preset dictionary has none to give here.
    if (wrapping == DeflateWrapping::Zlib)
        return input.size() >= 2 && !(input[1] & 0x20) && PassesStrictDeflateCheck(input.subspan(2));
    return PassesStrictDeflateCheck(input);
}

uint32_t UpdateCrc32(uint32_t crc, std::span<const uint8_t> bytes) noexcept {
    // A null buffer asks libdeflate for the initial value, whatever `crc` is;
    // an empty span may well have one.
    if (bytes.empty()) return crc;
    return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

} // namespace Veltor
