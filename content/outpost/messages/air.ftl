# The aircraft, the mothership and the helipad.
entity-helipad = Helipad
entity-helipad-description = Where a hawk lands and is rearmed: one at a time.
entity-hawk = Hawk
entity-hawk-description = An aircraft of four rockets. Once they are spent it flies back to a free helipad and is rearmed there.
entity-mothership = Mothership
entity-mothership-description = A slow carrier of three drones: it launches one at each shot, and each drone left without a target flies back and docks.
entity-drone = Drone
