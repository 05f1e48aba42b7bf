#pragma once

// Two content digests of a stored manifest, their kind and a size.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class ContentDigestRecord {
public:
    // ArgumentOutOfRangeError for a kind outside 1..2 or a number below 1;
    // ArgumentError for a digest that is not 64 lower-case hexadecimal
    // digits. Checked in member order.
    static std::shared_ptr<const ContentDigestRecord> Create(int32_t kind,
                                                             const std::optional<std::string>& firstDigest,
                                                             const std::optional<std::string>& secondDigest,
                                                             int32_t number);

    int32_t Kind() const noexcept { return kind_; }
    const std::string& FirstDigest() const noexcept { return firstDigest_; }
    const std::string& SecondDigest() const noexcept { return secondDigest_; }
    int32_t Number() const noexcept { return number_; }

    bool operator==(const ContentDigestRecord&) const = default;

private:
    ContentDigestRecord(int32_t kind, std::string firstDigest, std::string secondDigest, int32_t number)
        : kind_(kind), firstDigest_(std::move(firstDigest)), secondDigest_(std::move(secondDigest)), number_(number) {}

    int32_t kind_;
    std::string firstDigest_;
    std::string secondDigest_;
    int32_t number_;
};

} // namespace Veltor::Yarv2
