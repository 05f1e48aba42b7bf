#include "Veltor.Mods.Yarv2/StorageRecords/Planning/EntryAdmission.h"

#include "Veltor.Mods.Yarv2/StorageValues/StorageVocabulary.h"

#include <string_view>

namespace Veltor::Yarv2 {

namespace {

// The entries' own file names, as the store names them.
constexpr std::string_view Entry1Name = StorageVocabulary::StoreFileNames[2];
constexpr std::string_view Entry2FirstName = StorageVocabulary::StoreFileNames[3];
constexpr std::string_view Entry2SecondName = StorageVocabulary::StoreFileNames[4];
constexpr std::string_view Entry3Name = StorageVocabulary::StoreFileNames[5];

bool AdmissionSubjectIs(const StorageResult& result, std::string_view name) noexcept {
    return result.Subject() && *result.Subject() == name;
}

bool AdmissionSubjectIsEntry2(const StorageResult& result) noexcept {
    return AdmissionSubjectIs(result, Entry2FirstName) || AdmissionSubjectIs(result, Entry2SecondName);
}

bool AdmissionCodeIn(ResultCode code, std::initializer_list<ResultCode> codes) noexcept {
    for (ResultCode c : codes)
        if (c == code) return true;
    return false;
}

} // namespace

bool IsAllowedState(ItemKind entry, const StatusTriple& triple, PlanMode mode) noexcept {
    const EntryState state = triple.State();
    const EntryPhase phase = triple.Phase();
    const bool noCode = triple.Code() == ResultCode::None;
    const bool firstOrLast = entry == ItemKind::Item0 || entry == ItemKind::Item4;
    if (phase == EntryPhase::Phase1) return false;
    if (state == EntryState::Failed) {
        // A failed entry's code is what it failed with; only the entries
        // below look at it.
        if (firstOrLast) return false;
    } else {
        if (!noCode) return false;
        if (firstOrLast) return state == EntryState::State3 && phase == EntryPhase::Phase2;
    }
    switch (entry) {
    case ItemKind::Item1:
    case ItemKind::Item3: return phase == EntryPhase::Phase0 && state != EntryState::State3;
    case ItemKind::Item2:
        if (mode == PlanMode::Mode2) return state == EntryState::State3 && phase == EntryPhase::Phase2 && noCode;
        switch (state) {
        case EntryState::State0: return phase == EntryPhase::Phase0 && noCode;
        case EntryState::Failed: return phase == EntryPhase::Phase0;
        case EntryState::State2: return phase == EntryPhase::Phase2 && noCode;
        case EntryState::State3: return false;
        }
        return false;
    default: return false;
    }
}

bool IsBenignResult(ItemKind entry, const StorageResult& result) noexcept {
    const ResultKind kind = result.Kind();
    const ResultCode code = result.Code();
    if (kind == ResultKind::Entry14 && AdmissionCodeIn(code, {ResultCode::Malformed, ResultCode::Code12})) {
        switch (entry) {
        case ItemKind::Item1: return AdmissionSubjectIs(result, Entry1Name);
        case ItemKind::Item2: return AdmissionSubjectIsEntry2(result);
        case ItemKind::Item3: return AdmissionSubjectIs(result, Entry3Name);
        default: return false;
        }
    }
    if (entry != ItemKind::Item2) return false;
    if (kind == ResultKind::Entry16)
        return AdmissionSubjectIs(result, Entry2FirstName) &&
               AdmissionCodeIn(code, {ResultCode::Malformed, ResultCode::Code12, ResultCode::NotPresent});
    if (kind == ResultKind::Entry18) return code == ResultCode::NotPresent && AdmissionSubjectIsEntry2(result);
    return false;
}

bool ResultNotBenignPredicate::operator()(ItemKind entry, const std::optional<StorageResult>& result) const noexcept {
    if (!result || result->Value() != entry || States == nullptr) return true;
    const auto found = States->find(entry);
    if (found == States->end() || found->second.Code() != result->Code()) return true;
    return !IsBenignResult(entry, *result);
}

} // namespace Veltor::Yarv2
