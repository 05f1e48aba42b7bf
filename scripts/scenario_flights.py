"""The flight cases' content of the scenario runner's package: what
scripts/make-scenario-content.py writes for the flight run (its
write_flights), kept apart so that the generator can take it in as one
content area.

- the two flyers, alike in their flight rules so that their tracks agree,
  each reporting its own name on arrival;
- the launched probe a shooter fires, which reports one name while its
  shooter stands in its first mode and another in its second;
- the launcher, which stands on the ground, launches a probe when it fires
  at its target and turns its two-phase transition over on the runner's
  switch; the target, which stands on the ground and can be put aside.

Both ground types move by one movement class on the package's "Plain"
terrain, so the runner finds their cells on its western ground.
"""
import sys

MOVEMENT_CLASS = 'probe-ground'
GROUND_TARGET = 'ground'
# The names the flight catalogue expects on arrival.
FLYER_NAME = 'flyer-arrived'
REFERENCE_NAME = 'reference-arrived'
DIRECT_NAME = 'direct-hit'
SWITCHED_NAME = 'switched-hit'
SWITCHED_FLAG = 'switched'
# Flag names stay clear of '-', which the conditions read as a minus.
SECOND_MODE_FLAG = 'launcherswitched'

FLIGHT_RULES = f"""# The flight run's entity types (made by scripts/make-scenario-content.py).
World:
\tTerrainMovementRules@{MOVEMENT_CLASS}:
\t\tName: {MOVEMENT_CLASS}
\t\tTerrainSpeeds:
\t\t\tPlain: 100
\tPathFinderService:

# The flight every probe flies: a short pitch-up, a low cruise and a dive.
^probe-body:
\tAltitudeComponent:
\t\tLaunchPitch: 128
\t\tPitchUpTicks: 4
\t\tCruiseSpeed: 64
\t\tCruiseAltitude: 1536
\t\tTurnRate: 32
\t\tTerminalRange: 3072
\t\tArrivalRange: 512
\t\tTerminalAcceleration: 8
\tHiddenUnlessExplored:
\t\tAlwaysVisibleStances: 7

probe-flyer:
\tExtends: ^probe-body
\tProbeArrivalReport:
\t\tName: {FLYER_NAME}

# The type of the committed reference track.
probe-flyer-reference:
\tExtends: ^probe-body
\tProbeArrivalReport:
\t\tName: {REFERENCE_NAME}

# What the launcher fires: its report follows the flag the launcher grants
# while it stands in its second mode.
launched-probe:
\tExtends: ^probe-body
\tOffsetChildLink:
\tExternalFlagGranter:
\t\tFlagName: {SWITCHED_FLAG}
\tProbeArrivalReport@direct:
\t\tName: {DIRECT_NAME}
\t\tFlagExpression: !{SWITCHED_FLAG}
\tProbeArrivalReport@switched:
\t\tName: {SWITCHED_NAME}
\t\tFlagExpression: {SWITCHED_FLAG}

^probe-ground:
\tHealth:
\t\tHitPoints: 100000
\tHitShapeComponent:
\t\tType: Circle
\t\t\tRadius: 384
\tTargetable:
\t\tTargetTypes: {GROUND_TARGET}
\tHiddenUnlessExplored:
\t\tAlwaysVisibleStances: 7
\tGroundMover:
\t\tMovementClass: {MOVEMENT_CLASS}
\t\tSpeed: 64
\t\tTurnSpeed: 64

probe-launcher:
\tExtends: ^probe-ground
\tFacingAttackComponent:
\tWeaponMount:
\t\tWeaponName: probe-tube
\tOffsetLaunchingSpawner:
\t\tChildTypes: launched-probe
\t\tSpawnOffsets: 0,0,0
\tTwoPhaseTransition:
\t\tSecondModeFlag: {SECOND_MODE_FLAG}
\tChildFlagGranter:
\t\tGrantedFlag: {SWITCHED_FLAG}
\t\tFlagExpression: {SECOND_MODE_FLAG}

probe-target:
\tExtends: ^probe-ground
"""

# The launcher's weapon reaches past the longest flight and fires once a
# case; the probe it launches does the rest.
FLIGHT_WEAPONS = f"""# The flight run's launcher weapon.
probe-tube:
\tRange: 20480
\tReloadDelay: 2000
\tValidTargets: {GROUND_TARGET}
\tProjectile: InstantImpact
"""


def write_flights(package):
    """The flight run's entity types and the launcher's weapon."""
    package.rules.append('rules/flight-probes.yaml')
    package.write('rules/flight-probes.yaml', FLIGHT_RULES)
    package.weapons.append('rules/flight-weapons.yaml')
    package.write('rules/flight-weapons.yaml', FLIGHT_WEAPONS)


REFERENCE_TYPE = 'probe-flyer-reference'
REFERENCE_CASE = 'Single reference flyer'
REFERENCE_HEADER = 'type,index,tick,x,y,z,second,third,action,detail'


def reference_from_tracks(tracks, reference):
    """Writes the reference track file from the track file of a flight run:
    the rows of the reference type's case, numbered from 0, the fields as
    the run wrote them."""
    import csv
    rows = []
    with open(tracks, newline='', encoding='utf-8') as f:
        for row in csv.reader(f):
            if len(row) == 9 and row[0] == REFERENCE_CASE:
                rows.append(row)
    if not rows:
        sys.exit(f'{tracks}: no track rows of the case "{REFERENCE_CASE}"')

    def quoted(text):
        return '"' + text.replace('"', '""') + '"'
    with open(reference, 'w', encoding='utf-8', newline='\n') as f:
        f.write(REFERENCE_HEADER + '\n')
        for index, row in enumerate(rows):
            f.write(','.join([REFERENCE_TYPE, str(index)] + row[1:7] + [quoted(row[7]), quoted(row[8])]) + '\n')


if __name__ == '__main__':
    # scripts/scenario_flights.py <tracks.csv of a run> <reference file>
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    reference_from_tracks(sys.argv[1], sys.argv[2])
