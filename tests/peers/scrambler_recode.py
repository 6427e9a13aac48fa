"""Decodes the frames in one file, prints their sizes, and encodes them anew into another."""

import sys
from pathlib import Path

import scrambler

payloads = scrambler.Decoder().feed(Path(sys.argv[1]).read_bytes())
print(*map(len, payloads))
encoder = scrambler.Encoder(seed=0xC0FFEE01)
Path(sys.argv[2]).write_bytes(b"".join(map(encoder.encode, payloads)))
