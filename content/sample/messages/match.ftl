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

## Beside the clock: the match held, or played at another pace than it was
## recorded at (a replay), and how far a replay has come.
label-clock-held = Paused
label-clock-recorded-pace = Recorded pace
label-clock-speed = Speed { $percentage }%
label-clock-progress = { $percentage }% watched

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

# Over the outcome: the player's own result, who won and each side's
# result; shown in a watched match and a replay once there is an outcome.
outcome-title = Outcome
outcome-winner = { $players } won the match.
outcome-winners = { $players } won the match together.
outcome-no-winner = Nobody won the match.
outcome-undecided = The match ended undecided.
outcome-result-won = Victory
outcome-result-lost = Defeat
outcome-result-playing = Still playing
# A computer player, as the match names it: its kind and its number.
bot-player-name = { $name } { $number }
label-mission-in-progress = The match goes on
label-mission-accomplished = Victory
label-mission-failed = Defeat
chat-close = Close

## The outcome screen's statistics: the views of the drop-down, the team
## rows and the column headers.
options-statistics-none = No statistics
options-statistics-basic = Basic
options-statistics-economy = Army
options-statistics-production = Production
options-statistics-support = Support powers
options-statistics-account = Economy
options-statistics-combat = Combat
options-statistics-income = Income graph
options-statistics-force = Army value graph
label-no-team = No team
label-team-name = Team { $team }
label-all-explored = All
statistics-player = Player
statistics-kills-value = Destroyed
statistics-losses-value = Lost
statistics-units-killed = Kills
statistics-units-lost = Deaths
statistics-buildings-razed = Razed
statistics-buildings-lost = Bld. lost
statistics-army-value = Army
statistics-explored = Explored
statistics-army = Units and buildings in the field
statistics-production = In production
statistics-support = Support powers charging
statistics-cash = Cash
statistics-income = Income
statistics-earned = Earned
statistics-spent = Spent
statistics-holdings = Assets
statistics-gatherers = Haulers
statistics-storages = Storages
statistics-factories = Factories
statistics-supply = Supply
statistics-kills = Kills
statistics-deaths = Deaths
statistics-destroyed = Destroyed
statistics-lost = Lost
statistics-force-types = Kinds
statistics-actions = Orders/min

# The production palette's tabs and its tooltips.
production-tab-buildings = Buildings
production-tab-vehicles = Vehicles
production-tooltip-cost = Cost
production-tooltip-time = Time
production-tooltip-supply = Supply

# The selection panel.
selection-name-group = { $name } and { $others } more
selection-health = Health { $health } / { $maximum }

# What the units and buildings are called, and what they do.
entity-headquarters = Headquarters
entity-generator = Generator
entity-refinery = Refinery
entity-factory = Factory
entity-hauler = Hauler
entity-scout = Scout
entity-lancer = Lancer
entity-skimmer = Skimmer
entity-tempest = Tempest
entity-headquarters-description = Builds the other buildings and pays 25 every 5 seconds.
entity-generator-description = Gives 100 supply, which the refinery and the factory need.
entity-refinery-description = Haulers unload their ore at its dock.
entity-factory-description = Builds vehicles.
entity-hauler-description = Gathers ore and brings it to a refinery.
entity-scout-description = Fast and lightly armed.
entity-lancer-description = Slow, with a long reach.
entity-skimmer-description = Quick and a little tough, with a short reach.
entity-tempest-description = Tough and hard-hitting, with a short reach.
production-requires = Requires { $prerequisites }

## A replay's controls beside its clock.
replay-pause = Pause
replay-play = Play
replay-speed-slow = Slow
replay-speed-regular = Normal
replay-speed-fast = Fast
replay-speed-maximum = Fastest
