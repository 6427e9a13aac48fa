"""Relays one TCP connection at a time to a port, and cuts the first few of them on both sides.

Arguments: the port, the number of cuts, and when each comes: about that many bytes after the
connection began, or, written as "20ms", that many milliseconds after the far side first spoke on
it. With a fourth argument "polite" a cut is an orderly close (FIN) in both directions, else a
reset.
"""

import random
import select
import socket
import struct
import sys
import threading
import time

from scrambler import listen

port, cuts, spacing = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
polite = sys.argv[4:] == ["polite"]
by_time = spacing.endswith("ms")
chance = random.Random(7)


def relay(near, far, budget):
    """Gives True when the budget ran out, and False when a side closed. Time is counted from the
    first bytes of the far side, so that a slow handshake does not use it up."""
    other = {near: far, far: near}
    timed = by_time and budget != float("inf")
    deadline = None
    while by_time or budget > 0:
        wait = deadline - time.monotonic() if deadline else None
        if deadline and wait <= 0:
            return True
        for source in select.select(other, [], [], wait)[0]:
            data = source.recv(1 << 16)
            if not data:
                return False
            other[source].sendall(data)
            if timed and source is far and deadline is None:
                deadline = time.monotonic() + budget / 1000
            if not by_time:
                budget -= len(data)
    return True


def hang_up(sides):
    """Closes in order: each side reads the end of the stream before anything else, and what it
    still sends is read and dropped, so that no unread byte turns the close into a reset."""
    for side in sides:
        side.shutdown(socket.SHUT_WR)
    until = time.monotonic() + 5
    open_sides = list(sides)
    while open_sides and time.monotonic() < until:
        for side in select.select(open_sides, [], [], 0.1)[0]:
            try:
                if side.recv(1 << 16):
                    continue
            except OSError:
                pass
            open_sides.remove(side)
    for side in sides:
        side.close()


if by_time:
    times = [float(spacing[:-2])] * cuts
else:
    times = [chance.randint(int(spacing) // 2, int(spacing)) for _ in range(cuts)]
listener = listen()
for cut in times + [float("inf")]:
    near = listener.accept()[0]
    far = socket.create_connection(("127.0.0.1", port))
    for side in (near, far):
        side.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    ran_out = relay(near, far, cut)
    if ran_out and polite:
        threading.Thread(target=hang_up, args=((near, far),), daemon=True).start()
        continue
    if ran_out:
        for side in (near, far):
            side.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    near.close()
    far.close()
