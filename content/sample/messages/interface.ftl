# Texts of the sample package's interface.
main-menu-title = Veltor
main-menu-header = Main menu
main-menu-singleplayer = Single player
main-menu-multiplayer = Multiplayer
main-menu-replays = Replays
main-menu-map-editor = Map editor
main-menu-settings = Settings
main-menu-quit = Quit
main-menu-content = Play { $title }
main-menu-content-plain = Other content
main-menu-skirmish = Skirmish
main-menu-missions = Missions
main-menu-load-game = Load game
main-menu-new-map = New map
main-menu-load-map = Load map
main-menu-back = Back
