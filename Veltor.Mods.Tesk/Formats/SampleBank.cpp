/*
 * Keeps the entries and the owner token beside one atomically held data stream, whose null value
 * marks the bank as disposed.
 */
#include "Veltor.Mods.Tesk/Formats/SampleBank.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/SharedStreamSegment.h"

#include <utility>

namespace Veltor::Tesk {

SampleBank::SampleBank(std::vector<SampleBankEntry> entries, std::shared_ptr<SharedStreamSegment> dataStream,
                       Common::AccessToken owner)
    : entries_(std::move(entries)), owner_(std::move(owner)) {
    if (dataStream == nullptr) throw ArgumentNullError("dataStream");
    stream_.store(std::move(dataStream));
}

SampleBank::~SampleBank() {
    try {
        Dispose();
    } catch (...) {
        // Closing the stream failed; nothing is left to give back.
    }
}

std::shared_ptr<SharedStreamSegment> SampleBank::DataStream() const {
    // The local pointer is what gets tested and returned, so a Dispose in between cannot turn the
    // result null.
    std::shared_ptr<SharedStreamSegment> stream = stream_.load();
    if (stream == nullptr) throw ObjectDisposedError("SampleBank");
    return stream;
}

void SampleBank::Dispose() {
    // The exchange hands the old pointer to one caller only, so a repeated Dispose releases
    // nothing.
    if (std::shared_ptr<SharedStreamSegment> old = stream_.exchange(nullptr)) old->Release();
}

} // namespace Veltor::Tesk
