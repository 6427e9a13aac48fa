"""Messages as they travel in packets."""

import struct


def class_id(name):
    """The four bytes that open a message of this class."""
    return struct.pack("<I", sum(byte << i % 6 * 5 for i, byte in enumerate(name)) % 2**32)
