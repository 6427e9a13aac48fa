"""A SOCKS5 proxy that joins its reply, with a domain name in it, to the server's first command."""

import commands
import scrambler

peer = scrambler.SecureSocket(scrambler.listen().accept()[0])
stream = peer.raw.makefile("rb")
assert stream.read(3) == b"\x05\x01\x00"
peer.raw.sendall(b"\x05\x00")
assert stream.read(10) == bytes([5, 1, 0, 1, 10, 0, 0, 7, 0x0D, 0xAC])
first = peer.encoder.encode(commands.packet(commands.echo(commands.ECHO_REPLY, 77)))
peer.raw.sendall(b"\x05\x00\x00\x03\x05proxy\x00\x50" + first)
stream.read()
