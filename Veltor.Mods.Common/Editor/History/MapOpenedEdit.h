#pragma once

// The marker at the bottom of every edit history: it changes nothing and
// is never undone. Its description is looked up once, when it is made.

#include "Veltor.Mods.Common/Editor/History/IUndoableEdit.h"

#include <string>
#include <string_view>

namespace Veltor::Common {

class MapOpenedEdit final : public IUndoableEdit {
public:
    static constexpr std::string_view DescriptionKey = "notification-opened-map";

    // The description from the process's translations.
    MapOpenedEdit();
    explicit MapOpenedEdit(std::string description) : description_(std::move(description)) {}

    void Execute() override {}
    void Reapply() override {}
    void Revert() override {}
    const std::string& Description() const override { return description_; }

private:
    std::string description_;
};

} // namespace Veltor::Common
