/*
 * Fills one complete set of set-up texts per language and answers lookups in them. English and
 * German each build a table by value; TextsFor keeps one shared copy of both and picks between
 * them by language code. TitleFor and ErrorTextFor then turn a state or error number into a
 * reference to one field of the table passed in. Nothing is copied there, so the caller has to
 * keep that table alive while it uses the reference.
 */
#include "Veltor.iOS/Application/SetupTextTables.h"

namespace Veltor::iOS {

namespace {

// A field without a line here stays empty. There is no fallback from one language to the other, so
// a new text in SetupTexts needs a line in both functions.
SetupTexts English() {
    SetupTexts t;
    t.Text0 = "Starting Veltor...";
    t.Text1 = "Veltor could not start.";
    t.RunErrorHeading = "Veltor stopped on a fatal error.";
    t.Text2 = "Details are in the log files of the support folder. Restart the application to try again.";
    t.ChooseFolderLabel = "Choose game folder";
    t.Text4 = "Continue";
    t.Text5 = "Retry";
    t.Text6 = "Help";
    t.Text7 = "Close";
    t.SecondaryActionLabel = "Try again";
    t.Text9 = "Set-up";
    t.CheckingTitle = "Checking game files";
    t.ContentMissingTitle = "Game files needed";
    t.ImportingTitle = "Importing game files";
    t.Text13 = "Game files ready";
    t.Text14 = "Preparing game files";
    t.FailedTitle = "Set-up failed";
    t.CheckingMessage = "Looking for the files of your retail games.";
    t.ContentMissingMessage =
        "Choose the folder that holds the files of your retail games. They are copied into the application.";
    t.Text18 = "This is done once.";
    t.Text19 = "You can change the folder later in the settings.";
    t.ImportingMessage = "Copying the game files. This can take a minute.";
    t.CancelledMessage = "No folder was chosen.";
    // The four places carry no number or name, so they can only be told apart by their order:
    // first game, then second. A translation has to keep that count and order.
    t.StatusSummaryFormat = "First game: {} {}; second game: {} {}";
    t.UnknownStatusWord = "unknown";
    // These words are not assigned in numeric order: StatusWord2 stands before StatusWord1. Match
    // them by field name when adding or translating.
    t.StatusWord2 = "complete";
    t.StatusWord1 = "incomplete";
    t.StatusWord3 = "prepared";
    t.StatusWordOther = "missing";
    // This text names no cause because ErrorTextFor also returns it for codes it does not know.
    t.ErrorText0 = "The game files could not be imported.";
    t.ErrorText1 = "The import was cancelled.";
    t.ErrorText2 = "The chosen folder holds none of the game files.";
    t.ErrorText3 = "A game file could not be copied.";
    t.ErrorText4 = "There is not enough free space for the game files.";
    t.ErrorText5 = "A game file is damaged.";
    t.ErrorText6 = "The game files are of an edition this version does not know.";
    t.ErrorText7 = "An error stopped the import.";
    t.Text36 = "Game files";
    t.Text37 = "Second game";
    return t;
}

// Umlauts and ß stand directly in the literals, so the file has to stay in UTF-8; saved in another
// encoding, the texts would reach the screen garbled.
SetupTexts German() {
    SetupTexts t;
    t.Text0 = "Veltor wird gestartet...";
    t.Text1 = "Veltor konnte nicht starten.";
    t.RunErrorHeading = "Veltor wurde durch einen schweren Fehler beendet.";
    // The two literals are joined into one string; the space at the end of the first keeps "es"
    // and "noch" apart.
    t.Text2 = "Einzelheiten stehen in den Protokolldateien des Support-Ordners. Starte die Anwendung neu, um es "
              "noch einmal zu versuchen.";
    t.ChooseFolderLabel = "Spielordner wählen";
    t.Text4 = "Weiter";
    t.Text5 = "Wiederholen";
    t.Text6 = "Hilfe";
    t.Text7 = "Schließen";
    t.SecondaryActionLabel = "Noch einmal";
    t.Text9 = "Einrichtung";
    t.CheckingTitle = "Spieldateien werden geprüft";
    t.ContentMissingTitle = "Spieldateien benötigt";
    t.ImportingTitle = "Spieldateien werden importiert";
    t.Text13 = "Spieldateien bereit";
    t.Text14 = "Spieldateien werden vorbereitet";
    t.FailedTitle = "Einrichtung fehlgeschlagen";
    t.CheckingMessage = "Die Dateien deiner Spiele werden gesucht.";
    t.ContentMissingMessage = "Wähle den Ordner mit den Dateien deiner Spiele. Sie werden in die Anwendung kopiert.";
    t.Text18 = "Das geschieht nur einmal.";
    t.Text19 = "Den Ordner kannst du später in den Einstellungen ändern.";
    t.ImportingMessage = "Die Spieldateien werden kopiert. Das kann eine Minute dauern.";
    t.CancelledMessage = "Es wurde kein Ordner gewählt.";
    t.StatusSummaryFormat = "Erstes Spiel: {} {}; zweites Spiel: {} {}";
    t.UnknownStatusWord = "unbekannt";
    t.StatusWord2 = "vollständig";
    t.StatusWord1 = "unvollständig";
    t.StatusWord3 = "vorbereitet";
    t.StatusWordOther = "fehlt";
    t.ErrorText0 = "Die Spieldateien konnten nicht importiert werden.";
    t.ErrorText1 = "Der Import wurde abgebrochen.";
    t.ErrorText2 = "Der gewählte Ordner enthält keine der Spieldateien.";
    t.ErrorText3 = "Eine Spieldatei konnte nicht kopiert werden.";
    t.ErrorText4 = "Für die Spieldateien ist nicht genug Platz frei.";
    t.ErrorText5 = "Eine Spieldatei ist beschädigt.";
    t.ErrorText6 = "Die Spieldateien gehören zu einer unbekannten Ausgabe.";
    t.ErrorText7 = "Ein Fehler hat den Import beendet.";
    t.Text36 = "Spieldateien";
    t.Text37 = "Zweites Spiel";
    return t;
}

} // namespace

// The first call builds both tables, whichever language it asks for; initialisation of local
// statics is thread-safe. The optional is tested before it is read, and the comparison is by exact
// content: "de" gets German, while "de-DE", "DE" and an empty string get English.
std::shared_ptr<const SetupTexts> SetupTextTables::TextsFor(const std::optional<std::string>& language) {
    static const auto english = std::make_shared<const SetupTexts>(English());
    static const auto german = std::make_shared<const SetupTexts>(German());
    return language && *language == TranslatedLanguage ? german : english;
}

// States 3 and 4 have titles here but no name in SetupState. SetupState::Failed is 5 and reaches
// its title through the default branch, as would -1 or 6.
const std::string& SetupTextTables::TitleFor(const SetupTexts& texts, int32_t state) {
    switch (state) {
    case 0: return texts.CheckingTitle;
    case 1: return texts.ContentMissingTitle;
    case 2: return texts.ImportingTitle;
    case 3: return texts.Text13;
    case 4: return texts.Text14;
    default: return texts.FailedTitle;
    }
}

// Code 0 has no case of its own and goes through the default branch. Code 4, for example, gives
// the free space text, while 9 and -1 give ErrorText0.
const std::string& SetupTextTables::ErrorTextFor(const SetupTexts& texts, int32_t code) {
    switch (code) {
    case 1: return texts.ErrorText1;
    case 2: return texts.ErrorText2;
    case 3: return texts.ErrorText3;
    case 4: return texts.ErrorText4;
    case 5: return texts.ErrorText5;
    case 6: return texts.ErrorText6;
    case 7: return texts.ErrorText7;
    default: return texts.ErrorText0;
    }
}

} // namespace Veltor::iOS
