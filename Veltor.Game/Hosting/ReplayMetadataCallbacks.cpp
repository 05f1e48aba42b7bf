/*
 * Copies a client into a fresh summary that can outlive it, and takes a client as linked when its
 * slot holds a value, even an empty text.
 */
#include "Veltor.Game/Hosting/ReplayMetadataCallbacks.h"

#include "Veltor.Game/Session/SessionClient.h"

namespace Veltor {

ClientSummary ReplayMetadataCallbacks::SummaryOf(const SessionClient& client) {
    ClientSummary summary;
    summary.CopyFrom(client);
    return summary;
}

bool ReplayMetadataCallbacks::HasLinkedObject(const SessionClient& client) noexcept { return client.Slot.has_value(); }

} // namespace Veltor
