#pragma once

// The sprite sequences of a small image set, made from a sequence file's
// text (see CountedSequences.h), and a world part that offers them as a
// shown world's presenter does.

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ImpactSpriteSequences.h"

#include "TestSupport/Graphics/CountedSequences.h"
#include "TestSupport/Graphics/TestFrames.h"

#include <memory>

namespace Veltor::Common::Testing {

class OfferedSequences {
public:
    explicit OfferedSequences(const char* images) {
        graphics_.sequenceLoader = &loader_;
        graphics_.sequenceFiles = {"sequences.yaml"};
        graphics_.files.Set("sequences.yaml", images);
        cache_ = std::make_unique<SequenceCache>(graphics_.Files(), graphics_, nullptr, nullptr);
    }
    const SequenceCache& Cache() const { return *cache_; }

    // The world part to add to a test world's parts.
    std::unique_ptr<Object> Part() const { return std::make_unique<Offer>(*cache_); }

private:
    class Offer final : public Object, public ImpactSpriteSequences {
    public:
        explicit Offer(const SequenceCache& cache) : cache_(&cache) {}
        const SequenceCache& Sequences() const override { return *cache_; }
        static const TypeInfo& StaticType() {
            static const TypeInfo& info =
                TypeInfo::Describe<Offer>("OfferedTestSequences").Interface<ImpactSpriteSequences>();
            return info;
        }
        const TypeInfo& Type() const override { return StaticType(); }

    private:
        const SequenceCache* cache_;
    };

    ::Veltor::Testing::TestGraphicsContent graphics_;
    ::Veltor::Testing::CountedLoader loader_;
    std::unique_ptr<SequenceCache> cache_;
};

} // namespace Veltor::Common::Testing
