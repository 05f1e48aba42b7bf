// Sequence definitions (data-tree text) through the sprite sequence loader
// over a few small frame files: the definitions load and resolve, or fail
// with a documented error; every loaded sequence then answers its lookups
// for every frame number and facing inside its length without a fault.

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Loaders/SpriteSequence.h"
#include "Veltor.Mods.Common/Loaders/SpriteSequenceLoader.h"

#include "FuzzSupport.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace Veltor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    Veltor::Testing::TestGraphicsContent graphics;
    Common::SpriteSequenceLoader loader(128, 64);
    graphics.sequenceLoader = &loader;
    graphics.sequenceFiles = {"sequences.yaml"};
    graphics.files.Set("a.frames", "frames\n4 4 1 1.5 -2\n3 5 1\n13 5 1 -7.9 3\n2 2 0\n");
    graphics.files.Set("b.frames", "frames\n2 2 0\n0 0 0\n");
    graphics.files.Set("1.frames", "frames\n1 1 1\n");
    graphics.files.Set("sequences.yaml", std::string(reinterpret_cast<const char*>(data), size));

    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors,
                                      Fuzzing::ErrorKinds<InvalidOperationError, IndexOutOfRangeError,
                                                          FileNotFoundError, InvalidDataError, ArgumentError>>;
    std::unique_ptr<SequenceCache> cache;
    if (!Fuzzing::Attempt<LoadErrors>([&] {
            cache = std::make_unique<SequenceCache>(graphics.Files(), graphics, nullptr, nullptr);
            cache->LoadSprites();
        }))
        return 0;

    for (const std::string& image : cache->ImageNames())
        for (const std::string& name : cache->SequenceNames(image)) {
            const auto& sequence = dynamic_cast<const Common::SpriteSequence&>(*cache->GetSequence(image, name));
            const int32_t length = sequence.Length();
            Fuzzing::Check(length >= 1);
            Fuzzing::Check(sequence.Facings() >= 1 && sequence.Facings() <= 1024);
            for (int32_t frame = 0; frame < length && frame < 64; ++frame) {
                Fuzzing::Check(sequence.AlphaForFrame(frame) == sequence.AlphaForFrame(frame));
                for (int32_t angle = 0; angle < 1024; angle += 128) {
                    // A slot the cache left empty (a frame its file lacks) is
                    // reported, never a fault.
                    Fuzzing::Attempt<Fuzzing::ErrorKinds<InvalidOperationError>>([&] {
                        const TurnAngle facing(angle);
                        Fuzzing::Check(sequence.GetSprite(frame, facing) != nullptr);
                        sequence.GetShadow(frame, facing);
                        Fuzzing::Check(sequence.GetSpriteAndRotation(frame, facing).first != nullptr);
                    });
                }
            }
        }
    return 0;
}
