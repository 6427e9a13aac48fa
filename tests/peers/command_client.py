"""Plays a client of the command server on a given port: `command_client.py SCENARIO PORT`."""

import random
import signal
import struct
import sys

import commands
import scrambler

UNHANDLED = 0x3000


def expect(peer, body):
    received = peer.receive_packet()
    assert received == body, f"expected {body[:40].hex()}, got {received[:40].hex()}"


def expect_closed(peer):
    try:
        assert not peer.raw.recv(1)
    except ConnectionResetError:
        pass


def check_echo(peer, number):
    peer.send_packet(commands.echo(commands.ECHO, number))
    expect(peer, commands.echo(commands.ECHO_REPLY, number))


def flood(port):
    """Sends everything before reading anything, so that the server has a stalled reader."""
    peer = scrambler.SecureSocket.connect(port)
    large = commands.package(UNHANDLED, random.Random(1).randbytes(10 << 20))
    echoes = b"".join(commands.packet(commands.echo(commands.ECHO, n)) for n in range(10_000))
    peer.send(commands.packet(large) + echoes)
    expect(peer, large)
    for number in range(10_000):
        expect(peer, commands.echo(commands.ECHO_REPLY, number))


def trickle(port):
    """Cuts packets into frames of 5 bytes, and sends those 3 bytes at a time."""
    peer = scrambler.SecureSocket.connect(port)
    plain = b"".join(commands.packet(commands.echo(commands.ECHO, n)) for n in range(50))
    raw = b"".join(peer.encoder.encode(plain[at : at + 5]) for at in range(0, len(plain), 5))
    for at in range(0, len(raw), 3):
        peer.raw.sendall(raw[at : at + 3])
    for number in range(50):
        expect(peer, commands.echo(commands.ECHO_REPLY, number))


def cuts(port):
    """Ends each frame a byte further into a packet, and sends the next only once the packets before
    are answered: the server then holds part of a packet while whole ones follow it in the next
    frame, among them an empty one."""
    peer = scrambler.SecureSocket.connect(port)
    echo = commands.echo
    rest, answered = b"", 0
    for cut in range(36):
        whole = b"".join(commands.packet(echo(commands.ECHO, 4 * cut + n)) for n in range(3))
        split = commands.packet(echo(commands.ECHO, 4 * cut + 3))
        peer.raw.sendall(peer.encoder.encode(rest + struct.pack("<i", 0) + whole + split[:cut]))
        for number in range(answered, 4 * cut + 3):
            expect(peer, echo(commands.ECHO_REPLY, number))
        rest, answered = split[cut:], 4 * cut + 3
    peer.raw.sendall(peer.encoder.encode(rest))
    expect(peer, echo(commands.ECHO_REPLY, answered))


def damage(port):
    """A flipped checksum bit between two packets costs that client alone its connection."""
    sound, damaged = (scrambler.SecureSocket.connect(port) for _ in range(2))
    check_echo(damaged, 1)
    frame = bytearray(damaged.encoder.encode(commands.packet(commands.echo(commands.ECHO, 2))))
    frame[-1] ^= 1
    damaged.raw.sendall(frame)
    expect_closed(damaged)
    check_echo(sound, 3)


def hog(port):
    """Ten clients announce a packet of 0x7FFFFFF0 bytes and send 11 MiB of it; an honest client
    is answered all the while."""
    honest = scrambler.SecureSocket.connect(port)
    hogs = [scrambler.SecureSocket.connect(port) for _ in range(10)]
    # Each stream starts from the same seed, so one encoding serves them all.
    raw = scrambler.Encoder().encode(struct.pack("<I", 0x7FFFFFF0) + bytes(11 << 20))
    for peer in hogs:
        try:
            peer.raw.sendall(raw)
        except OSError:
            pass  # refused, as it should be
    check_echo(honest, 1)
    for peer in hogs:
        peer.raw.close()


def spill(port, hogs, limit):
    """Clients that each announce a packet at the limit, send all but its last 6 bytes and then the
    start of a larger frame that never ends stay connected, and an honest client is answered all the
    while. Prints the size of what each sent
    and waits for SIGUSR1; then the honest client's packet at the limit comes back whole. Prints
    "held", and ends on SIGTERM."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR1})
    limit = int(limit)
    honest = scrambler.SecureSocket.connect(port)
    encoder = scrambler.Encoder()
    # The frame is too large for the room that a connection keeps for small ones, so that it needs
    # a frame buffer of its own.
    packet = encoder.encode(struct.pack("<i", limit) + bytes(limit - 6))
    raw = packet + encoder.encode(bytes(256))[:-1]
    peers = []
    for number in range(int(hogs)):
        peers.append(scrambler.SecureSocket.connect(port))
        try:
            peers[-1].raw.sendall(raw)
        except OSError:
            pass  # closed for the bound, as one may be
        if number % 50 == 49:
            check_echo(honest, number)
    print(len(raw), flush=True)
    signal.sigwait({signal.SIGUSR1})
    largest = commands.package(UNHANDLED, random.Random(2).randbytes(limit - 6))
    honest.send_packet(largest)
    expect(honest, largest)
    print("held", flush=True)
    signal.pause()


def greet(port):
    """Each of the host's three answers carries the request's fields."""
    peer = scrambler.SecureSocket.connect(port)
    head = commands.head(7, bytes(range(16)), "Ünal")
    texts = b"".join(commands.text(value) for value in ("one", "four", "two", "three"))
    hello = head + b"\x09" + bytes(range(16, 32)) + texts + b"\x12\x34"
    for request, reply, payload in (
        (commands.HELLO, commands.HELLO_REPLY, hello),
        (commands.ECHO, commands.ECHO_REPLY, head + b"\xde\xad\xbe\xef"),
        (commands.HEARTBEAT, commands.HEARTBEAT_REPLY, head),
    ):
        peer.send_packet(commands.package(request, payload))
        expect(peer, commands.package(reply, payload))


globals()[sys.argv[1]](*sys.argv[2:])
