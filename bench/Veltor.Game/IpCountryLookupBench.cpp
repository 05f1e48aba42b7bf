// The country database's lookup against std::upper_bound over the same
// 65536 ranges held in memory: 4096 pseudo-random IPv4 addresses each.

#include "Veltor.Game/Network/Sockets/IpCountryDatabase.h"

#include "tests/TestSupport/Network/CountryDatabaseWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace IpCountryLookupBench {

using Writer = Veltor::Testing::CountryDatabaseWriter;

// Times two ways of finding the country of an IPv4 address over identical data. The shared input
// holds the ranges twice: as an encoded database file for the lookup class, and as parallel
// vectors of starts and names for a binary search. Both benchmarks walk the same address list once
// per iteration and count each address as one item, so their rates compare directly.
constexpr uint32_t RangeCount = 65536;
// The last entry, "-", stands for no country: the reference turns it into an empty optional.
const std::array<std::string, 4> Countries = {"Testland", "Otherland", "Farland", "-"};

struct Input {
    std::vector<uint32_t> Starts;
    std::vector<std::string> Names;
    std::vector<uint8_t> File;
    std::vector<Veltor::IpAddress> Addresses;
};

const Input& Inputs() {
    static const Input input = [] {
        Input in;
        std::vector<Writer::Range> ranges;
        for (uint32_t i = 0; i < RangeCount; ++i) {
            // Each range spans 65536 addresses, so the 65536 ranges cover the IPv4 space without
            // gaps; the last start, 0xFFFF0000, still fits in 32 bits.
            const uint32_t start = i << 16;
            in.Starts.push_back(start);
            in.Names.push_back(Countries[i % Countries.size()]);
            ranges.push_back({start, in.Names.back()});
        }
        Writer writer;
        in.File = writer.Write(ranges, 0xFFFFFFFFu, {}, 0);
        std::mt19937 random(11);
        for (int i = 0; i < 4096; ++i) {
            const uint32_t value = static_cast<uint32_t>(random());
            // Most significant byte first, the order in which the reference puts the number
            // together again.
            in.Addresses.push_back(
                Veltor::IpAddress::V4({static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                                       static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}));
        }
        return in;
    }();
    return input;
}

void BM_IpCountryLookup(benchmark::State& state) {
    const Input& in = Inputs();
    // Built before the loop, so opening the database is not timed.
    Veltor::IpCountryDatabase database(in.File);
    for (auto _ : state)
        for (const Veltor::IpAddress& address : in.Addresses) benchmark::DoNotOptimize(database.LookupCountry(address));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.Addresses.size()));
}
BENCHMARK(BM_IpCountryLookup)->Name("IpCountryLookup/Ours");

void BM_UpperBoundLookup(benchmark::State& state) {
    const Input& in = Inputs();
    for (auto _ : state) {
        for (const Veltor::IpAddress& address : in.Addresses) {
            const auto bytes = address.Bytes();
            const uint32_t number = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                                    static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
            auto it = std::upper_bound(in.Starts.begin(), in.Starts.end(), number);
            std::optional<std::string> country;
            // Guards the subtraction below. With a first start of 0 the search cannot return begin
            // here.
            if (it != in.Starts.begin()) {
                const std::string& name = in.Names[static_cast<std::size_t>(it - in.Starts.begin() - 1)];
                if (name != "-") country = name;
            }
            benchmark::DoNotOptimize(country);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.Addresses.size()));
}
BENCHMARK(BM_UpperBoundLookup)->Name("IpCountryLookup/Reference");

} // namespace IpCountryLookupBench
