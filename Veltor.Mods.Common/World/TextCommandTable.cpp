#include "Veltor.Mods.Common/World/TextCommandTable.h"

#include "Veltor.Mods.Common/World/ChatCommands.h"

namespace Veltor::Common {

void TextCommandTable::Register(std::string_view name, TextCommandHandler& handler) {
    handlers_.Set(std::string(name), &handler);
}

void TextCommandTable::RegisterHelp(std::string_view name, std::string_view helpText) {
    help_.Set(std::string(name), std::string(helpText));
}

bool TextCommandTable::Execute(std::string_view line) {
    const std::size_t end = line.find(' ');
    const std::string_view name = line.substr(0, end);
    TextCommandHandler* const* handler = handlers_.Find(std::string(name));
    if (handler == nullptr) return false;
    std::string_view arguments = end == std::string_view::npos ? std::string_view() : line.substr(end);
    while (!arguments.empty() && arguments.front() == ' ') arguments.remove_prefix(1);
    (*handler)->HandleCommand(name, arguments);
    return true;
}

std::vector<std::pair<std::string, std::string>> TextCommandTable::HelpListing() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    std::vector<std::pair<std::string, std::string>> listing;
    for (std::string& name : ChatCommands::InHelpOrder(std::move(names))) {
        const std::string* text = help_.Find(name);
        listing.emplace_back(name, text != nullptr ? *text : std::string(DefaultHelpText));
    }
    return listing;
}

const TypeInfo& TextCommandTable::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextCommandTable>("TextCommandTable").Interface<TextCommandRegistry>();
    return info;
}

std::unique_ptr<Object> TextCommandTableConfig::Create(EntityInitContext&) const {
    return std::make_unique<TextCommandTable>();
}

const TypeInfo& TextCommandTableConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextCommandTableConfig>("TextCommandTableConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
