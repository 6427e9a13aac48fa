"""Prints, for each beginning of a text, its MD5 and its identifier in the DNS namespace."""
import hashlib
import sys
import uuid

text = sys.argv[1]
for length in range(len(text) + 1):
    name = text[:length]
    identifier = uuid.uuid3(uuid.NAMESPACE_DNS, name)
    print(hashlib.md5(name.encode()).hexdigest(), uuid.UUID(bytes=identifier.bytes_le))
