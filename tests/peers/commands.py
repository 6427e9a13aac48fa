"""Command packages without addresses, written apart from the library so as to check it."""

import struct

HELLO, HELLO_REPLY = 0x120F, 0x120E
ECHO, ECHO_REPLY = 0x120D, 0x120C
HEARTBEAT, HEARTBEAT_REPLY = 0x181B, 0x181C


def package(command_id, payload):
    return struct.pack("<HI", command_id, len(payload) << 2) + payload


def packet(body):
    return struct.pack("<i", len(body)) + body


def text(value):
    """A text of fewer than 64 units."""
    units = value.encode("utf-16-le")
    return bytes([len(units) // 2]) + units


def head(client_index=0, client=bytes(16), account=""):
    return struct.pack(">HH", 2, client_index) + client + text(account)


def echo(command_id, number):
    return package(command_id, head() + struct.pack(">I", number))
