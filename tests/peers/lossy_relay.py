"""Relays UDP datagrams between one client and a port on loopback, and spoils the way.

Arguments: the port, a seed, and any of these, as name=value (shares in percent, times in ms):

  loss=P          a datagram is lost
  swap=P          a datagram swaps places with the next one of its direction
  late=P          a data package comes again 96 to 124 data packages later in its direction, when
                  its number is back in the receiver's window but its epoch is not
  early=1         the first data package comes again right behind the 2048th, where the one
                  with its number and epoch of the next round is due
  hold=P          a datagram is held back for holdms=LOW-HIGH (default 1-30) and then sent
  replay=P        a datagram also comes again replayn=LOW-HIGH (default 1-1900) datagrams later in
                  its direction: too soon for a data package to meet its namesake of 2048 later
  copy=P          a datagram also comes again after copyms=LOW-HIGH (default 50-1500)
  twin=N          the data package numbered N in the first round comes again once, in place of
                  the package that has its number and epoch 2048 packages later, as a copy that
                  late would; the receiver cannot tell the two apart

For late and early, data packages are counted as the sender first wrote them: a resend, of which
a busy machine makes dozens, would otherwise bring the copy in before its number is back in the
receiver's window, and the receiver would drop it unseen.

Prints its own port, and ends after five minutes if nobody ends it first.
"""

import heapq
import random
import select
import socket
import sys
import time

port, seed = int(sys.argv[1]), int(sys.argv[2])
settings = dict(argument.split("=") for argument in sys.argv[3:])


def share(name):
    return float(settings.get(name, 0)) / 100


def span(name, default):
    low, high = settings.get(name, default).split("-")
    return float(low) / 1000, float(high) / 1000


loss, swap, late, hold, replay, copy = map(share, ("loss", "swap", "late", "hold", "replay", "copy"))
hold_span, copy_span = span("holdms", "1-30"), span("copyms", "50-1500")
replay_low, replay_high = map(int, settings.get("replayn", "1-1900").split("-"))
twin = int(settings.get("twin", -1))
early = settings.get("early") == "1"

chance = random.Random(seed)
target = ("127.0.0.1", port)
sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 22)
sock.bind(("127.0.0.1", 0))
print(sock.getsockname()[1], flush=True)

DATA = 3
# In a data package, the reliable layer's piece starts after 12 bytes: a byte with the number and
# the control flag, a byte with the acknowledgement, then a word with the epoch in its low bits.
PIECE = 12


def data_key(data):
    """The number and epoch of a reliable data package, or None for any other datagram."""
    if len(data) <= PIECE + 36 or data[1] >> 3 != DATA or data[PIECE] & 1:
        return None
    return data[PIECE] >> 1, data[PIECE + 2] & 0x0F


def is_new(key, data, destination):
    """Whether a data package is not a resend of one that went that way before: a resend carries
    the same number, epoch and bytes, though perhaps another acknowledgement."""
    mark = hash((key, data[PIECE + 36 :]))
    marks = seen.setdefault(destination, set())
    if mark in marks:
        return False
    marks.add(mark)
    return True


client = None
held = {}
seen = {}
late_copies = []
replays = []
counts = {}
datagrams = {}
due = []
order = 0
twins = {}
firsts = {}
deadline = time.monotonic() + 300


def send_later(delay, data, destination):
    global order
    order += 1
    heapq.heappush(due, (time.monotonic() + delay, order, data, destination))


def forward(data, destination):
    if chance.random() < loss:
        return
    if chance.random() < hold:
        return send_later(chance.uniform(*hold_span), data, destination)
    if destination in held:
        sock.sendto(data, destination)
        sock.sendto(held.pop(destination), destination)
    elif chance.random() < swap:
        held[destination] = data
    else:
        sock.sendto(data, destination)


while time.monotonic() < deadline:
    while due and due[0][0] <= time.monotonic():
        _, _, data, destination = heapq.heappop(due)
        sock.sendto(data, destination)
    wait = max(0, due[0][0] - time.monotonic()) if due else 1
    if not select.select([sock], [], [], wait)[0]:
        continue
    data, source = sock.recvfrom(4096)
    if source != target:
        client = source
    destination = client if source == target else target
    if destination is None:
        continue
    number = datagrams[destination] = datagrams.get(destination, 0) + 1
    for entry in [entry for entry in replays if entry[2] == destination and entry[0] <= number]:
        replays.remove(entry)
        sock.sendto(entry[1], entry[2])
    if chance.random() < replay:
        replays.append((number + chance.randint(replay_low, replay_high), data, destination))
    key = data_key(data)
    if key is not None and (late or early) and is_new(key, data, destination):
        count = counts[destination] = counts.get(destination, 0) + 1
        for entry in [entry for entry in late_copies if entry[2] == destination and entry[0] <= count]:
            late_copies.remove(entry)
            sock.sendto(entry[1], entry[2])
        if chance.random() < late:
            late_copies.append((count + chance.randint(96, 124), data, destination))
        if early and count == 1:
            firsts[destination] = data
        if early and count == 2048:
            forward(data, destination)
            sock.sendto(firsts.pop(destination), destination)
            continue
    if key == (twin, 0):
        first = twins.setdefault(destination, data)
        # The same number and epoch with other bytes: 2048 packages have gone by.
        if first is not None and first[PIECE + 36 :] != data[PIECE + 36 :]:
            twins[destination] = None
            sock.sendto(first, destination)
            continue
    if chance.random() < copy:
        send_later(chance.uniform(*copy_span), data, destination)
    forward(data, destination)
