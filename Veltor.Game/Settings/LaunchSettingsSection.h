#pragma once

// The launch arguments that choose where the engine finds its settings and
// content, as a section, for the settings documents. The user settings do
// not hold it: these values are given on the command line only.

#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsSection.h"
#include "Veltor.Game/Support/Types/DocumentationMarkers.h"

#include <string>

namespace Veltor {

class LaunchSettingsSection final : public SettingsSectionOf<LaunchSettingsSection> {
public:
    LaunchSettingsSection() = default;
    // Each field takes the argument of its name (empty when absent).
    explicit LaunchSettingsSection(const LaunchArguments& arguments) {
        for (const FieldInfo& field : StaticType().Fields())
            field.Get<std::string>(*this) = arguments.GetValue(field.Name(), "");
    }

    std::string SettingsFile;
    std::string EngineDir;
    std::string SupportDir;
    std::string Mod;
    std::string ContentRoot;

    static const TypeInfo& StaticType() {
        using S = LaunchSettingsSection;
        static const TypeInfo& info =
            TypeInfo::Describe<S>("LaunchSettingsSection")
                .Marker(FieldDocumentationText{"SettingsFile", "The settings file to read and write instead of the "
                                                               "one in the support directory."})
                .Marker(FieldDocumentationText{"EngineDir", "The folder the engine's own files are read from."})
                .Marker(FieldDocumentationText{"SupportDir", "The folder for the user's settings, logs, replays "
                                                             "and downloaded content."})
                .Marker(FieldDocumentationText{"Mod", "The content package to start with."})
                .Marker(FieldDocumentationText{"ContentRoot", "Further folders to search for content packages."})
                .Field("SettingsFile", &S::SettingsFile)
                .Field("EngineDir", &S::EngineDir)
                .Field("SupportDir", &S::SupportDir)
                .Field("Mod", &S::Mod)
                .Field("ContentRoot", &S::ContentRoot);
        return info;
    }
};

} // namespace Veltor
