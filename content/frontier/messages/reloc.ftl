# The relocations: the ranger, the beacon and the command bar's buttons.
entity-ranger = Ranger
entity-ranger-description = A rifleman with a jump pack: he jumps up to six cells, once every ten seconds.
entity-beacon = Relocation beacon
entity-beacon-description = Moves the rangers standing in an area to another area, once a minute.
entity-beacon-ability = Group relocation
entity-beacon-ability-description = Moves the rangers of a 3 by 3 area to another area.
command-bar-cell-relocation = Jump
command-bar-cell-relocation-hint = Jump: pick a cell within the ranger's reach
command-bar-group-relocation = Group
command-bar-group-relocation-hint = Group relocation: pick the area to move, then where it goes
