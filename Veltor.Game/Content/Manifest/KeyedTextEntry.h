#pragma once

// What a content manifest says about its package (the Metadata section):
// the message key of its title, a description, its version and author, the
// message key of an optional subtitle and a web address. The keys are
// looked up in the process's translations (LocalizeText) when the package
// is shown.
//
//     Metadata:
//         Title: tesk-title
//         Version: 1.2
//         Author: The Veltor developers

#include <optional>
#include <string>

namespace Veltor {

class TypeInfo;

class KeyedTextEntry {
public:
    static const TypeInfo& StaticType();

    // The translated title.
    std::string PrimaryText() const;
    // The translated subtitle; none without a subtitle key.
    std::optional<std::string> SecondaryText() const;

    const std::string& TitleKey() const noexcept { return title_; }
    const std::string& Description() const noexcept { return description_; }
    const std::string& Version() const noexcept { return version_; }
    const std::string& Author() const noexcept { return author_; }
    // Absent when the package has no subtitle.
    const std::optional<std::string>& SubtitleKey() const noexcept { return subtitle_; }
    const std::string& Website() const noexcept { return website_; }

private:
    std::string title_;
    std::string description_;
    std::string version_;
    std::string author_;
    std::optional<std::string> subtitle_;
    std::string website_;
};

} // namespace Veltor
