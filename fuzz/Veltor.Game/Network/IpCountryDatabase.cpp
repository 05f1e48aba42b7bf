// Bytes as a country database file, looked up with addresses taken from the
// input: only the database's own errors may leave (a wrong type, a short or
// damaged file), and nothing reads outside the bytes (the sanitizers watch).

#include "Veltor.Game/Network/Sockets/IpCountryDatabase.h"
#include "Veltor.Game/Support/Errors.h"

#include "FuzzSupport.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

template <std::size_t N>
std::array<uint8_t, N> TailBytes(const uint8_t* data, std::size_t size) {
    std::array<uint8_t, N> bytes{};
    const std::size_t count = size < N ? size : N;
    if (count > 0) std::memcpy(bytes.data(), data + size - count, count);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Veltor::Fuzzing::SilenceLogs();
    std::vector<uint8_t> bytes(data, data + size);
    try {
        Veltor::IpCountryDatabase database(std::move(bytes));
        const Veltor::IpAddress addresses[] = {
            Veltor::IpAddress::V4(TailBytes<4>(data, size)), Veltor::IpAddress::V6(TailBytes<16>(data, size)),
            Veltor::IpAddress::V4({0, 0, 0, 0}), Veltor::IpAddress::V4({255, 255, 255, 255})};
        for (const Veltor::IpAddress& address : addresses) {
            try {
                (void)database.LookupCountry(address);
            } catch (const Veltor::EndOfStreamError&) {
            }
        }
    } catch (const Veltor::InvalidDataError&) {
    } catch (const Veltor::EndOfStreamError&) {
    }
    return 0;
}
