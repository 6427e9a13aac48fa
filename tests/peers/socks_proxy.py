"""Becomes microsocks on a free loopback port, which it prints. Arguments: [USER PASSWORD]."""

import os
import socket
import sys
import time

# Bound but not listening, this keeps the port from others and lets microsocks have it.
reservation = socket.socket()
reservation.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
reservation.bind(("127.0.0.1", 0))
address = reservation.getsockname()

proxy = os.getpid()
if os.fork():
    account = ["-u", sys.argv[1], "-P", sys.argv[2]] if sys.argv[1:] else []
    os.execvp("microsocks", ["microsocks", "-i", address[0], "-p", str(address[1]), *account])

while os.getppid() == proxy:
    with socket.socket() as client:
        if client.connect_ex(address) == 0:
            print(address[1])
            break
    time.sleep(0.01)
