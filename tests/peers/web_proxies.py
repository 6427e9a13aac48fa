"""Becomes nginx serving FOLDER, or tinyproxy asking for USER and PASSWORD, on a free loopback port,
which it prints. Arguments: "nginx" FOLDER, or "tinyproxy" FOLDER USER PASSWORD (FOLDER then only
holds the configuration)."""

import os
import socket
import sys
import time

# Bound but not listening, this keeps the port from others and lets the server have it.
reservation = socket.socket()
reservation.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
reservation.bind(("127.0.0.1", 0))
address = reservation.getsockname()
folder = os.path.abspath(sys.argv[2])
state = os.path.join(folder, ".state")
os.makedirs(state, exist_ok=True)

if sys.argv[1] == "nginx":
    configuration = f"""
daemon off;
master_process off;
pid {state}/nginx.pid;
error_log {state}/error.log;
events {{}}
http {{
    access_log off;
    client_body_temp_path {state};
    proxy_temp_path {state};
    fastcgi_temp_path {state};
    uwsgi_temp_path {state};
    scgi_temp_path {state};
    server {{
        listen {address[0]}:{address[1]};
        root {folder};
    }}
}}
"""
    command = ["nginx", "-p", state, "-c", os.path.join(state, "nginx.conf")]
    name = "nginx.conf"
else:
    configuration = f"""
Port {address[1]}
Listen {address[0]}
Timeout 10
LogFile "{state}/tinyproxy.log"
PidFile "{state}/tinyproxy.pid"
MaxClients 10
Allow 127.0.0.1
BasicAuth {sys.argv[3]} {sys.argv[4]}
"""
    name = "tinyproxy.conf"
    command = ["tinyproxy", "-d", "-c", os.path.join(state, name)]

with open(os.path.join(state, name), "w") as file:
    file.write(configuration)

server = os.getpid()
if os.fork():
    os.execvp(command[0], command)

while os.getppid() == server:
    with socket.socket() as client:
        if client.connect_ex(address) == 0:
            print(address[1])
            break
    time.sleep(0.01)
