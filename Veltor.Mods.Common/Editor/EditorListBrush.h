#pragma once

// A brush that lists the candidates of its source that fit its subject at
// its value: RefreshCandidates looks once up what stands at the value and
// keeps, in source order, every candidate that accepts it (AcceptsCandidate).

#include "Veltor.Mods.Common/Editor/EditorCandidateSource.h"
#include "Veltor.Mods.Common/Editor/EditorTool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class EditorCandidate;

class EditorListBrush : public EditorTool {
public:
    using CandidateList = std::vector<std::shared_ptr<const EditorCandidate>>;
    using CandidateFilter = std::function<bool(const EditorCandidate*)>;

    // Keeps the source, the subject and the renderer (which must outlive
    // the brush), takes the source's candidates and start value, and
    // refreshes.
    void Init(const EditorCandidateSource& source, std::string subject, WorldRenderer& renderer);
    // Empties the list and fills it again with the accepted candidates.
    void RefreshCandidates();

    // The filter of one refresh: whether a candidate accepts (the renderer,
    // the subject, what was found, its amount). NullReferenceError for no
    // candidate, or before Init.
    CandidateFilter AcceptsCandidate(std::string found, int32_t amount) const;

    const std::string& Subject() const noexcept { return subject_; }
    int32_t Value() const noexcept { return value_; }
    const CandidateList& Listed() const noexcept { return listed_; }

    // Uses no event yet.
    bool HandleMouse(const PointerInput&) override { return false; }

private:
    const EditorCandidateSource* source_ = nullptr;
    std::string subject_;
    WorldRenderer* renderer_ = nullptr;
    CandidateList listed_;
    CandidateList candidates_;
    int32_t value_ = 0;
};

} // namespace Veltor::Common
