/*
 * Filters a source's candidates down to those that accept what the source finds at the brush's
 * value. Init stores the inputs and ends with a refresh; later refreshes reuse the same candidates
 * and value.
 */
#include "Veltor.Mods.Common/Editor/EditorListBrush.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Editor/EditorCandidate.h"

#include <utility>

namespace Veltor::Common {

void EditorListBrush::Init(const EditorCandidateSource& source, std::string subject, WorldRenderer& renderer) {
    source_ = &source;
    subject_ = std::move(subject);
    renderer_ = &renderer;
    listed_.clear();
    candidates_ = source.Candidates();
    value_ = source.StartValue();
    // Must come last, as it reads the source, renderer, subject, candidates and value set above.
    RefreshCandidates();
}

EditorListBrush::CandidateFilter EditorListBrush::AcceptsCandidate(std::string found, int32_t amount) const {
    if (renderer_ == nullptr) throw NullReferenceError("The list brush has not been set up.");
    // Holds the brush by pointer but its own copy of found, so the filter must not outlive the
    // brush.
    return [brush = this, found = std::move(found), amount](const EditorCandidate* candidate) {
        if (candidate == nullptr) throw NullReferenceError("A list brush candidate is absent.");
        return candidate->Accepts(*brush->renderer_, brush->subject_, found, amount);
    };
}

void EditorListBrush::RefreshCandidates() {
    if (source_ == nullptr) throw NullReferenceError("The list brush has not been set up.");
    auto [found, amount] = source_->Lookup(value_);
    const CandidateFilter accepts = AcceptsCandidate(std::move(found), amount);
    // Cleared only after the lookup, so a lookup that throws leaves the former list.
    listed_.clear();
    for (const std::shared_ptr<const EditorCandidate>& candidate : candidates_)
        if (accepts(candidate.get())) listed_.push_back(candidate);
}

} // namespace Veltor::Common
