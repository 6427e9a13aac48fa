"""Phones that answer the search. Each argument is "ADDRESS=TEXT", in the order of the answers."""

import socket
import sys

listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
listener.bind(("", 9999))
print("listening")

request, searcher = listener.recvfrom(100)
for answer in sys.argv[1:]:
    address, text = answer.split("=")
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as phone:
        phone.bind((address, 0))
        phone.sendto(text.encode("gbk") or b"\0", searcher)
print(request.decode())
