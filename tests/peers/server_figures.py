"""Checks what the server helpers produce, with Python's own modules.

"digests KEY TEXT...": for each pair of hex-coded byte strings, prints the MD5 of TEXT in hex and
the HMAC-SHA1 of TEXT under KEY in Base64.
"report JSON": prints the fields of a load report, one a line, as "name value"."""

import base64
import hashlib
import hmac
import json
import sys

if sys.argv[1] == "digests":
    pairs = sys.argv[2:]
    for key, text in zip(pairs[::2], pairs[1::2]):
        key, text = bytes.fromhex(key), bytes.fromhex(text)
        mac = hmac.new(key, text, hashlib.sha1).digest()
        print(hashlib.md5(text).hexdigest(), base64.b64encode(mac).decode())
else:
    report = json.loads(sys.argv[2])
    print("mem", report["mem"])
    print("tick", report["tick"])
    print("connect", report["connect"])
    for name in ("count", "query", "al", "ml", "d1", "d2"):
        print(name, report["cmdsop"][name])
    for socket in report.get("servertps", []):
        print(socket["socket"], socket["recvsize"], socket["sendsize"])
