## The match screen: its side bar, command bar, chat, menu and outcome.

match-menu-button = Menu
match-menu-title = Match
command-bar-attack-move = Attack move
command-bar-force-move = Move, whatever is there
command-bar-force-attack = Attack, whatever is there
command-bar-guard = Guard
command-bar-scatter = Scatter
command-bar-deploy = Deploy
command-bar-stop = Stop
command-bar-queue = Queue the orders
cash-storage-tooltip = Stored { $resources } of { $capacity }
supply-label-tooltip = Supply { $supply }, used { $demand }
supply-unlimited = Unlimited

menu-match-leave = Leave the match
menu-match-stop-watching = Stop watching
menu-match-back-to-editor = Back to the editor
menu-match-quit-game = Quit the game
menu-match-surrender = Surrender
menu-match-load-game = Load a game
menu-match-save-game = Save the game
menu-match-music = Music
menu-match-settings = Settings
dialog-leave-match-title = Leave the match
dialog-leave-match-prompt = Leave this match and go back to the menu?
dialog-leave-match-confirm = Leave
dialog-surrender-title = Surrender
dialog-surrender-prompt = Give up this match?
dialog-surrender-confirm = Surrender
dialog-quit-game-title = Quit
dialog-quit-game-prompt = Quit the game?
dialog-quit-game-confirm = Quit

outcome-title = The match is decided
label-mission-in-progress = The match goes on
label-mission-accomplished = Victory
label-mission-failed = Defeat
chat-close = Close
