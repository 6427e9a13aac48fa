"""Relays UDP datagrams between one client and a port on loopback, and spoils the way.

Arguments: the port, a seed, and the share of datagrams lost in percent. Besides the losses, a few
datagrams swap places with the next one, and a few data packages come again about 96 data packages
later in their direction, when their numbers are back in the receiver's window. Prints its own port, and ends after five minutes if nobody ends it first.
"""

import random
import select
import socket
import sys
import time

port, seed, loss = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]) / 100
chance = random.Random(seed)
target = ("127.0.0.1", port)
sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 22)
sock.bind(("127.0.0.1", 0))
print(sock.getsockname()[1], flush=True)

client = None
held = {}
late = []
counts = {}
deadline = time.monotonic() + 300
while time.monotonic() < deadline:
    if not select.select([sock], [], [], 1)[0]:
        continue
    data, source = sock.recvfrom(4096)
    if source != target:
        client = source
    destination = client if source == target else target
    if destination is None:
        continue
    is_data = len(data) > 48 and data[1] >> 3 == 3
    if is_data:
        count = counts[destination] = counts.get(destination, 0) + 1
        for due in [entry for entry in late if entry[2] == destination and entry[0] <= count]:
            late.remove(due)
            sock.sendto(due[1], due[2])
        if chance.random() < 0.02:
            late.append((count + chance.randint(96, 124), data, destination))
    if chance.random() < loss:
        continue
    if destination in held:
        sock.sendto(data, destination)
        sock.sendto(held.pop(destination), destination)
    elif chance.random() < 0.03:
        held[destination] = data
    else:
        sock.sendto(data, destination)
