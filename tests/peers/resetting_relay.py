"""Relays one TCP connection at a time to a port, and resets both sides of the first few of them.

Arguments: the port, the number of resets, and about how many bytes pass before each.
"""

import random
import select
import socket
import struct
import sys

from scrambler import listen

port, resets, spacing = map(int, sys.argv[1:])
chance = random.Random(7)


def relay(near, far, budget):
    """Gives True when the budget ran out, and False when a side closed."""
    other = {near: far, far: near}
    while budget > 0:
        for source in select.select(other, [], [])[0]:
            data = source.recv(1 << 16)
            if not data:
                return False
            other[source].sendall(data)
            budget -= len(data)
    return True


listener = listen()
for cut in [chance.randint(spacing // 2, spacing) for _ in range(resets)] + [float("inf")]:
    with listener.accept()[0] as near, socket.create_connection(("127.0.0.1", port)) as far:
        for side in (near, far):
            side.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        if relay(near, far, cut):
            for side in (near, far):
                side.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
