"""Connects to a UDP server on loopback and speaks the reliable layer with its connection.

Argument: the server's port. The server's side sends 50,000 bytes of (i % 251); this side checks
the packages, sends 3000 bytes of (i % 13) back, and then tries a keep-alive and a probe package,
written out byte by byte, against the server.

The server's sender drops a package that waited in its queue for more than 50 ms, which a busy
machine brings about now and then. So this side asks again for an answer that does not come, and
tells the server what it misses whenever the server asks, as the reliable layer's own receiver
does; a package that comes again may carry a reply flag that its first copy did not. The whole
exchange takes well under a second: after 20 s this side gives up and says what it waited for.
"""

import os
import socket
import struct
import sys
import time

from udp_package import parse, session

CONNECT, ANSWER, DATA, RESET = 1, 2, 3, 6
NAMES = {ANSWER: "answer", DATA: "data", RESET: "reset"}
MY_ID = 17
LIMIT = time.monotonic() + 20
AGAIN = 0.2

server = ("127.0.0.1", int(sys.argv[1]))
sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sock.bind(("127.0.0.1", 0))
me = os.urandom(16)


def receive(kind, wait=None):
    """The next package of that type, passing over keep-alives and the like; None when `wait`
    seconds pass without one. Fails when the whole exchange has taken too long."""
    until = min(LIMIT, time.monotonic() + wait) if wait else LIMIT
    while True:
        left = until - time.monotonic()
        if left <= 0:
            assert time.monotonic() < LIMIT, "no %s package in time" % NAMES[kind]
            return None
        sock.settimeout(left)
        try:
            got, rest = parse(sock.recv(2048))
        except socket.timeout:
            continue
        if got == kind:
            return rest


def ask(request, kind):
    """Sends the request until the server answers it with a package of that type."""
    while True:
        sock.sendto(request, server)
        answer = receive(kind, AGAIN)
        if answer is not None:
            return answer


def reliable(control, number, ack, data=b"", reply=False, lost=()):
    word = len(data) << 5 | (0x10 if reply else 0)
    lost = bytes(lost) + b"\xff" * (32 - len(lost))
    return bytes([number << 1 | control, ack]) + struct.pack("<H", word) + lost + data


answer = ask(session(CONNECT, MY_ID, 0xFFFF, me + bytes(16)), ANSWER)
assert len(answer) == 40, "answer size"
their_id, to_me = struct.unpack_from("<HH", answer)
assert to_me == MY_ID and answer[24:40] == me, "answer ids"
print("connected", flush=True)

received = {}
acks = [0]  # what this side has acknowledged, the last one latest
asked = set()  # the numbers this side reported missing
clean = True  # every package came once, in order, and nothing was asked for again


def report(end):
    """A control package with the next number expected and the numbers before `end` missing."""
    global clean
    ack = next(n for n in range(40) if n not in received)
    lost = [n for n in range(ack, end) if n not in received]
    asked.update(lost)
    clean = clean and not lost
    acks.append(ack)
    sock.sendto(session(DATA, MY_ID, their_id, reliable(1, 0, ack, lost=lost)), server)


while len(received) < 39:
    data = receive(DATA)
    sender, to_me = struct.unpack_from("<HH", data)
    assert (sender, to_me) == (their_id, MY_ID), "data ids"
    piece = data[8:]
    flags, ack, word = piece[0], piece[1], struct.unpack_from("<H", piece, 2)[0]
    number, size, reply = flags >> 1, word >> 5, bool(word & 0x10)
    assert len(piece) == 36 + size and piece[4:36] == b"\xff" * 32 and ack == 0, "head"
    if flags & 1:
        # Unacknowledged for 500 ms, the server asks what is missing below its next number.
        assert size == 0, "control size"
        if reply:
            report(number)
        continue
    assert number < acks[-1] + 32, "only an acknowledgement frees room for more"
    assert size == (1298 if number < 38 else 50000 - 38 * 1298), "size of %d" % number
    if number in received:
        assert number in asked and received[number] == piece[36:], "second copy of %d" % number
        continue
    assert number > max(received, default=-1) or number in asked, "order"
    clean = clean and number == len(received)
    # The server flags the package that fills its window of 32, to have this side report; a copy
    # sent again carries the flag whenever the window is full at that moment.
    if clean:
        assert reply == (number == 31), "reply flag on %d" % number
    elif reply and number not in asked:
        assert number - 31 in acks, "reply flag on %d" % number
    received[number] = piece[36:]
    if reply:
        report(number + 1)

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

# A keep-alive written out byte by byte, from id 5 to an id that nobody has: the server must take
# its checksum and answer with a reset. A probe draws nothing.
reset = ask(bytes.fromhex("0828E7D5 05000700 03020100"), RESET)
assert struct.unpack_from("<HH", reset) == (7, 5) and reset[8:24] == answer[8:24], "reset"
sock.sendto(bytes.fromhex("0040FFBF"), server)
print("ok", flush=True)
