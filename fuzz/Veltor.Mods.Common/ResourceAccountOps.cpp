// Arbitrary bytes as a sequence of account operations with amounts that
// are never negative where the operation takes, stores or changes the
// capacity, and no more capacity removed than there is: after each one the
// account matches a model kept in 64 bits, stored resources never exceed
// the capacity, and nothing is raised.

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Reads the input as five-byte records and applies each one both to a real ResourceAccount and to
// Model, comparing results and balances before the next record. The world, its entity and the
// config are built once and reused, while account and model start afresh for each input. The model
// brings its sums back to 32 bits on purpose: Clamp stops at the limits, Wrap lets the spent total
// roll over.
constexpr int64_t Max = std::numeric_limits<int32_t>::max();
constexpr int64_t Min = std::numeric_limits<int32_t>::min();

int64_t Clamp(int64_t v) { return std::clamp(v, Min, Max); }
// Keeps the low 32 bits, as an unchecked counter would: 2147483648 becomes -2147483648.
int64_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

struct Model {
    int64_t Cash = 5000, Resources = 0, Capacity = 0, Earned = 0, Spent = 0;

    void Give(int64_t a) {
        // A balance that has reached Max stays there, even when a is negative; below Max a
        // negative a lowers both cash and the earned total.
        if (Cash != Max) Cash = Clamp(Cash + a);
        if (Earned != Max) Earned = Clamp(Earned + a);
    }
    bool Take(int64_t a) {
        const int64_t held = Cash + Resources;
        if (held < a) return false;
        Spent = Wrap(Spent + a);
        // Stored resources go first and cash covers the rest: with 30 stored and 100 in cash,
        // taking 50 leaves 0 and 80.
        if (Resources - a < 0) {
            Cash = held - a;
            Resources = 0;
        } else {
            Resources -= a;
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using Veltor::Fuzzing::Check;
    static SimulationWorld world;
    static std::shared_ptr<SimEntity> holder = world.CreateEntity(false, "");
    static Common::ResourceAccountConfig config;
    Common::ResourceAccount account(&config, *holder);
    Model m;
    for (size_t at = 0; at + 5 <= size; at += 5) {
        int32_t amount = 0;
        std::memcpy(&amount, data + at + 1, sizeof amount);
        // std::abs has no valid result for the smallest int32_t, so that amount counts as 0.
        const int32_t positive = amount == std::numeric_limits<int32_t>::min() ? 0 : std::abs(amount);
        switch (data[at] % 8) {
        case 0: {
            // Worked out before Take changes the balances: a charge of 100 against 30 held is cut
            // to -30, and to 0 when the total held is negative.
            const int64_t limited =
                amount < 0 ? std::max<int64_t>(amount, -std::max<int64_t>(m.Cash + m.Resources, 0)) : amount;
            if (amount < 0)
                m.Take(-limited);
            else
                m.Give(amount);
            Check(account.ChangeCash(amount) == limited);
            break;
        }
        case 1:
            account.GiveCash(amount);
            m.Give(amount);
            break;
        // Bit 3 is independent of the operation number, and the model ignores it: the flag must
        // not change the outcome.
        case 2: Check(account.TakeCash(positive, (data[at] & 8) != 0) == m.Take(positive)); break;
        case 3: {
            const int64_t stored = std::min(m.Resources + positive, m.Capacity);
            // Only what fits counts as earned: 25 offered at 90 of 100 adds 10.
            m.Earned = Clamp(m.Earned + (stored - m.Resources));
            m.Resources = stored;
            account.GiveResources(positive);
            break;
        }
        case 4: {
            const bool taken = m.Resources >= positive;
            if (taken) {
                m.Resources -= positive;
                m.Spent = Wrap(m.Spent + positive);
            }
            Check(account.TakeResources(positive) == taken);
            break;
        }
        case 5:
            m.Capacity = Clamp(m.Capacity + positive);
            account.AddCapacity(positive);
            break;
        case 6: {
            // Structures give back no more capacity than they added.
            const int32_t removed = static_cast<int32_t>(std::min<int64_t>(positive, m.Capacity));
            m.Capacity -= removed;
            m.Resources = std::min(m.Resources, m.Capacity);
            account.RemoveCapacity(removed);
            break;
        }
        default: Check(account.CanStoreResources(positive) == (m.Capacity >= m.Resources + positive)); break;
        }
        Check(account.Cash() == m.Cash && account.Resources() == m.Resources && account.Capacity() == m.Capacity);
        Check(account.Earned() == m.Earned && account.Spent() == m.Spent);
        Check(account.Resources() <= account.Capacity());
        Check(account.TotalHeld() == std::min(m.Cash + m.Resources, Max));
    }
    return 0;
}
