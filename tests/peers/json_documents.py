"""Writes random JSON documents into a folder ("write"), or checks the copies there ("check")."""

import json
import pathlib
import random
import sys

CHARACTERS = 'ab /"\\\b\f\n\r\t\x01\x1f\x7f\xe9\u4e2d\uffff\U0001f622\U0010ffff'


def text():
    return "".join(random.choices(CHARACTERS, k=random.randrange(8)))


def value(depth):
    makers = [
        text,
        lambda: random.choice([None, True, False, 2**64 - 1, -(2**63)]),
        lambda: random.randrange(-(2**62), 2**62) >> random.randrange(62),
        lambda: random.uniform(-1, 1) * 10.0 ** random.randrange(-300, 300),
    ]
    if depth:
        makers += [
            lambda: [value(depth - 1) for _ in range(random.randrange(6))],
            lambda: {text(): value(depth - 1) for _ in range(random.randrange(6))},
        ]
    return random.choice(makers)()


def main(step, folder):
    random.seed(1)
    documents = [value(5) for _ in range(300)] + ["\n\U0001f622" * 5000]
    if step == "write":
        (folder / "escaped.json").write_text(json.dumps(documents, indent=1), "utf-8")
        (folder / "plain.json").write_text(json.dumps(documents, ensure_ascii=False), "utf-8")
        return
    expected = json.loads(json.dumps(documents), parse_float=lambda x: json.loads("%.16g" % float(x)))
    for name in "indented.json", "compact.json":
        assert json.loads((folder / name).read_text("utf-8")) == expected, name


main(sys.argv[1], pathlib.Path(sys.argv[2]))
