/*
 * Checks the text keys that name discovered services, and the limits that discovery works under. A
 * key is three Base64 texts joined by dots and must survive a round trip; the policy functions
 * turn an attempt number or a count into a delay, no delay or a yes or no.
 */
#include "Veltor.Game/Network/Discovery/LanProbeCodec.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/Lan/BonjourServiceKey.h"
#include "Veltor.Platforms.Default/Lan/DiscoveryPolicy.h"

#include <gtest/gtest.h>

namespace Veltor::Platforms {
namespace DiscoveryKeyAndPolicyTests {

TEST(BonjourServiceKeyTest, PartsAreUnpaddedBase64UrlAndRoundTrip) {
    EXPECT_EQ(BonjourServiceKey::Make("a", "b", "c"), "YQ.Yg.Yw");
    // The bytes C3 BC 3F end in six set bits, which plain Base64 writes as a slash and the URL
    // alphabet as an underscore. The lone last byte would need padding.
    const std::string key = BonjourServiceKey::Make("Spiel \xC3\xBC?>", "_veltor._tcp", "");
    EXPECT_EQ(key.find_first_of("+/="), std::string::npos);
    std::optional<BonjourServiceKey> parsed = BonjourServiceKey::TryParse(key);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Name, "Spiel \xC3\xBC?>");
    EXPECT_EQ(parsed->Type, "_veltor._tcp");
    // An empty domain comes back as the default one.
    EXPECT_EQ(parsed->Domain, BonjourServiceKey::DefaultDomain);
    EXPECT_FALSE(LanProbeCodec::IsProbeKey(key));
}

// The cases cover a wrong number of parts, an empty part, an impossible length, characters outside
// the alphabet, and _w, which decodes to the byte FF and so is not UTF-8.
TEST(BonjourServiceKeyTest, KeysWithoutThreeNonEmptyTextsAreInvalid) {
    for (const char* bad :
         {"", "YQ.Yg", "YQ.Yg.Yw.YQ", "YQ..Yw", "Y.Yg.Yw", "YQ.Yg.Y w", "YQ.Yg./w==", "_w.Yg.Yw", "127.0.0.1:80"})
        EXPECT_FALSE(BonjourServiceKey::TryParse(bad)) << bad;
}

TEST(DiscoveryPolicyTest, BackoffDoublesFiveTimesAndTheWatchdogStopsAfterFive) {
    std::vector<int64_t> delays;
    for (int32_t attempt = 1; attempt <= 6; ++attempt)
        if (auto delay = DiscoveryPolicy::Backoff(attempt)) delays.push_back(*delay);
    // The delay is 250 shifted left by attempt - 1, so attempt 5 gives 4000 and attempt 6 gives
    // none.
    EXPECT_EQ(delays, (std::vector<int64_t>{250, 500, 1000, 2000, 4000}));
    EXPECT_FALSE(DiscoveryPolicy::Backoff(0));
    EXPECT_EQ(DiscoveryPolicy::WatchdogDelay(1), DiscoveryPolicy::WatchdogMilliseconds[0]);
    EXPECT_EQ(DiscoveryPolicy::WatchdogDelay(4), DiscoveryPolicy::WatchdogMilliseconds[3]);
    // The fifth attempt repeats the table's last delay.
    EXPECT_EQ(DiscoveryPolicy::WatchdogDelay(5), DiscoveryPolicy::WatchdogMilliseconds[3]);
    EXPECT_FALSE(DiscoveryPolicy::WatchdogDelay(6));
    EXPECT_THROW(DiscoveryPolicy::WatchdogDelay(0), ArgumentOutOfRangeError);
    // The largest pair allowed; 64 in the first place or 4 in the second is refused whatever the
    // other is.
    EXPECT_TRUE(DiscoveryPolicy::WithinPeerLimit(63, 3));
    EXPECT_FALSE(DiscoveryPolicy::WithinPeerLimit(64, 0));
    EXPECT_FALSE(DiscoveryPolicy::WithinPeerLimit(1, 4));
}

} // namespace DiscoveryKeyAndPolicyTests
} // namespace Veltor::Platforms
