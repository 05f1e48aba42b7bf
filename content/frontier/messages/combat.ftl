# The striker and its overload, and the holder.
entity-striker = Striker
entity-striker-description = Strikes what stands beside it with three arcs in a row. Its overload pulses arcs for four seconds and then bursts.
entity-holder = Holder
entity-holder-description = A pylon that holds its beam on one enemy in its reach, burning it every second.
command-bar-overload = Overload here: pulses arcs for four seconds, then bursts
command-bar-overload-at = Overload at: drives to an enemy building and overloads there
