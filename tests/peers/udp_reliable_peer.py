"""Connects to a UDP server on loopback and speaks the reliable layer with its connection.

Argument: the server's port. The server's side sends 50,000 bytes of (i % 251); this side checks
the packages, sends 3000 bytes of (i % 13) back, and then tries the keep-alive and probe packages
of the description against the server.
"""

import os
import socket
import struct
import sys

from udp_package import package, parse, session

CONNECT, ANSWER, DATA, RESET = 1, 2, 3, 6
MY_ID = 17

server = ("127.0.0.1", int(sys.argv[1]))
sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sock.bind(("127.0.0.1", 0))
sock.settimeout(20)
me = os.urandom(16)


def receive(kind):
    """The next package of that type, passing over keep-alives and the like."""
    while True:
        got, rest = parse(sock.recv(2048))
        if got == kind:
            return rest


def reliable(control, number, ack, data=b"", reply=False, lost=()):
    word = len(data) << 5 | (0x10 if reply else 0)
    lost = bytes(lost) + b"\xff" * (32 - len(lost))
    return bytes([number << 1 | control, ack]) + struct.pack("<H", word) + lost + data


sock.sendto(session(CONNECT, MY_ID, 0xFFFF, me + bytes(16)), server)
answer = receive(ANSWER)
assert len(answer) == 40, "answer size"
their_id, to_me = struct.unpack_from("<HH", answer)
assert to_me == MY_ID and answer[24:40] == me, "answer ids"
print("connected", flush=True)

received = {}
while len(received) < 39:
    data = receive(DATA)
    sender, to_me = struct.unpack_from("<HH", data)
    assert (sender, to_me) == (their_id, MY_ID), "data ids"
    piece = data[8:]
    flags, ack, word = piece[0], piece[1], struct.unpack_from("<H", piece, 2)[0]
    if flags & 1:
        continue
    number, size, reply = flags >> 1, word >> 5, bool(word & 0x10)
    assert len(piece) == 36 + size and piece[4:36] == b"\xff" * 32 and ack == 0, "data head"
    assert number == len(received), "order"
    assert reply == (number == 31), "reply flag on %d" % number
    assert size == (1298 if number < 38 else 50000 - 38 * 1298), "size of %d" % number
    received[number] = piece[36:]
    if number == 31:
        # Only an acknowledgement frees room for more.
        sock.sendto(session(DATA, MY_ID, their_id, reliable(1, 0, 32)), server)

whole = b"".join(received[n] for n in range(39))
assert whole == bytes(i % 251 for i in range(50000)), "content"
print("received", len(whole), flush=True)

back = bytes(i % 13 for i in range(3000))
for number, start in enumerate(range(0, 3000, 1298)):
    chunk = back[start:start + 1298]
    sock.sendto(session(DATA, MY_ID, their_id, reliable(0, number, 39, chunk)), server)

# A package that carries less than it says is dropped; one that says too much ends the connection.
short = reliable(0, 3, 39, bytes(100))[:36 + 50]
sock.sendto(session(DATA, MY_ID, their_id, short), server)
oversized = bytearray(reliable(0, 4, 39))
struct.pack_into("<H", oversized, 2, 1299 << 5)
sock.sendto(session(DATA, MY_ID, their_id, bytes(oversized)), server)

# The keep-alive of the description, from id 5 to an id that nobody has: the server must take its
# checksum and answer with a reset. A probe draws nothing.
sock.sendto(bytes.fromhex("0828E7D5 05000700 03020100"), server)
reset = receive(RESET)
assert struct.unpack_from("<HH", reset) == (7, 5) and reset[8:24] == answer[8:24], "reset"
sock.sendto(bytes.fromhex("0040FFBF"), server)
print("ok", flush=True)
