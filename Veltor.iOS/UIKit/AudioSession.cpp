/*
 * Logs session requests as texts in one process-wide list, with a lock around each access so
 * threads can share it.
 */
#include "Veltor.iOS/UIKit/AudioSession.h"

#include <fmt/format.h>

namespace Veltor::iOS {

AudioSession& AudioSession::Shared() {
    static AudioSession session;
    return session;
}

// Both entries go in under one lock, so no other thread's entry can fall between them.
void AudioSession::SetCategory(int category, int options) {
    std::lock_guard lock(lock_);
    calls_.push_back(fmt::format("category {}", category));
    calls_.push_back(fmt::format("options {}", options));
}

void AudioSession::SetActive(bool active) {
    std::lock_guard lock(lock_);
    calls_.push_back(active ? "active true" : "active false");
}

std::vector<std::string> AudioSession::Calls() const {
    std::lock_guard lock(lock_);
    // The copy is made before the lock is released.
    return calls_;
}

void AudioSession::ResetForTesting() {
    std::lock_guard lock(lock_);
    calls_.clear();
}

} // namespace Veltor::iOS
