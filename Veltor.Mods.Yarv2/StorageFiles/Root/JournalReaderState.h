#pragma once

// An open journal file and the two values of the request that opened it.
// (The directory reader state of the record layer holds a directory handle;
// a journal file is read through its own stream instead.)

#include "Veltor.Mods.Yarv2/StorageFiles/Root/SizedReadStream.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class JournalReaderState {
public:
    JournalReaderState(SizedReadStream stream, std::shared_ptr<const void> valueObject, int64_t valueNumber)
        : stream_(std::move(stream)), valueObject_(std::move(valueObject)), valueNumber_(valueNumber) {}

    const SizedReadStream& Stream() const noexcept { return stream_; }
    const std::shared_ptr<const void>& ValueObject() const noexcept { return valueObject_; }
    int64_t ValueNumber() const noexcept { return valueNumber_; }

private:
    SizedReadStream stream_;
    std::shared_ptr<const void> valueObject_;
    int64_t valueNumber_;
};

} // namespace Veltor::Yarv2
