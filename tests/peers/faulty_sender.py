"""Sends a TCP network module one good message and then a fault, and waits to be hung up on."""

import socket
import struct
import sys

from messages import class_id
from scrambler import SecureSocket

port, fault = sys.argv[1:]
GOOD = class_id(b"NetShutdown")

link = SecureSocket.connect(port)
link.send_packet(GOOD)
if fault == "undecodable":
    nested = class_id(b"NetSend") + bytes(16) + b"O"
    for body in (b"\1\2\3\4", b"\1", b"", class_id(b"NetStart"), nested * 50_000 + GOOD, GOOD):
        link.send_packet(body)
    link.raw.shutdown(socket.SHUT_WR)
elif fault == "negative-length":
    link.send(struct.pack("<i", -1))
elif fault == "bad-checksum":
    frame = bytearray(link.encoder.encode(struct.pack("<i", 4) + GOOD))
    frame[-1] ^= 1
    link.raw.sendall(frame)
elif fault == "half-a-packet":
    link.send(struct.pack("<i", 8) + GOOD)
    link.raw.shutdown(socket.SHUT_WR)
elif fault == "half-a-frame":
    link.raw.sendall(link.encoder.encode(struct.pack("<i", 4) + GOOD)[:3])
    link.raw.shutdown(socket.SHUT_WR)
assert link.raw.recv(1) == b""
