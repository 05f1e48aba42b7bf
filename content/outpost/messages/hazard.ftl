entity-blighter = Blighter
entity-leash = Leash
entity-arc-tower = Arc tower
entity-blighter-description = Its shots contaminate the ground round their target, and the blight hurts every vehicle standing in it but its own kind.
entity-leash-description = Its beam catches a vehicle on a tether and drags it close while the beam holds; let go over an occupied cell, the vehicle is crushed.
entity-arc-tower-description = A defence tower that strikes nearby enemies with an arcing beam.
