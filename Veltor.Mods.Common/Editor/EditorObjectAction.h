#pragma once

// The undoable action that clears an editor object's state: Init keeps the
// object and a copy of its state table, and describes the action with the
// number of entries the copy holds over all keys (the sum of ValueSpan;
// 32-bit wrap-around, 0 for an empty table).

#include "Veltor.Mods.Common/Editor/EditorStateSource.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class EditorObjectAction {
public:
    static constexpr std::string_view DescriptionKey = "editor-action-clear-state";
    static constexpr std::string_view CountArgument = "count";

    // NullReferenceError for no source.
    void Init(const EditorStateSource* source);

    const EditorStateSource* Source() const noexcept { return source_; }
    const EditorStateSource::StateTable& Saved() const noexcept { return saved_; }
    int32_t Total() const noexcept { return total_; }
    const std::string& Description() const noexcept { return description_; }

    // What one value of the table holds: given minus taken, wrapping.
    // NullReferenceError for no value.
    static int32_t ValueSpan(const EditorStateTally* value);

private:
    const EditorStateSource* source_ = nullptr;
    EditorStateSource::StateTable saved_;
    int32_t total_ = 0;
    std::string description_;
};

} // namespace Veltor::Common
