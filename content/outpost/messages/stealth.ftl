# The stealth units.
entity-crawler = Crawler
entity-crawler-description = A siege vehicle: planted, it cannot move, and its gun reaches far and hits hard.
entity-infiltrator = Infiltrator
entity-infiltrator-description = Left still a moment, it passes for a neutral unit of a kind seen on the field.
entity-jumper = Jumper
entity-jumper-description = Jumps to the cell it is pointed at.
