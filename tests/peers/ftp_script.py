"""A control connection that answers from a script, on a free loopback port, which it prints.
Arguments: the replies in order, the first of each connection sent when it is accepted; a reply
may hold several lines. Each command received is printed. A connection ends with its client, or
after a reply that begins with 421."""

import socket
import sys



def send(connection, reply):
    connection.sendall(reply.replace("\n", "\r\n").encode() + b"\r\n")


replies = sys.argv[1:]
with socket.create_server(("127.0.0.1", 0)) as server:
    print(server.getsockname()[1], flush=True)
    while replies:
        connection, _ = server.accept()
        with connection, connection.makefile("rb") as commands:
            send(connection, replies.pop(0))
            try:
                for command in commands:
                    print(command.decode().rstrip("\r\n"), flush=True)
                    reply = replies.pop(0) if replies else "500 the script has ended"
                    send(connection, reply)
                    if reply.startswith("421"):
                        break
            except ConnectionError:
                # A client that closes with a reply unread resets the connection.
                pass
