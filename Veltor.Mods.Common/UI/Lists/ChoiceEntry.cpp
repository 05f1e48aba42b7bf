/*
 * Turns three kinds of choice definition into the same row type. Each factory only picks out its
 * definition's fields and hands them to MakeChoiceEntry, the one place where the caption is chosen
 * and the row is filled.
 */
#include "Veltor.Mods.Common/UI/Lists/ChoiceEntry.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Mods.Common/Data/ChoiceDefinitions.h"

namespace Veltor::Common {

namespace {

ChoiceEntry MakeChoiceEntry(int32_t value, const std::string& nameKey, bool localise, int32_t second,
                            const std::any& source, int32_t third) {
    ChoiceEntry entry;
    entry.Value = value;
    entry.Caption = localise ? LocalizeText(nameKey) : nameKey;
    entry.SecondValue = second;
    entry.Source = source;
    entry.ThirdValue = third;
    return entry;
}

} // namespace

ChoiceEntry ChoiceEntry::FromOptionDef(const ChoiceOptionDef& option) {
    // An option carries no Localise flag; the mere presence of a LocalisationReference, whatever
    // it holds, has the name localised.
    return MakeChoiceEntry(option.Value, option.NameKey, option.LocalisationReference.has_value(), option.SecondValue,
                           option.Key, option.ThirdValue);
}

ChoiceEntry ChoiceEntry::FromFlagDef(const ChoiceFlagDef& flag) {
    return MakeChoiceEntry(flag.Value, flag.NameKey, flag.Localise, flag.SecondValue, flag.Key, flag.ThirdValue);
}

ChoiceEntry ChoiceEntry::FromIndexedDef(const ChoiceIndexedDef& entry) {
    return MakeChoiceEntry(entry.Index, entry.NameKey, entry.Localise, entry.SecondValue, entry.Key, entry.ThirdValue);
}

} // namespace Veltor::Common
