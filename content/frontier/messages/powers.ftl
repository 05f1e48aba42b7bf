# The support powers: their buildings, the delivered gunship and the
# charge timer palette's texts.
entity-capacitor = Capacitor
entity-capacitor-description = Stores a charge that, switched on, discharges at nearby enemies for a few seconds.
entity-airfield = Airfield
entity-airfield-description = Flies gunships in to a place you pick once a minute, and shoots a flare there every half minute.
entity-gunship = Gunship
ability-ready = Ready
ability-hold = On hold
