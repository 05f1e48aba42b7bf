# The carrying area's entities: the trooper, the carryall, the bunker and
# the barracks, for the palette's tooltips and the selection panel.
entity-trooper = Trooper
entity-carryall = Carryall
entity-bunker = Bunker
entity-barracks = Barracks

entity-trooper-description = Cheap infantry with a rifle; rides in carryalls and mans bunkers.
entity-carryall-description = Carries troopers and light vehicles, and sets them down where it stands.
entity-bunker-description = A strongpoint whose troopers fire from its ports.
entity-barracks-description = Trains troopers.
