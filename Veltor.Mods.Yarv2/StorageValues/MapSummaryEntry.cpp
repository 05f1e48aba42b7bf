#include "Veltor.Mods.Yarv2/StorageValues/MapSummaryEntry.h"

#include "Veltor.Mods.Yarv2/StorageValues/SummaryText.h"

namespace Veltor::Yarv2 {

std::shared_ptr<const MapSummaryEntry>
MapSummaryEntry::Create(std::optional<std::string> firstText, std::optional<std::string> secondText,
                        std::optional<std::string> thirdText, std::optional<std::string> fourthText,
                        std::array<bool, 7> flags, std::optional<std::string> fifthText, bool eighthFlag,
                        uint32_t colour, PackedCell cell, std::array<std::optional<int32_t>, 3> numbers,
                        std::vector<std::string> firstList, std::vector<std::string> secondList) {
    CheckRequiredSummaryText(firstText, "firstText");
    if (secondText) CheckSummaryText(*secondText, "secondText");
    if (thirdText) CheckSummaryText(*thirdText, "thirdText");
    if (fourthText) CheckSummaryText(*fourthText, "fourthText");
    if (fifthText) CheckSummaryText(*fifthText, "fifthText");
    CheckSummaryTextList(firstList, MaxListTexts, "firstList");
    CheckSummaryTextList(secondList, MaxListTexts, "secondList");
    auto entry = std::shared_ptr<MapSummaryEntry>(new MapSummaryEntry());
    entry->firstText_ = std::move(firstText);
    entry->secondText_ = std::move(secondText);
    entry->thirdText_ = std::move(thirdText);
    entry->fourthText_ = std::move(fourthText);
    entry->flags_ = flags;
    entry->fifthText_ = std::move(fifthText);
    entry->eighthFlag_ = eighthFlag;
    entry->colour_ = colour;
    entry->cell_ = cell;
    entry->numbers_ = numbers;
    entry->firstList_ = std::move(firstList);
    entry->secondList_ = std::move(secondList);
    return entry;
}

} // namespace Veltor::Yarv2
