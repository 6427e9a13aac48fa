"""The frames of the secure transports, written apart from the library so as to check it.

`Encoder` and `Decoder` work on bytes, for any transport. `SecureSocket` puts them on a TCP socket,
and also speaks packets: a 4-byte little-endian length and a body.
"""

import os
import socket
import struct

DEFAULT_KEY = int(os.environ.get("ZEK_SCRAMBLER_KEY", "5A17C3E9"), 16)
MAX_PAYLOAD = 0xFFFF
WORD = 0xFFFFFFFF
PATIENCE = 120  # seconds; only a failing test waits this long


class ChecksumError(Exception):
    pass


class _Direction:
    def __init__(self, seed):
        self.seed = seed
        self.checksum = 0

    def _scramble(self, data, encoding):
        """Turns the whole words of a payload; gives them, their plain sum and the last key."""
        count = len(data) // 4
        key = (self.checksum or DEFAULT_KEY) * self.seed & WORD or DEFAULT_KEY
        turned, total = [], 0
        for word in struct.unpack_from(f"<{count}I", data):
            turned.append(word ^ key)
            plain = word if encoding else word ^ key
            total += plain
            key = plain * key & WORD or DEFAULT_KEY
        return struct.pack(f"<{count}I", *turned), total, key

    def _advance(self, words_total, tail):
        self.checksum = (self.checksum + words_total + int.from_bytes(tail, "little")) & WORD
        self.seed = (self.seed * self.seed + self.checksum) & WORD or DEFAULT_KEY


def _apply_key(data, key):
    return (int.from_bytes(data, "little") ^ key).to_bytes(len(data), "little")


class Encoder(_Direction):
    def __init__(self, seed=0x12345679):
        super().__init__(seed)
        self._opening = struct.pack("<I", seed)

    def encode(self, data):
        """The frames that carry `data`; the first ones come behind the seed."""
        starts = range(0, len(data), MAX_PAYLOAD)
        return b"".join(self._frame(data[start : start + MAX_PAYLOAD]) for start in starts)

    def _frame(self, payload):
        opening, self._opening = self._opening, b""
        words, total, key = self._scramble(payload, encoding=True)
        tail = payload[len(words) :]
        self._advance(total, tail)
        ending = _apply_key(tail + struct.pack("<I", self.checksum), key)
        return opening + struct.pack("<H", len(payload)) + words + ending


class Decoder(_Direction):
    def __init__(self):
        super().__init__(None)
        self._raw = bytearray()

    def feed(self, data):
        """Takes raw bytes, and gives the payloads of the frames that they complete."""
        self._raw += data
        if self.seed is None:
            if len(self._raw) < 4:
                return []
            self.seed = int.from_bytes(self._take(4), "little")
        payloads = []
        while len(self._raw) >= 6 + (length := int.from_bytes(self._raw[:2], "little")):
            frame = self._take(6 + length)
            if length:
                payloads.append(self._payload(frame[2:], length))
        return payloads

    def _take(self, size):
        taken = bytes(self._raw[:size])
        del self._raw[:size]
        return taken

    def _payload(self, body, length):
        words, total, key = self._scramble(body[:length], encoding=False)
        ending = _apply_key(body[len(words) :], key)
        self._advance(total, ending[:-4])
        if int.from_bytes(ending[-4:], "little") != self.checksum:
            raise ChecksumError()
        return words + ending[:-4]


class SecureSocket:
    """A connected TCP socket, `raw`, with the frames on it. One thread may read and one write."""

    def __init__(self, raw):
        raw.settimeout(PATIENCE)
        self.raw = raw
        self.encoder = Encoder()
        self._decoder = Decoder()
        self._plain = bytearray()

    @classmethod
    def connect(cls, port):
        # No bind before connecting: a bound port may not be shared even with a closed connection
        # that lingers, so a busy machine soon runs out of them; connect only needs a free pair.
        return cls(socket.create_connection(("127.0.0.1", int(port)), PATIENCE))

    def send(self, data):
        self.raw.sendall(self.encoder.encode(data))

    def receive(self, size):
        """Waits for exactly `size` bytes; raises EOFError when the peer closes first."""
        while len(self._plain) < size:
            data = self.raw.recv(1 << 16)
            if not data:
                raise EOFError()
            self._plain += b"".join(self._decoder.feed(data))
        taken = bytes(self._plain[:size])
        del self._plain[:size]
        return taken

    def send_packet(self, body):
        self.send(struct.pack("<i", len(body)) + body)

    def receive_packet(self):
        return self.receive(int.from_bytes(self.receive(4), "little"))

    def close(self):
        self.raw.close()


def listen():
    """A listening socket on loopback, whose port is printed as the first line."""
    listener = socket.create_server(("127.0.0.1", 0))
    listener.settimeout(PATIENCE)
    print(listener.getsockname()[1], flush=True)
    return listener
