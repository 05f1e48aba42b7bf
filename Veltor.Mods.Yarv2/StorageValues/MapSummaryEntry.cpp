/*
 * Builds an entry by checking its texts and lists before the object exists, so a failed check
 * raises without leaving a half-filled entry. Create checks the single texts in order, then
 * replaces both lists with their validated, sorted form and moves everything in. GetTexts later
 * walks the same members.
 */
#include "Veltor.Mods.Yarv2/StorageValues/MapSummaryEntry.h"

#include "Veltor.Mods.Yarv2/StorageValues/StoredText.h"

namespace Veltor::Yarv2 {

namespace {

std::vector<std::string> SortedSummaryList(std::vector<std::string> list, std::string_view paramName) {
    return ValidateTexts(std::move(list), static_cast<int32_t>(MapSummaryEntry::MaxListTexts), paramName, true);
}

} // namespace

std::shared_ptr<const MapSummaryEntry>
MapSummaryEntry::Create(std::optional<std::string> firstText, std::optional<std::string> secondText,
                        std::optional<std::string> thirdText, std::optional<std::string> fourthText,
                        std::array<bool, 7> flags, std::optional<std::string> fifthText, bool eighthFlag,
                        uint32_t colour, PackedCell cell, std::array<std::optional<int32_t>, 3> numbers,
                        std::vector<std::string> firstList, std::vector<std::string> secondList) {
    RequireText(firstText, "firstText");
    OptionalText(secondText, "secondText");
    OptionalText(thirdText, "thirdText");
    OptionalText(fourthText, "fourthText");
    OptionalText(fifthText, "fifthText");
    firstList = SortedSummaryList(std::move(firstList), "firstList");
    secondList = SortedSummaryList(std::move(secondList), "secondList");
    // The constructor is private, so std::make_shared could not call it.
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

// The views point into this entry's own strings, so they must not outlive it.
std::vector<std::string_view> MapSummaryEntry::GetTexts() const {
    std::vector<std::string_view> texts;
    // Five is the most single texts there can be: with two absent and lists of 2 and 3, room for
    // 10 is reserved and 8 are returned.
    texts.reserve(5 + firstList_.size() + secondList_.size());
    // Needs no presence test, since Create refuses an absent first text.
    texts.push_back(*firstText_);
    for (const auto* text : {&secondText_, &thirdText_, &fourthText_, &fifthText_})
        if (*text) texts.push_back(**text);
    texts.insert(texts.end(), firstList_.begin(), firstList_.end());
    texts.insert(texts.end(), secondList_.begin(), secondList_.end());
    return texts;
}

} // namespace Veltor::Yarv2
