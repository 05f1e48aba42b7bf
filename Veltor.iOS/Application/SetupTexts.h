#pragma once

// The 38 texts of the set-up screens in one language; every one starts
// empty. SetupTextTables holds the two filled tables.

#include <string>

namespace Veltor::iOS {

class SetupTexts {
public:
    std::string Text0; // status line before the set-up
    std::string Text1; // start error heading
    std::string Text2; // start error advice
    // The heading when the engine stopped on a fatal error after it had
    // started (the advice is Text2's).
    std::string RunErrorHeading;
    std::string ChooseFolderLabel;
    std::string Text4;
    std::string Text5;
    std::string Text6;
    std::string Text7;
    std::string SecondaryActionLabel;
    std::string Text9;
    std::string CheckingTitle;
    std::string ContentMissingTitle;
    std::string ImportingTitle;
    std::string Text13; // title of state 3 (ready)
    std::string Text14; // title of state 4 (preparing)
    std::string FailedTitle;
    std::string CheckingMessage;
    std::string ContentMissingMessage;
    std::string Text18;
    std::string Text19;
    std::string ImportingMessage;
    std::string CancelledMessage;
    std::string StatusSummaryFormat; // four {} places
    std::string UnknownStatusWord;
    std::string StatusWord2;
    std::string StatusWord1;
    std::string StatusWord3;
    std::string StatusWordOther;
    std::string ErrorText0;
    std::string ErrorText1;
    std::string ErrorText2;
    std::string ErrorText3;
    std::string ErrorText4;
    std::string ErrorText5;
    std::string ErrorText6;
    std::string ErrorText7;
    std::string Text36;
    std::string Text37;
};

} // namespace Veltor::iOS
