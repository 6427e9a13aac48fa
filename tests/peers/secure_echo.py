"""Serves one secure TCP connection: takes a given number of bytes, and only then echoes them."""

import sys

import scrambler

peer = scrambler.SecureSocket(scrambler.listen().accept()[0])
peer.send(peer.receive(int(sys.argv[1])))
peer.close()
