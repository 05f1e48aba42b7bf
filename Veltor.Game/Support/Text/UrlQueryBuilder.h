#pragma once

// An address with a query part: the base, '?', then "key=value&" for every
// parameter in the order added (the same key may come more than once). Values
// are percent-encoded; keys are written as given.

#include <string>
#include <type_traits>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {

// Every byte outside the unreserved characters of RFC 3986 (A-Z a-z 0-9
// - . _ ~) as %XX with upper-case hex digits; UTF-8 text is encoded byte by
// byte. Used wherever outside text joins an address.
std::string PercentEscape(std::string_view text);

class UrlQueryBuilder {
public:
    using Parameter = std::pair<std::string, std::string>;

    explicit UrlQueryBuilder(std::string base) : base_(std::move(base)) {}

    const std::string& Base() const noexcept { return base_; }

    // Appends the key with the escaped value.
    void Add(std::string key, std::string_view value);
    template <typename T>
    requires std::is_arithmetic_v<T>
    void Add(std::string key, T value) { Add(std::move(key), std::string_view(std::to_string(value))); }

    // The (key, escaped value) pairs in the order added.
    const std::vector<Parameter>& Parameters() const noexcept { return parameters_; }
    auto begin() const noexcept { return parameters_.begin(); }
    auto end() const noexcept { return parameters_.end(); }

    std::string ToString() const;

private:
    std::string base_;
    std::vector<Parameter> parameters_;
};

} // namespace Veltor
