#pragma once

// One stored file of a location as the prober holds it: the file's stream
// with the entry it must match. The stream is handed out once; Dispose
// closes it unless it was taken.

#include "Veltor.Mods.Yarv2/StorageFiles/Vocabulary/StoredEntry.h"

#include "Veltor.Game/Support/Disposable.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>

namespace Veltor::Yarv2 {

class ProbeEntryPair : public Disposable {
public:
    // ArgumentNullError without a stream.
    ProbeEntryPair(std::unique_ptr<Stream> stream, StoredEntry entry);
    ~ProbeEntryPair() override;
    ProbeEntryPair(const ProbeEntryPair&) = delete;
    ProbeEntryPair& operator=(const ProbeEntryPair&) = delete;

    const StoredEntry& Entry() const noexcept { return entry_; }
    // InvalidOperationError when it was taken or disposed already.
    std::unique_ptr<Stream> TakeStream();
    void Dispose() override;

private:
    std::unique_ptr<Stream> stream_;
    StoredEntry entry_;
    bool taken_ = false;
};

} // namespace Veltor::Yarv2
