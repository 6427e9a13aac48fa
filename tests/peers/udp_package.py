"""Packages of the UDP server, written out by hand: a header word with the type in
its top five bits and the length after the first four bytes, an Internet checksum, and for
connection packages both ids and the sender's tick. All little-endian."""

import struct


def checksum(data):
    if len(data) % 2:
        data += b"\0"
    total = sum(struct.unpack("<%dH" % (len(data) // 2), data))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return ~total & 0xFFFF


def package(kind, body):
    head = struct.pack("<HH", kind << 11 | len(body), 0)
    return head[:2] + struct.pack("<H", checksum(head + body)) + body


def session(kind, sender, receiver, rest=b"", tick=0):
    return package(kind, struct.pack("<HHI", sender, receiver, tick) + rest)


def parse(data):
    """The type, and the bytes after the head; fails on a bad size or checksum."""
    header, _ = struct.unpack_from("<HH", data)
    assert (header & 0x7FF) + 4 == len(data), "bad size"
    assert checksum(data) == 0, "bad checksum"
    return header >> 11, data[4:]
