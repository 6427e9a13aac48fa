"""Prints how many metres from home plate a ball lands that was hit on the sweet spot.

Arguments: the pitch's speed, the swing's power, the point of contact (x y z), and the way in
which the ball leaves (x y). Lengths are centimetres.
"""
import math
import sys

GRAVITY = 600
GRIP_HEIGHT = -245
LANDING_HEIGHT = -296.75
HOME = (-446.16, 3693.5)

pitch_speed, power, x, y, z, way_x, way_y = map(float, sys.argv[1:])
forward = 0.7 * pitch_speed + 20 * power
upward = min(2100, max(z - GRIP_HEIGHT, 2) * 1600 / 3 + 500)
seconds = (upward + math.sqrt(upward**2 + 2 * GRAVITY * (z - LANDING_HEIGHT))) / GRAVITY
reach = forward * seconds / math.hypot(way_x, way_y)
print(math.dist((x + way_x * reach, y + way_y * reach), HOME) / 100)
