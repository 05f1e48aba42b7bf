#pragma once

// The list of a profile's entries, loaded below a profile display: one row
// per entry cloned from the row template, each row's entry control given
// its entry and its label the entry's text cut to the width. The list asks
// its opener for the width it needs (the widest text, with the space after
// the entry control repeated after the text) and takes the width it is
// given. Rows start 3 pixels below the template's place and the list ends 5
// below the last row; without entries the list is hidden and only as high
// as the template's place.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Veltor {
class WidgetNode;
struct ProfileRecord;
} // namespace Veltor

namespace Veltor::Common {

class ProfileEntryListPanel final : public WidgetLogic {
public:
    // The list's window and the three arguments every opener passes.
    static constexpr std::string_view TemplateId = "PROFILE_ENTRY_LIST";
    // The opener's context object (WorldRenderer*, may be null), passed on.
    static constexpr std::string_view ContextArgument = "presenter";
    // std::shared_ptr<const ProfileRecord>.
    static constexpr std::string_view ProfileArgument = "profile";
    // WidthRequest: the width the list asks for -> the width it gets.
    static constexpr std::string_view WidthRequestArgument = "widthRequest";

    static constexpr std::string_view RowTemplateId = "ENTRY_TEMPLATE";
    static constexpr std::string_view EntryControlId = "ENTRY";
    static constexpr std::string_view LabelId = "LABEL";
    static constexpr int32_t TopPadding = 3;
    static constexpr int32_t BottomPadding = 5;

    using WidthRequest = std::function<int32_t(int32_t requested)>;

    // The widget's lookup error for a missing template, entry control or
    // label; the font table's KeyNotFoundError for the label's font;
    // NullReferenceError for no profile or no width request.
    ProfileEntryListPanel(WidgetNode& widget, std::shared_ptr<const ProfileRecord> profile,
                          const WidthRequest& widthRequest);

    static std::unique_ptr<ProfileEntryListPanel>
    Create(WidgetNode& widget, const std::shared_ptr<const ProfileRecord>& profile, const WidthRequest& widthRequest);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
