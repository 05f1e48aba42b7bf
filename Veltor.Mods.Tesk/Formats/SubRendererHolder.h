#pragma once

// A sub-renderer waiting to be made, kept as the configuration pair it is
// made from (its image and its sequence), and the closure that makes one
// from a captured pair and adds it to a list of them.

#include <string>
#include <utility>
#include <vector>

namespace Veltor::Tesk {

class SubRendererHolder {
public:
    using ConfigPair = std::pair<std::string, std::string>;

    explicit SubRendererHolder(ConfigPair config) : config_(std::move(config)) {}

    const ConfigPair& Config() const noexcept { return config_; }

private:
    ConfigPair config_;
};

struct SubRendererAdd {
    SubRendererHolder::ConfigPair Config;

    void operator()(std::vector<SubRendererHolder>& holders) const { holders.emplace_back(Config); }
};

} // namespace Veltor::Tesk
