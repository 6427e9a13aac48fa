"""Prints, in hexadecimal, a packet for each depth: a Box with that many messages nested in it."""

import struct
import sys

from messages import class_id

for depth in map(int, sys.argv[1:]):
    record = b""
    for level in range(depth):
        record += class_id(b"Box") + struct.pack("<Bi", 1, level) + b"\x02h\x50\x00" + b"O"
    record += class_id(b"Note") + struct.pack("<Bi", 2, depth)
    print((struct.pack("<i", len(record)) + record).hex())
