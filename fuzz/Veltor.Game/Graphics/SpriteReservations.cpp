// Reservations of frame index lists read from the bytes, over three files of
// 5, 1 and 0 frames: the loading pass never fails; a token fails exactly
// when one of its indices lies outside its file, and otherwise holds a
// sprite in every slot it asked for and nothing elsewhere.

#include "Veltor.Game/Graphics/Sprites/SpriteCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Decodes the input into reservation requests, makes them on one sprite cache and keeps a copy of
// each with the token it got. One loading pass follows once every reservation is made. The kept
// requests are then resolved one by one and compared with a result worked out separately from the
// known frame counts. Tokens that fail on the way are gathered and must match the cache's own list
// of failures.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    Fuzzing::SilenceLogs();
    static const char* const files[3] = {"five.frames", "one.frames", "none.frames"};
    // Must equal the number of frame lines in the texts set below, since every expected result is
    // derived from it.
    static const int32_t counts[3] = {5, 1, 0};
    Veltor::Testing::TestGraphicsContent content;
    content.files.Set("five.frames", "frames\n3 3 1\n2 7 0\n5 1 1\n4 4 2\n1 1 0\n");
    content.files.Set("one.frames", "frames\n6 2 1\n");
    content.files.Set("none.frames", "frames\n");
    SpriteCache cache(content.Files(), content.FrameLoaders(), 32, 32, 1, 1);

    struct Request {
        int32_t Token;
        int32_t File;
        std::optional<std::vector<int32_t>> Indices;
    };
    std::vector<Request> requests;
    std::size_t at = 0;
    // Past the end this yields 0, so a request cut short is still completed.
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    while (at < size && requests.size() < 64) {
        uint8_t head = next();
        int32_t file = head % 3;
        std::optional<std::vector<int32_t>> indices;
        // With the top bit set there is no list, which asks for every frame; an empty list asks
        // for none.
        if ((head & 0x80) == 0) {
            indices.emplace();
            int32_t n = next() % 16;
            for (int32_t i = 0; i < n; ++i) {
                uint8_t b = next();
                // Mostly small indices, sometimes whole 32-bit ones.
                if (b == 0x7F) {
                    uint8_t raw[4] = {next(), next(), next(), next()};
                    int32_t value;
                    std::memcpy(&value, raw, 4);
                    indices->push_back(value);
                } else {
                    // Division truncates towards zero, giving -8 to 7: 0x50 is 80 and gives 5,
                    // just outside the five-frame file, while 0xF1 is -15 and gives 0.
                    indices->push_back(static_cast<int8_t>(b) / 16);
                }
            }
        }
        // Has to come before the push below, which moves the indices away.
        int32_t token = cache.Reserve(files[file], indices, "fuzz", nullptr, static_cast<uint8_t>(head >> 6 & 1));
        requests.push_back({token, file, std::move(indices)});
    }
    cache.LoadReservations();

    std::set<int32_t> failed;
    for (const Request& request : requests) {
        const int32_t count = counts[request.File];
        bool outside = false;
        std::vector<bool> asked(static_cast<std::size_t>(count), request.Indices == std::nullopt);
        if (request.Indices)
            for (int32_t index : *request.Indices) {
                if (index < 0 || index >= count)
                    outside = true;
                else
                    asked[static_cast<std::size_t>(index)] = true;
            }
        try {
            const SpriteCache::Sprites& sprites = cache.Resolve(request.Token);
            Fuzzing::Check(!outside);
            Fuzzing::Check(sprites.size() == static_cast<std::size_t>(count));
            for (int32_t i = 0; i < count; ++i)
                Fuzzing::Check((sprites[static_cast<std::size_t>(i)] != nullptr) == asked[static_cast<std::size_t>(i)]);
        } catch (const InvalidOperationError&) {
            Fuzzing::Check(outside);
            failed.insert(request.Token);
        }
    }
    // Compared as sets, so neither order nor repeats in the report matter.
    std::vector<int32_t> reported = cache.FailedTokens();
    Fuzzing::Check(std::set<int32_t>(reported.begin(), reported.end()) == failed);
    cache.Dispose();
    return 0;
}
