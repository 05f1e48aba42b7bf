#pragma once

// What the content-reading utility commands take from a loaded package:
// its default rule set, its graphics for sprite sequences, and a scope
// that releases a sequence set's sheets however the work over it ends.

#include <memory>

namespace Veltor {
class ContentContext;
class GraphicsContent;
class RuleSet;
class SequenceCache;
} // namespace Veltor

namespace Veltor::Common {

// InvalidOperationError when the default rules are not a rule set.
std::shared_ptr<const RuleSet> DefaultRulesOf(ContentContext& content);
// InvalidOperationError when the content offers no graphics.
GraphicsContent& SequenceGraphicsOf(const ContentContext& content);

class SequenceCacheRelease {
public:
    explicit SequenceCacheRelease(SequenceCache& sequences) : sequences_(&sequences) {}
    ~SequenceCacheRelease();
    SequenceCacheRelease(const SequenceCacheRelease&) = delete;
    SequenceCacheRelease& operator=(const SequenceCacheRelease&) = delete;

private:
    SequenceCache* sequences_;
};

} // namespace Veltor::Common
