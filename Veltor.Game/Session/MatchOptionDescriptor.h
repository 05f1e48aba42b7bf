#pragma once

// One match option as a rules configuration offers it to the lobby: the
// fields every kind shares. Visible false keeps the option off the lobby's
// panel; Locked shows it without letting anyone change it. The lobby reads
// the chosen value back from the global settings under the same id.

#include <cstdint>
#include <string>

namespace Veltor {

class MatchOptionDescriptor {
public:
    MatchOptionDescriptor(std::string id, std::string label, std::string description, bool visible,
                          int32_t displayOrder, bool locked)
        : id_(std::move(id)), label_(std::move(label)), description_(std::move(description)), visible_(visible),
          displayOrder_(displayOrder), locked_(locked) {}
    virtual ~MatchOptionDescriptor() = default;

    const std::string& Id() const noexcept { return id_; }
    const std::string& Label() const noexcept { return label_; }
    const std::string& Description() const noexcept { return description_; }
    bool Visible() const noexcept { return visible_; }
    int32_t DisplayOrder() const noexcept { return displayOrder_; }
    bool Locked() const noexcept { return locked_; }

private:
    std::string id_;
    std::string label_;
    std::string description_;
    bool visible_;
    int32_t displayOrder_;
    bool locked_;
};

} // namespace Veltor
