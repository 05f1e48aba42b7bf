#pragma once

// The base of the sections of the user settings. A section is a plain object
// whose constructor sets the defaults and whose fields its TypeInfo lists for
// typed loading and saving; only the fields that differ from a fresh
// section's are written to the settings file.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {

class SettingsSection : public Object {
public:
    // A new section of the same class with its constructor's defaults.
    virtual std::unique_ptr<SettingsSection> CreateDefault() const = 0;
};

// Implements the two overrides of a section class T from T::StaticType().
template <class T>
class SettingsSectionOf : public SettingsSection {
public:
    const TypeInfo& Type() const override { return T::StaticType(); }
    std::unique_ptr<SettingsSection> CreateDefault() const override { return std::make_unique<T>(); }
};

} // namespace Veltor
