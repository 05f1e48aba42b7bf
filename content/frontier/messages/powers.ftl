# The support powers: their buildings, the delivered gunship and the
# abilities as the charge timer palette names them.
entity-capacitor = Capacitor
entity-capacitor-description = Stores a charge that, switched on, discharges at nearby enemies for a few seconds.
entity-airfield = Airfield
entity-airfield-description = Flies gunships in to a place you pick, once a minute.
entity-gunship = Gunship
ability-capacitor = Discharge
ability-capacitor-description = Switches the capacitors on while their charge lasts.
ability-airfield = Gunship delivery
ability-airfield-description = Two gunships fly in to the picked place.
ability-flare = Recon flare
ability-flare-description = A flare bursts at the picked place and lights the ground around it for a while.
ability-ready = Ready
ability-hold = On hold
