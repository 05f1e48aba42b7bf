/*
 * Holds the process's reports and subscribers behind one mutex, so calls may come from different
 * threads. A delivery stores its batch and calls the subscribers of that moment; one added later
 * gets no call for it and has to read the past reports itself.
 */
#include "Veltor.iOS/Apple/MetricManager.h"

#include "Veltor.iOS/Apple/MetricManagerSubscriber.h"

#include <algorithm>

namespace Veltor::iOS {

MetricManager& MetricManager::Shared() {
    static MetricManager manager;
    return manager;
}

void MetricManager::AddSubscriber(const std::shared_ptr<MetricManagerSubscriber>& subscriber) {
    if (!subscriber) return;
    std::lock_guard lock(lock_);
    if (std::find(subscribers_.begin(), subscribers_.end(), subscriber) == subscribers_.end())
        subscribers_.push_back(subscriber);
}

void MetricManager::RemoveSubscriber(const std::shared_ptr<MetricManagerSubscriber>& subscriber) {
    std::lock_guard lock(lock_);
    std::erase(subscribers_, subscriber);
}

std::size_t MetricManager::SubscriberCount() const {
    std::lock_guard lock(lock_);
    return subscribers_.size();
}

std::vector<DiagnosticPayload> MetricManager::PastDiagnosticPayloads() const {
    std::lock_guard lock(lock_);
    return past_;
}

void MetricManager::DeliverDiagnosticPayloads(std::vector<DiagnosticPayload> payloads) {
    std::vector<std::shared_ptr<MetricManagerSubscriber>> subscribers;
    {
        std::lock_guard lock(lock_);
        past_.insert(past_.end(), payloads.begin(), payloads.end());
        // The copied shared pointers keep each subscriber alive through its call, even if it is
        // removed meanwhile; it still gets this batch then. With 2 reports stored and 3 delivered,
        // 5 are kept but subscribers see only the 3.
        subscribers = subscribers_;
    }
    // Outside the lock: a subscriber may subscribe or unsubscribe.
    for (const auto& subscriber : subscribers) subscriber->DidReceiveDiagnosticPayloads(payloads);
}

void MetricManager::Reset() {
    std::lock_guard lock(lock_);
    past_.clear();
    subscribers_.clear();
}

} // namespace Veltor::iOS
