#pragma once

// What a reader of one journal file asks for: the store name of the file and
// two values the reader carries along for its caller.

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {

struct JournalReadRequest {
    std::string StoreName;
    std::shared_ptr<const void> ValueObject;
    int64_t ValueNumber = 0;
};

} // namespace Veltor::Yarv2
