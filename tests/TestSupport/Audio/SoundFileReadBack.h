/*
 * Wraps a byte vector in libsndfile's virtual I/O callbacks, which share one cursor, and opens it
 * for reading. Only what the open reports is returned; no samples are requested.
 */
#pragma once

// libsndfile's view of a served WAVE file, read from memory: a check from
// outside that the headers our packages build are what other readers expect.
// Test binaries including this link libsndfile.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Veltor::Testing {

struct SoundInfo {
    int channels = 0, rate = 0, format = 0;
    // The -1 left after a failed open tells it apart from a file with zero frames.
    sf_count_t frames = -1;
};

inline SoundInfo ReadBack(const std::vector<uint8_t>& file) {
    struct Memory {
        const std::vector<uint8_t>* bytes;
        sf_count_t at = 0;
    } memory{&file};
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) { return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes->size()); };
    io.seek = [](sf_count_t offset, int whence, void* user) {
        auto* m = static_cast<Memory*>(user);
        const sf_count_t size = static_cast<sf_count_t>(m->bytes->size());
        m->at = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->at + offset : size + offset;
        return m->at;
    };
    io.read = [](void* out, sf_count_t count, void* user) {
        auto* m = static_cast<Memory*>(user);
        const sf_count_t size = static_cast<sf_count_t>(m->bytes->size());
        // Clamps the count to the bytes left: at 40 of 44 bytes, a request for 12 gives 4. The
        // outer max turns a cursor sought past the end into 0 rather than a negative count.
        const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - m->at));
        if (n > 0) std::memcpy(out, m->bytes->data() + m->at, static_cast<std::size_t>(n));
        m->at += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
    io.tell = [](void* user) { return static_cast<Memory*>(user)->at; };
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (sound == nullptr) {
        // There is no handle after a failed open, and a null one makes sf_strerror report that
        // open's error.
        ADD_FAILURE() << sf_strerror(nullptr);
        return {};
    }
    sf_close(sound);
    // The mask keeps the sample encoding, such as SF_FORMAT_PCM_16, and drops the container and
    // byte order bits.
    return {info.channels, info.samplerate, info.format & SF_FORMAT_SUBMASK, info.frames};
}

} // namespace Veltor::Testing
