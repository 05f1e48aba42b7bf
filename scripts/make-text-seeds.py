#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets whose inputs are short texts (web and
network answers, launch values, colour files, saved states, rule texts) and
of those that read their input as a program of operations, one byte or a
few at a time (peer commands to small worlds, cell map, account and cargo
operations, pointer and window events). A program seed walks every choice
the target's first bytes make in turn, so that each operation is reached at
least once. It overwrites the seeds it names; run it from anywhere; the
identity key seed needs the openssl program.
"""
import os
import struct
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus')


def save(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def every(*ranges):
    """Each combination of the ranges' values, one group of bytes each."""
    groups = [[]]
    for values in ranges:
        groups = [group + [value] for group in groups for value in values]
    return b''.join(bytes(group) for group in groups)


def texts():
    save('AdvertiseReplyText', 'accepted', '[0] Game listed\n')
    save('AdvertiseReplyText', 'refused', '[3] \tThe port is not reachable from outside\nsecond line\n')
    save('AdvertiseReplyText', 'odd', '[-12]\x07bell\r\n[]x\n')
    save('MirrorListText', 'mirrors',
         'https://mirror-one.example/packages/sample.zip\n  http://mirror-two.example/sample.zip \t\n'
         'ftp://not-web.example/x\n\nhttps://bad.example/a\rb\n')
    save('RemoteLabelRecord', 'record', '{"entry": {"id": "7", "name": "Ann", "label": "Champion"}}')
    save('RemoteLabelRecord', 'empty-label', '{"entry": {"id": "7", "name": "Ann", "label": ""}, "other": 1}')
    save('RemoteLabelRecord', 'not-text', '{"entry": {"id": 7, "name": ["Ann"], "label": null}}')
    save('ServiceKeys', 'game', 'Skirmish\\032on\\032Twin._veltor._tcp.local.')
    save('ServiceKeys', 'dotted-name', 'Ann\\.s\\032game._veltor._udp.home.arpa.')
    save('PackageDownloadDestination', 'folders', 'maps/twin-rivers/map.bin')
    save('PackageDownloadDestination', 'climbs', 'maps/../../etc/passwd')
    save('PackageDownloadDestination', 'odd', '/absolute\\back\\slash/./x/')
    save('KeyValueSectionRead', 'values', 'Values:\n\tName: Seed\n\tCount: 3\n\tEmpty:\nOther:\n\tX: 1\n')
    save('KeyValueSectionRead', 'nested', 'Values:\n\tA:\n\t\tB: 1\n\tA: 2\n')
    save('GameListingText', 'listing',
         'Name: Skirmish\nAddress: 192.0.2.10:1234\nContentId: sample\nContentVersion: 1.2\nMapId: abc123\n'
         'ContentTitle: Sample\nStarted: 2024-01-01T10:00:00Z\nState: 2\nOpenSeats: 1\nProtected: False\n'
         'RequiresAuthentication: False\nPlayTime: 95\nPlayers: 2\nSpectators: 0\nBots: 1\nClients:\n'
         '\tClient@0:\n\t\tName: Ann\n\t\tFingerprint: abc\n\t\tColor: FF0000\n\t\tFaction: north\n\t\tTeam: 1\n'
         '\t\tIsAdmin: True\n\t\tIsSpectator: False\n\t\tIsBot: False\n'
         '\tClient@1:\n\t\tName: Bot\n\t\tIsBot: True\n')
    save('GameListingText', 'legacy', 'Mods: tesk@3.1\nState: 2\nPlayers: 3\n')
    save('LobbyOptionTexts', 'minutes', '20')
    save('LobbyOptionTexts', 'switch', 'True')
    save('LobbyOptionTexts', 'huge', '2000000')
    save('MatchCheckLaunchValues', 'host',
         '\0'.join(['CheckMode=Host', 'CheckBuildIdentity=' + 'a' * 64, 'CheckRunIdentity=' + '0123456789abcdef' * 2,
                    'CheckOwnToken=' + 'b' * 32, 'CheckPeerToken=' + 'c' * 32, 'CheckPort=4500',
                    'CheckFrameTarget=100', 'CheckTimeout=60', 'CheckRunName=nightly', 'CheckMap=twin-rivers']))
    save('MatchCheckLaunchValues', 'client',
         '\0'.join(['CheckMode=client', 'CheckEndpoint=veltor://127.0.0.1:4500', 'CheckDiscover=No',
                    'CheckBuildIdentity=' + 'a' * 64, 'CheckRunIdentity=' + '0123456789abcdef' * 2,
                    'CheckOwnToken=' + 'c' * 32, 'CheckPeerToken=' + 'b' * 32, 'CheckTimeout=15']))
    colours = ''.join(f'{i} {255 - i} {i // 2}\n' for i in range(256))
    save('TextPaletteRead', 'full', b'\x00' + f'VELTOR-PALETTE\r\n1\n256\n{colours}'.encode())
    save('TextPaletteRead', 'short-and-alpha', b'\x05' + b'VELTOR-PALETTE\n0 0 0 128\n  10 20 30\n# note\n300 1 1\n')
    save('FuzzyRuleText', 'rules',
         'if OwnHealth is High then Decision is Attack\nif OwnHealth is Low and RelativePower is Weak then '
         'Decision is Flee\n\nif RelativePower is Strong then Decision is Attack\n\n'
         'if OwnHealth is not Low or RelativeSpeed is Fast then Decision is Attack\n')
    save('FuzzyRuleText', 'unknown', 'if Morale is Low then Decision is Attack\n\n\nif x\n')
    save('CellMarkerState', 'tiles',
         '{"Tiles": {"0": [[1, 1], [2, 2]], "1": [[3, 3], [6, 6]]}, "MirrorMode": 1, "SideCount": 2, '
         '"AxisAngle": 45, "Alpha": 128}')
    save('CellMarkerState', 'cell-of-two-types', '{"Tiles": {"0": [[3, 3], [6, 6]], "1": [[3, 3]]}, "Alpha": 128}')
    save('CellMarkerState', 'odd', '{"Tiles": {"9": [[1, 1]], "1": [[2, 2], [50, 2], [1, 99999]]}, "SideCount": 0}')
    save('SavedSquadText', 'attack', 'Kind: MainAttack\nMembers: 1, 2, 3\nTargetEntity: 4\nTargetOffset: 0,0,0\n')
    save('SavedSquadText', 'raid', 'Kind: Raid\nMembers: 2, 9999\n')
    save('ShotRules', 'ballistic',
         'HitShape: Capsule\n\tPointA: -200,0\n\tPointB: 200,0\n\tRadius: 100\n'
         'Cannon:\n\tRange: 6144\n\tReloadDelay: 20\n\tValidTargets: Ground\n\tProjectile: Ballistic\n'
         '\t\tSpeed: 300\n\t\tInaccuracy: 128\n\tWarhead@hit: TargetDamage\n\t\tDamage: 40\n\t\tValidTargets: Ground\n'
         '\tWarhead@area: AreaDamage\n\t\tDamage: 20\n\t\tSpread: 512\n')
    save('ShotRules', 'cluster-of-another', 'Cannon:\n\tRange: 4096\n\tProjectile: InstantImpact\n'
         '\tWarhead@burst: Cluster\n\t\tWeapon: Shell\n')
    save('ShotRules', 'instant',
         'Lance:\n\tRange: 4096\n\tReloadDelay: 15\n\tValidTargets: Ground\n\tProjectile: InstantImpact\n'
         '\tAimsAtCenter: true\n\tWarhead@hit: TargetDamage\n\t\tDamage: 30\n\t\tValidTargets: Ground\n'
         '\tWarhead@flash: SpawnEffect\n\t\tImage: explosion\n\t\tSequences: impact\n')
    save('ShotRules', 'beams',
         'Beam:\n\tRange: 5000\n\tProjectile: HelixBeam\n\tWarhead@pct: HealthPercentDamage\n\t\tDamage: 50\n'
         'Other:\n\tProjectile: DroppedBomb\n')
    save('ResourceFieldOps', 'ore-and-gems',
         b'ResourceKinds:\n\tore:\n\t\tKindIndex: 1\n\t\tTerrainKind: Rock\n\t\tDensityLimit: 10\n'
         b'\tgems:\n\t\tKindIndex: 2\n\t\tDensityLimit: 3\n\0' + bytes((x * 7 + y) % 3 for y in range(8) for x in range(8))
         + every(range(6), range(0, 64, 9), range(1, 4)))
    save('OwnerChatCommands', 'reveal-and-cash', b'\x55' + b'all\n500')
    save('OwnerChatCommands', 'not-a-number', b'\x7f' + b'\n12abc')
    # A base-building module whose rules name no build queue has no builder.
    save('BaseModuleText', 'no-build-queue', b'Module:\n\tBuildQueueTypes:\n\tBaseRingOuter: 20\n\0\1\2\3')
    save('AbilityFootprintCells', 'cross', bytes([5, 5, 2, 2]) + b'__x__\n__x__\nxxxxx\n__x__\n__x__')
    save('AbilityFootprintCells', 'odd', bytes([251, 60, 0, 9]) + b'x\r\nxx x\t\n\nxxxxxxxxxxxxxxxxxxxxx')


def key_file():
    try:
        key = subprocess.run(['openssl', 'genpkey', '-algorithm', 'RSA', '-pkeyopt', 'rsa_keygen_bits:1024'],
                             check=True, capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        print('make-text-seeds: no identity key seed:', error)
        return
    save('ProfileKeyFile', 'rsa-key.pem', key)
    save('ProfileKeyFile', 'bad-base64.pem', b'-----BEGIN PRIVATE KEY-----\nnot base64 at all!\n-----END PRIVATE KEY-----\n')


def programs():
    # Three bytes a command: name, target, subject and flags.
    for target in ('AttackCommands', 'AttackVariantCommands', 'LinkEngageCommands', 'ScanMoveAndEventSourceCommands'):
        save(target, 'every-command', every(range(6), range(9), range(0, 16, 5)))
        save(target, 'queued-on-one', every(range(6), range(9), [0x10]))
    # Five bytes a command: name, target kind, flags, value, ticks.
    save('CommandStreams', 'every-command', every(range(0, 40, 3), range(4), range(0, 8, 3), [1], [2]))
    save('CommandStreams', 'one-name-every-target', every(range(1, 3), range(4), range(8), [7, 200], [1]))
    save('PlacementTask', 'every-command', every(range(4), range(3), range(3), range(2), range(0, 40, 13)))
    save('ProductionCommands', 'every-operation', bytes([0x25]) + every(range(6), range(5), [0], [1, 40]))
    save('ProductionCommands', 'big-amounts', bytes([0xFF]) + every(range(6), range(5), [0xFF], [0xFF]))
    save('CommandIssuerRules', 'clients-and-commands', bytes(range(48)) + every(range(8), range(5), range(3)))
    save('ChargeCommands', 'every-step', every(range(12), range(4), range(3)))
    save('CellMapOps', 'every-operation', every(range(12), range(0, 64, 7), range(4)))
    save('CellMapOps', 'ramp', bytes(range(256)))
    save('ResourceAccountOps', 'every-operation', every(range(10), [0, 1, 100, 255], [0, 7]))
    save('CargoHoldOps', 'full-hold', bytes([8, 1, 2, 3, 0]) + every(range(4), range(4)))
    save('CargoHoldOps', 'tiny-hold', bytes([2, 3, 3, 1, 1]) + every(range(4), range(4)) * 2)
    save('GroundMoveCommands', 'walls-and-moves', bytes([0x5A, 0xA5, 3, 40, 77]) + every(range(4), range(3), range(2), range(0, 144, 11)))
    save('DirectionMode', 'every-event', every(range(8), range(4), range(0, 256, 51), range(0, 256, 85)))
    save('TemplateTileGrids', 'templates', bytes([1, 1, 3, 2, 20, 20, 5, 7]) + bytes((i * 37) % 256 for i in range(16 * 16 * 2)))
    save('ClientStreamCut', 'frames',
         bytes([3]) + b''.join(struct.pack('<ii', 4 + len(p), f) + p for f, p in
                               [(1, b''), (2, b'\xff\x01'), (3, b'order-bytes' * 3), (4, b'\x65' + bytes(12))]))
    save('ClientStreamCut', 'refused-header', bytes([1]) + struct.pack('<ii', 12, 7) + b'12345678' + struct.pack('<ii', -5, 1))
    save('SdlEventPump', 'events', every(range(12), range(0, 256, 64)) * 4)


def main():
    texts()
    key_file()
    programs()


if __name__ == '__main__':
    main()
