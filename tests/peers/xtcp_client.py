"""Opens, restores and ends a session with an Xtcp network module, and tries what it must refuse."""

import struct
import sys

from messages import class_id
from scrambler import SecureSocket

HELLO, IM_HERE, DATA, BYE, ABORT = (
    struct.pack("<I", number)
    for number in (0xCEBB64C4, 0xDEFDEFC0, 0xC679A76C, 0xF6599B3D, 0xC84B7987)
)
MY_ID = bytes(range(1, 17))
MESSAGE = struct.pack("<i", 4) + class_id(b"NetShutdown")


def open_with(first):
    link = SecureSocket.connect(sys.argv[1])
    link.send_packet(first)
    return link


def rest_of(link):
    packets = []
    try:
        while True:
            packets.append(link.receive_packet())
    except EOFError:
        return packets


def data(sequence, payload):
    return DATA + bytes([0, sequence, len(payload) * 2]) + payload


first = open_with(HELLO + MY_ID)
answer = first.receive_packet()
assert answer[:4] == HELLO and len(answer) == 20 and any(answer[4:])

for refused in (HELLO + MY_ID, HELLO + bytes(16), IM_HERE + bytes(17), BYE):
    assert rest_of(open_with(refused)) == []
assert rest_of(open_with(IM_HERE + b"\x55" * 16 + b"\0")) == [ABORT]

second = open_with(IM_HERE + MY_ID + b"\0")
assert second.receive_packet() == IM_HERE + answer[4:] + b"\0"
assert second.receive_packet() == data(0, b"")
assert rest_of(first) == []

# One message in two pieces, among a duplicate and a piece that is out of turn, all in one frame.
pieces = [data(0, MESSAGE[:5]), data(0, MESSAGE), data(2, MESSAGE), data(1, MESSAGE[5:]), BYE]
second.send(b"".join(struct.pack("<i", len(piece)) + piece for piece in pieces))
assert rest_of(second) == [BYE]
