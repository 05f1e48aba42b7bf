#!/usr/bin/env python3
"""Writes a small second-game content package for the scenario runner into
the folder given (created; the folder's name is the package's id). The
program plays its local match with the runner's environment set:

    VELTOR_SCENARIO_IMPACTS=true VELTOR_RECORD_IMPACTS=true \
      veltor BotMatch=local Watch=on WaitAtEnd=off Content=<folder> \
      Setup=<folder>/impact-run.setup

The package lists the second game's rules module and holds what the runner's
controllers need in a shown local match, one function per content area:

- the world, whose ScenarioManager starts the run the VELTOR_SCENARIO_
  environment asks for, and every participant's entity;
- the terrain: a tile set whose ground and water count as the "ground" and
  "water" targets weapons are aimed at;
- the maps: a 32 x 32 match map, ground on its western half and water on
  its eastern one, its two start points in far corners, the shell map
  behind the menus, and the game set-up that seats one player at the
  controls in the match (the runner views the match through that player);
- the impact cases: the catalogue's four weapons (six effect warheads each,
  two shared by the variants and two of each variant, and one screen shake),
  the two subject types, the effect sequences with their frames and the
  sounds, tones of a few milliseconds;
- the flight cases: the two flyers, the launched probe, its launcher and
  the target, with their movement class, the launcher's weapon and the
  game set-up of the flight run (flight-run.setup: the player and a
  passive computer player to aim at). The flight run,
  VELTOR_SCENARIO_FLIGHTS=true, holds its single cases against
  scripts/flight-reference-track.csv, made from a run's track file by
  scripts/make-flight-reference.py;
- last, the manifest, listing the files the areas added.

Everything is written by this script; nothing is copied from elsewhere.

    scripts/make-scenario-content.py <output folder>
"""
import hashlib
import os
import struct
import sys
import zlib

MAP_SIZE = 32
# Columns from here on are water.
WATER_COLUMN = 16
GROUND_TILE = 1
WATER_TILE = 2
FRAME_EDGE = 16

# The impact catalogue: each weapon's name, its flash, burst, smoke, debris
# and spray sequences, the sound of its ground variant and its two screen
# shake settings. The water variant's sound is the same for all.
DEFINITIONS = [
    ('Grenade', 'grenade-flash', 'grenade-burst', 'grenade-smoke', 'grenade-debris', 'grenade-spray',
     'explode-small', (5, 1)),
    ('FlakShell', 'shell-flash', 'flak-burst', 'shell-smoke', 'shell-debris', 'shell-spray', 'explode-air', (8, 2)),
    ('MortarShell', 'shell-flash', 'mortar-burst', 'shell-smoke', 'shell-debris', 'shell-spray', 'explode-small',
     (6, 2)),
    ('DepthCharge', 'charge-flash', 'charge-burst', 'charge-smoke', 'shell-debris', 'shell-spray', 'explode-small',
     (8, 3)),
]
ALTERNATE_SOUND = 'splash'
PLAIN_KIND = 'explosion'
EXPECTING_KIND = 'blast'
GROUND_TARGET = 'ground'
WATER_TARGET = 'water'


class Package:
    """The files of the package, written under its folder."""

    def __init__(self, folder):
        self.folder = folder
        # Manifest sections that list files, in the order they are added.
        self.rules = []
        self.weapons = []
        self.sequences = []
        self.tilesets = []

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data.encode('utf-8') if isinstance(data, str) else data)


def png(width, height, rows, text=None):
    """An 8-bit RGBA PNG of the rows (each width x 4 bytes), with tEXt
    entries from the dictionary."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + row for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    entries = b''.join(chunk(b'tEXt', key.encode('latin-1') + b'\x00' + value.encode('latin-1'))
                       for key, value in (text or {}).items())
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + entries + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def filled(width, height, colour):
    return [bytes(colour) * width for _ in range(height)]


def tone(milliseconds=20, rate=22050):
    """A mono 16-bit WAV of a square wave."""
    count = rate * milliseconds // 1000
    samples = b''.join(struct.pack('<h', 6000 if (i // 20) % 2 == 0 else -6000) for i in range(count))
    fmt = struct.pack('<HHIIHH', 1, 1, rate, rate * 2, 2, 16)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(samples)) + samples
    return b'RIFF' + struct.pack('<I', len(body)) + body


def write_manifest(package):
    def listing(key, files):
        return f'{key}:\n' + ''.join(f'    {name}\n' for name in files) if files else ''
    package.write('manifest.yaml', f"""# The scenario runner's package (made by scripts/make-scenario-content.py).
Metadata:
    Title: scenario-title
    Version: 1
    Author: The Veltor developers
Packages: Default
# A plain black screen while the match loads.
ContextObject: BlankLoadScreen
DefaultInputMode: SelectionCommandInputMode
CodeModules: Veltor.Mods.Common.so, Veltor.Mods.Yarv2.so
SpeedSection:
    DefaultSpeed: normal
    Speeds:
        normal:
            Timestep: 40
TypeList24: WavSound
TypeList25: PngSheet
{listing('FileList04', package.rules)}{listing('FileList13', package.weapons)}{listing('FileList12', package.tilesets)}AuxiliaryLoaderSection:
    Type: Sprite
    FullColourSheetSize: 512
    IndexedSheetSize: 64
{listing('FileList05', package.sequences)}MapFoldersSection:
    {os.path.basename(os.path.normpath(package.folder))}|maps: System
""")


def write_world(package):
    """The world's entity and every participant's: a faction, the match
    set-up, the cell map, the sequences and the scenario runner; no
    objective, so nothing decides the match before the run ends it, and a
    passive computer player for bot matches on the map."""
    package.rules.append('rules/world.yaml')
    package.write('rules/world.yaml', """World:
	TerrainTileRenderer:
	GreyRampPalette@player:
		PaletteName: player
	GreyRampPalette@effect:
		PaletteName: effect
	GreyRampPalette@terrain:
		PaletteName: terrain
	Faction@red:
		Name: Red
		InternalName: red
	Faction@any:
		Name: Any
		InternalName: Random
		RandomFactions: red
	WorldCellMap:
	MapSpriteSequences:
	MapEntitySpawner:
	SpawnPointAssignment:
	MatchParticipantsSetup:
	ScenarioManager:

# The start points stand in far corners and show the whole map to every
# participant, whose own entities see nothing of it.
Spawn:
	CellPosition:
		OccupiesCell: false
	MapVisibilitySourceComponent:
		ValidRelations: 7

# What a participant sees: its frozen images follow its view, and so keep
# the view's cells worked out.
Player:
	VisibilityLayer:
	FrozenImageLayer:
	BotController@passive:
		BotType: passive
		Name: Passive computer
""")


def write_terrain(package):
    package.tilesets.append('tilesets/scenario.yaml')
    package.write('tilesets/scenario/ground.png', png(24, 24, filled(24, 24, (70, 130, 60, 255))))
    package.write('tilesets/scenario/water.png', png(24, 24, filled(24, 24, (40, 80, 170, 255))))
    package.write('tilesets/scenario.yaml', f"""Definition:
	TileSetId: scenario
	TileSetTitle: Scenario terrain
	TileSetLabel: terrain
	TileSheetSize: 256
TerrainTypes:
	Plain:
		Type: Plain
		Color: 408C34
		TargetTypes: {GROUND_TARGET}
	Water:
		Type: Water
		Color: 2854AA
		TargetTypes: {WATER_TARGET}
TileTemplates:
	Ground:
		TemplateId: {GROUND_TILE}
		TemplateSize: 1,1
		Images: tilesets/scenario/ground.png
		TileEntries:
			0: Plain
	Water:
		TemplateId: {WATER_TILE}
		TemplateSize: 1,1
		Images: tilesets/scenario/water.png
		TileEntries:
			0: Water
""")


def map_cells(size):
    """The cell data: format 2, the size, the offsets of the tiles (three
    bytes a cell: template id, tile index), no heights and the resources
    (two bytes a cell), cells stored column by column."""
    cells = size * size
    tiles_offset = 17
    resources_offset = tiles_offset + 3 * cells
    data = bytearray(resources_offset + 2 * cells)
    struct.pack_into('<BHHIII', data, 0, 2, size, size, tiles_offset, 0, resources_offset)
    for u in range(size):
        for v in range(size):
            i = u * size + v
            template = WATER_TILE if u >= WATER_COLUMN else GROUND_TILE
            struct.pack_into('<HB', data, tiles_offset + 3 * i, template, 0)
    return bytes(data)


MATCH_PLAYERS = """Players:
	PlayerReference@Neutral:
		Name: Neutral
		OwnsWorld: true
		NonCombatant: true
		Faction: Random
	PlayerReference@Multi0:
		Name: Multi0
		Playable: true
		Faction: Random
		Enemies: Multi1
	PlayerReference@Multi1:
		Name: Multi1
		Playable: true
		Faction: Random
		Enemies: Multi0
"""


def map_text(title, header, number, players, entities, rules=''):
    last = MAP_SIZE - 2
    return f"""HeaderText: {header}

Title: {title}

SecondaryText: The Veltor developers

TileSetId: scenario

Tags: Conquest

FormatVersion: 12

Bounds: 1,1,{last},{last}

HeaderNumber: {number}

Size: {MAP_SIZE},{MAP_SIZE}

{players}
Entities:
{entities}
Section1:
{rules}"""


def write_maps(package):
    """The match's map, its two start points in far corners (the subject
    cells near the centre keep clear of entities), and the shell map the
    engine shows behind its menus (visibility 2), without players."""
    last = MAP_SIZE - 2
    package.write('maps/field/map.bin', map_cells(MAP_SIZE))
    package.write('maps/field/map.txt', map_text(
        'Field', 'Ground to the west, water to the east', 1, MATCH_PLAYERS,
        f'\tStart0: spawn\n\t\tOwner: Neutral\n\t\tLocation: 2,2\n'
        f'\tStart1: spawn\n\t\tOwner: Neutral\n\t\tLocation: {last - 1},{last - 1}\n'))
    write_setup(package, 'impact-run.setup', map_uid(package, 'maps/field'))
    package.write('maps/shell/map.bin', map_cells(MAP_SIZE))
    package.write('maps/shell/map.txt', map_text(
        'Shell', 'Behind the menus', 2, 'Players:\n', '',
        '\tWorld:\n\t\t-MapEntitySpawner:\n\t\t-SpawnPointAssignment:\n\t\t-MatchParticipantsSetup:\n'))


def map_uid(package, folder):
    """What the engine names a map by: the SHA-256 of its cell data and its
    text part, in that order."""
    digest = hashlib.sha256()
    for name in ('map.bin', 'map.txt'):
        with open(os.path.join(package.folder, folder, name), 'rb') as f:
            digest.update(f.read())
    return digest.hexdigest()


def write_setup(package, name, uid):
    """The game set-up the runs are played with (Setup=<file>): one player
    at the controls in the first seat, so that the match has a participant
    to view it through, and no computer players."""
    package.write(name, f"""IntegerSet:
Client@0:
	Index: 0
	Name: Tester
	ChoiceText: Random
	Slot: Multi0
	State: Ready
Slot@Multi0:
	Key: Multi0
Slot@Multi1:
	Key: Multi1
GlobalSettings:
	MapId: {uid}
	RandomSeed: 1
	NetworkFrameInterval: 3
""")


def impact_warheads(name, p, q, r, s, t, u, shake):
    """The six effect warheads of a definition and its screen shake: the
    two both variants share, the ground variant's two (the first with its
    sound) and the water variant's two (the second with its sound)."""
    both = f'{GROUND_TARGET}, {WATER_TARGET}'
    effects = [
        ('flash', PLAIN_KIND, p, 0, None, both),
        ('smoke', PLAIN_KIND, r, 1, None, both),
        ('burst', EXPECTING_KIND, q, 0, u, GROUND_TARGET),
        ('debris', PLAIN_KIND, s, 3, None, GROUND_TARGET),
        ('wet-burst', EXPECTING_KIND, q, 0, None, WATER_TARGET),
        ('spray', EXPECTING_KIND, t, 1, ALTERNATE_SOUND, WATER_TARGET),
    ]
    text = f'{name.lower()}:\n\tRange: 1024\n\tProjectile: InstantImpact\n'
    for label, image, sequence, delay, sound, targets in effects:
        text += (f'\tWarhead@{label}: SpawnEffect\n\t\tImage: {image}\n\t\tSequences: {sequence}\n'
                 f'\t\tDelay: {delay}\n\t\tValidTargets: {targets}\n\t\tSoundChance: 100\n\t\tTestEntities: true\n')
        if sound:
            text += f'\t\tSounds: {sound}\n'
    text += (f'\tWarhead@shake: ScreenShake\n\t\tDuration: {shake[0]}\n\t\tIntensity: {shake[1]}\n'
             '\t\tMultiplierX: 1\n\t\tMultiplierY: 1\n')
    return text


def write_impacts(package):
    """What the impact cases fire, aim at, show and play."""
    package.weapons.append('rules/impact-weapons.yaml')
    package.write('rules/impact-weapons.yaml',
                  '# The impact catalogue\'s weapons.\n' + '\n'.join(impact_warheads(*d) for d in DEFINITIONS))

    package.rules.append('rules/impact-subjects.yaml')
    subjects = ''
    for name, target in (('impact-target-ground', GROUND_TARGET), ('impact-target-water', WATER_TARGET)):
        subjects += f"""{name}:
	CellPosition:
	HitShapeComponent:
		Type: Circle
			Radius: 384
	Targetable:
		TargetTypes: {target}

"""
    package.write('rules/impact-subjects.yaml', '# What the entity cases aim at.\n' + subjects)

    sequences = {PLAIN_KIND: set(), EXPECTING_KIND: set()}
    for _, p, q, r, s, t, _, _ in DEFINITIONS:
        sequences[PLAIN_KIND] |= {p, r, s}
        sequences[EXPECTING_KIND] |= {q, t}
    text = '# The impacts\' effects: two frames of a flash each.\n'
    for image in (PLAIN_KIND, EXPECTING_KIND):
        colour = (250, 210, 60, 255) if image == PLAIN_KIND else (240, 90, 40, 255)
        frames = filled(FRAME_EDGE, FRAME_EDGE, colour) + filled(FRAME_EDGE, FRAME_EDGE, colour[:3] + (128,))
        package.write(f'images/{image}.png',
                      png(FRAME_EDGE, 2 * FRAME_EDGE, frames, {'FrameSize': f'{FRAME_EDGE},{FRAME_EDGE}'}))
        text += f'{image}:\n\tDefaults:\n\t\tFilename: images/{image}.png\n'
        for name in sorted(sequences[image]):
            text += f'\t{name}:\n\t\tLength: 2\n\t\tTick: 160\n\t\tZOffset: 1024\n'
        text += '\n'
    package.sequences.append('sequences/impacts.yaml')
    package.write('sequences/impacts.yaml', text)

    # The sounds are named as the warheads name them, without an ending.
    for sound in sorted({d[6] for d in DEFINITIONS} | {ALTERNATE_SOUND}):
        package.write(sound, tone())


# The flight cases' types and weapon.
MOVEMENT_CLASS = 'probe-ground'
# The names the flight catalogue expects on arrival.
FLYER_NAME = 'flyer-arrived'
REFERENCE_NAME = 'reference-arrived'
DIRECT_NAME = 'direct-hit'
SWITCHED_NAME = 'switched-hit'
SWITCHED_FLAG = 'switched'
# Flag names stay clear of '-', which the conditions read as a minus.
SECOND_MODE_FLAG = 'launcherswitched'

FLIGHT_RULES = f"""# The flight run's entity types.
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
    """What the flight cases fly: the two flyers, alike in their flight
    rules so that their tracks agree, each reporting its own name on
    arrival; the probe a launcher fires, reporting one name while its
    launcher stands in its first mode and another in its second; the
    launcher, which launches a probe when it fires at its target and turns
    its two-phase transition over on the runner's switch; and the target,
    which can be put aside. Both ground types move by one movement class
    on "Plain", so the runner finds their cells on the western ground."""
    package.rules.append('rules/flight-probes.yaml')
    package.write('rules/flight-probes.yaml', FLIGHT_RULES)
    package.weapons.append('rules/flight-weapons.yaml')
    package.write('rules/flight-weapons.yaml', FLIGHT_WEAPONS)
    # The pair cases aim at an enemy: a passive computer player takes the
    # second seat, run by the player at the controls.
    package.write('flight-run.setup', f"""IntegerSet:
Client@0:
\tIndex: 0
\tName: Tester
\tChoiceText: Random
\tSlot: Multi0
\tState: Ready
Client@1:
\tIndex: 1
\tName: Passive computer
\tChoiceText: Random
\tSlot: Multi1
\tBot: passive
\tBotControllerIndex: 0
\tState: Ready
Slot@Multi0:
\tKey: Multi0
Slot@Multi1:
\tKey: Multi1
GlobalSettings:
\tMapId: {map_uid(package, 'maps/field')}
\tRandomSeed: 1
\tNetworkFrameInterval: 3
""")


# One function per content area; the manifest comes last, listing what they
# wrote.
CONTENT_AREAS = [write_world, write_terrain, write_maps, write_impacts, write_flights]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    package = Package(sys.argv[1])
    os.makedirs(package.folder, exist_ok=True)
    for area in CONTENT_AREAS:
        area(package)
    write_manifest(package)


if __name__ == '__main__':
    main()
