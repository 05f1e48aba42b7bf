#pragma once

// Where a list brush takes its candidates from, in their order: the
// candidates, the value the brush starts at (a cell's bits, say), and the
// lookup of what stands at a value (a name, empty for none, and an amount).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {

class EditorCandidate;

class EditorCandidateSource {
public:
    using Found = std::pair<std::string, int32_t>;

    virtual ~EditorCandidateSource() = default;
    virtual std::vector<std::shared_ptr<const EditorCandidate>> Candidates() const = 0;
    virtual int32_t StartValue() const = 0;
    virtual Found Lookup(int32_t value) const = 0;
};

} // namespace Veltor::Common
