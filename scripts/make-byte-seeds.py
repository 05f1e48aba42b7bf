#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets whose inputs are plain byte layouts:
raw deflate blocks (made with zlib, with and without a history), and user
texts for the font layout (lines, line feeds at the ends, text that is no
UTF-8, long words), the rules of a map and the files they name, the packets
a host relays to its replay recorder, the names a folder package is asked
for, map scripts that use the engine's objects, and what the local network
tells the LAN discovery service, and the answers of a NAT-PMP router and of
a UPnP gateway. It overwrites the seeds it names; run it from anywhere.
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus')


def save(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def raw_deflate(data, level=6, history=b''):
    compressor = zlib.compressobj(level, zlib.DEFLATED, -15, zdict=history) if history else \
        zlib.compressobj(level, zlib.DEFLATED, -15)
    return compressor.compress(data) + compressor.flush()


def block(history, data):
    return struct.pack('>H', len(history)) + history + struct.pack('>H', len(data)) + data


def main():
    text = b'The quick brown fox jumps over the lazy dog. ' * 20
    history = b'units structures terrain ' * 40
    # [piece size][history length][history][data length][data] per block.
    save('RawInflate', 'stored-and-fixed',
         bytes([3]) + block(b'', raw_deflate(text, 0)) + block(b'', raw_deflate(b'abcabcabc', 1)))
    save('RawInflate', 'dynamic-with-history',
         bytes([17]) + block(history, raw_deflate(history[:300] + text, 9, history)))
    save('RawInflate', 'cut-short', bytes([63]) + block(b'', raw_deflate(text, 6)[:40]))
    save('RawInflate', 'blocks-in-turn',
         bytes([0]) + b''.join(block(b'', raw_deflate(bytes([i]) * (50 + i), i % 10)) for i in range(6)))

    # [size][scale, radius][shadow][angle][advance of a][advance of U+FFFD], then the text.
    def layout(size, scale, radius, shadow, angle, a, replacement, text):
        return bytes([size, scale | radius << 3, shadow & 0xFF, angle & 0xFF, a, replacement]) + text

    save('FontLayout', 'chat-lines', layout(12, 0, 1, 2, 0, 40, 24, 'Ann: gg\nBo: a rematch?\n'.encode()))
    save('FontLayout', 'scaled-outline', layout(30, 3, 3, -2, 12, 200, 3, 'Héllo wörld — 中文 ✓'.encode()))
    save('FontLayout', 'not-utf8', layout(9, 6, 2, 5, -20, 1, 255, b'\xff\xfe bad \xc3\x28 \xed\xa0\x80 end'))
    save('FontLayout', 'long-word', layout(64, 7, 0, 0, 100, 255, 0, b'a' * 300 + b'\n\n' + b'\t \r'))

    # Content rules, a.yaml, b.yaml, the files the map names, the map's rules.
    def rules(*parts):
        return b'\0'.join(part.encode() for part in parts)

    save('MapRuleMerge', 'files-and-inline',
         rules('World:\n\tSize: 1\nTank:\n\tHP: 5\n', 'Tank:\n\tHP: 7\nplayer:\n\tCash: 10\n',
               '-Tank:\n', 'a.yaml', 'Rules:\n\tJeep:\n\t\tHP: 2\n'))
    save('MapRuleMerge', 'inherits-and-removes',
         rules('^Vehicle:\n\tSpeed: 3\nTank:\n\tExtends: ^Vehicle\n\tHP: 5\n',
               'Tank:\n\t-Speed:\n', 'Jeep:\n\tExtends: ^Vehicle\n', 'a.yaml, b.yaml', 'Rules:\n\tWORLD:\n'))
    save('MapRuleMerge', 'missing-file', rules('Tank:\n', '', '', 'a.yaml, gone.yaml', ''))

    # [choice: 1 a handshake answer first, 2 a start packet after the first
    # packet, 4 four-byte frames] then [client][frame][length][bytes] each.
    def packets(choice, *items):
        out = bytes([choice])
        for client, frame, payload in items:
            out += bytes([client]) + (struct.pack('>i', frame) if choice & 4 else bytes([frame]))
            out += bytes([len(payload)]) + payload
        return out

    save('ReplayRecording', 'lobby-then-start', packets(3, (0, 0, b'lobby'), (1, 1, b'\x01\x02'), (2, 2, b'')))
    save('ReplayRecording', 'never-starts', packets(1, (0, 0, b'chat'), (1, 0, b'\x00' * 8)))
    save('ReplayRecording', 'wide-frames', packets(6, (3, 7, b'order'), (0, -1, b'x' * 40), (1, 2 ** 31 - 1, b'y')))

    # Two manifests, then operations: r read, c contains, w write, d delete, o open.
    def folder(first, second, *operations):
        return first.encode() + b'\0' + second.encode() + b'\0' + '\n'.join(operations).encode()

    manifest = 'Metadata:\n\tTitle: Fuzz\n\tVersion: 1\nPackages: Default\nContextObject: Rules\n'
    save('FolderPackages', 'inside-and-out',
         folder(manifest, 'Packages: Default\nContextObject: Rules\nFileList04:\n\trules/a.yaml\n', 'rfile.txt', 'csub/deep.txt', 'r../root-beside/kept.txt',
                'wnew/one.txt', 'w../kept.txt', 'wlink/x', 'dlink', 'osub', 'dsub'))
    save('FolderPackages', 'climbing-names',
         folder('broken: [', manifest, 'r./sub/../file.txt', 'w./a/../../root-beside/kept.txt', 'd..', 'd.',
                'w', 'rlink/kept.txt', 'c/etc/hostname'))

    save('ScriptBindings', 'members',
         b'local e = self\nlocal n = tostring(player) .. tostring(e)\n'
         b'local ok, err = pcall(function() return e.NoSuchMember end)\n'
         b'function Tick() return player == player, e ~= player end\nreturn n, ok, err\n')
    save('ScriptBindings', 'calls-with-odd-arguments',
         b'for k, v in pairs({player, self}) do pcall(function() return v(1, nil, {}, "x") end) end\n'
         b'local cell = CPos and CPos.New and CPos.New(1, 2)\nreturn cell, #tostring(self)\n')

    def text(value):
        value = value.encode()
        return bytes([len(value)]) + value

    # [op] then its fields: 0 a service changes ([which][name][type?][domain?][txt count] txt...),
    # 1 the browser's state, 2 the listener's, 3 an advertised endpoint, 4 advertise,
    # 5 resolve a key, 6 suspend or resume, 7 time passes, 8 stop or start browsing.
    # [count] bit 7: a game's own record of the text that follows, then the entries.
    def service(name, entries, game=None):
        out = text(name) + bytes([1, 1, len(entries) | (0x80 if game is not None else 0)])
        if game is not None:
            out += text(game)
        for key, value in entries:
            out += text(key) + (bytes([1]) + text(value) if value is not None else bytes([0]))
        return out

    game = [('extra', 'Name=Skirmish'), ('flag', None)]
    save('LanDiscoveryInputs', 'game-comes-and-goes',
         bytes([1, 1]) + text('') + bytes([0, 2]) + service('Veltor-abc', game, 'Game:\n\tName: Skirmish\n') +
         bytes([0, 2]) + service('Veltor-def', game) + bytes([7, 100]) +
         bytes([0, 1]) + service('Veltor-def', game, 'x') + bytes([5]) + text('Veltor-abc._veltor._tcp.local.'))
    save('LanDiscoveryInputs', 'advertise-and-fail',
         bytes([4, 2, 1]) + text('Host game') + bytes([2]) + text('Ann, Bo') + bytes([0]) +
         bytes([2, 2]) + text('') + b'\x00\x00\x0f\xa0' + bytes([3]) + text('127.0.0.1:4000') + bytes([1]) +
         bytes([2, 3]) + text('refused') + b'\x00\x00\x00\x00' + bytes([7, 255, 6, 1, 6, 0, 8, 1, 8, 0]))

    # [length][answer] per request: the public address, then the mappings.
    def answers(*items):
        return b''.join(bytes([len(item)]) + item for item in items)

    public = bytes([0, 128, 0, 0]) + struct.pack('>I', 77) + bytes([203, 0, 113, 7])

    def mapping(result, private, public_port, lifetime):
        return bytes([0, 130]) + struct.pack('>HIHHI', result, 78, private, public_port, lifetime)

    save('PortMappingAnswers', 'forwards-and-removes',
         answers(public, mapping(0, 4000, 4000, 3600), mapping(0, 4000, 0, 0)))
    save('PortMappingAnswers', 'refuses', answers(public, mapping(2, 4000, 4000, 0), mapping(3, 0, 0, 0)))
    save('PortMappingAnswers', 'odd-answers',
         answers(public[:11], bytes([0, 128, 0, 1]) + bytes(8), public, mapping(0, 1, 2, 3)[:15], bytes([1]) * 16))

    # [1: each answer a body the harness wraps, 0: whole responses], then the
    # answers at zero bytes: the description, then the answers to the
    # requests that follow (forward a port, stop forwarding it).
    service = 'urn:schemas-upnp-org:service:WANIPConnection:1'

    def description(control, base=''):
        return ('<?xml version="1.0"?><root xmlns="urn:schemas-upnp-org:device-1-0">' +
                (f'<URLBase>{base}</URLBase>' if base else '') +
                '<device><deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>'
                '<deviceList><device><deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><deviceList>'
                '<device><deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType><serviceList>'
                f'<service><serviceType>{service}</serviceType><controlURL>{control}</controlURL>'
                '<eventSubURL>/evt</eventSubURL><SCPDURL>/scpd.xml</SCPDURL></service></serviceList></device>'
                '</deviceList></device></deviceList></device></root>').encode()

    def soap(body):
        return ('<?xml version="1.0"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>' +
                body + '</s:Body></s:Envelope>').encode()

    added = soap(f'<u:AddPortMappingResponse xmlns:u="{service}"/>')
    deleted = soap(f'<u:DeletePortMappingResponse xmlns:u="{service}"/>')
    fault = soap('<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail>'
                 '<UPnPError xmlns="urn:schemas-upnp-org:control-1-0"><errorCode>718</errorCode>'
                 '<errorDescription>ConflictInMappingEntry</errorDescription></UPnPError></detail></s:Fault>')
    save('UpnpRouterAnswers', 'forwards-and-removes', b'\x01' + b'\0'.join([description('/ctl'), added, deleted]))
    save('UpnpRouterAnswers', 'refuses', b'\x01' + b'\0'.join([description('/ctl'), fault, fault]))

    def chunked(body, piece=100):
        out = b''
        for start in range(0, len(body), piece):
            part = body[start:start + piece]
            out += b'%x\r\n' % len(part) + part + b'\r\n'
        return out + b'0\r\n\r\n'

    save('UpnpRouterAnswers', 'chunked-and-elsewhere',
         b'\x00' + b'\0'.join([
             b'HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Type: text/xml\r\n\r\n' +
             chunked(description('http://127.0.0.1:5000/upnp/control', 'http://127.0.0.1:5000/')),
             b'HTTP/1.0 500 Internal Server Error\r\nContent-Length: 9\r\n\r\n' + fault[:9],
             b'HTTP/1.1 200 OK\r\n\r\n' + deleted]))
    # A control address on another host: inside the target's namespace
    # nothing but loopback is reachable.
    save('UpnpRouterAnswers', 'control-elsewhere', b'\x01' + description('http://192.0.2.1:80/ctl'))
    save('UpnpRouterAnswers', 'no-connection-service',
         b'\x01' + description('/ctl').replace(b'WANIPConnection', b'Layer3Forwarding'))


if __name__ == '__main__':
    main()
