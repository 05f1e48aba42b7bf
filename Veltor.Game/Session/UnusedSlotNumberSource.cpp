#include "Veltor.Game/Session/UnusedSlotNumberSource.h"

namespace Veltor {

namespace {

class AllSlotNumbers final : public UnusedSlotNumberSource {
public:
    std::vector<int32_t> UnusedSlotNumbers(int32_t count, const SessionInfo&) const override {
        std::vector<int32_t> numbers;
        for (int32_t n = 1; n <= count; ++n) numbers.push_back(n);
        return numbers;
    }
};

} // namespace

const UnusedSlotNumberSource& UnusedSlotNumberSource::AllNumbers() {
    static const AllSlotNumbers all;
    return all;
}

} // namespace Veltor
