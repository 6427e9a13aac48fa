"""Account records and commands with a different value in every member, as their peers write them.

Prints one line for each type: its name and its payload in hexadecimal. The values go to the
members in the order in which the types declare them, one number after another: an integer k
becomes 1000 + k, a 16-bit integer -k or 50000 + k, a byte k, a flag k odd, a float k + 0.5, a
text "fk" and an id sixteen bytes of k. The payload then follows the order of the wire, so a test
that fills the members in the same way finds each value at its own place.
"""

import struct
import sys

I32, U32, I16, U16, U8, CHAR, BOOL, F32, TEXT, UUID, ADDRESS = (
    "i32", "u32", "i16", "u16", "u8", "char", "bool", "f32", "text", "uuid", "address")

# A command's part before its own fields, when it is new.
HEAD = struct.pack(">HH", 2, 0) + bytes(16) + b"\x00"


def texts(*names):
    return [(name, TEXT) for name in names]


def integers(*names):
    return [(name, I32) for name in names]


def numbered(kind, label, first, last):
    return [(f"{label}{n}", kind) for n in range(first, last + 1)]


def record(name):
    return ("record", name)


def one_of(name):
    """A list or map that holds one record, of which only the values travel."""
    return ("one", name)


def array(kind, size):
    return ("array", kind, size)


def silent(kind):
    """A member that never travels."""
    return ("silent", kind)


ONE_INTEGER = ("one", I32)
ONE_TEXT = ("one", TEXT)
ONE_PAIR = ("pair",)
EMPTY_SHOP = ("empty shop",)

GAME = integers("Kind", "GameId", "BaseInteger") + texts(*[f"Text{n}" for n in range(1, 7)]) + [
    ("BestScore", F32), ("Float2", F32)]
COOL_DOWN = [("LastPlayTime", TEXT), ("PlayCount", I32), ("CoolDown", I32),
             ("RemainingCoolDown", F32)]

# name: (base, members in declaration order, wire order of the own members or None when alike)
TYPES = {
    "FGameObject": (None, GAME, None),
    "FGameTraining": ("FGameObject", numbered(I32, "Integer", 1, 5) + [
        ("Flag1", BOOL), ("Integer6", I32), ("Integer7", I32), ("Flag2", BOOL)] + COOL_DOWN, None),
    "FGameKinect": ("FGameObject", COOL_DOWN, None),
    "FGameMission": ("FGameObject", numbered(F32, "Value", 1, 3) + [("Integer1", I32)], None),
    "FGameMatch": ("FGameObject", [("Float1", F32), ("Flag", BOOL), ("Integer1", I32),
                                   ("Character", CHAR)], None),
    "FGameRush": ("FGameObject", [("Float1", F32)] + numbered(I32, "Integer", 1, 3) + [
        ("RushText1", TEXT), ("RushText2", TEXT), ("Integer4", I32), ("Integer5", I32),
        ("RushText3", silent(TEXT))] + [(f"Integer{n}", silent(I32)) for n in (6, 7, 8)] + [
        ("Flag1", BOOL), ("Flag2", BOOL), ("Flag3", BOOL)],
        ["Float1", "Integer1", "Integer2", "RushText2", "Flag1", "Flag2", "Flag3", "Integer3",
         "Integer5", "Integer4", "RushText1"]),
    "FGameMusic": ("FGameObject", integers("Integer1", "Integer2") + [
        ("ArrayA", array(I32, 4)), ("ArrayB", array(I32, 4)), ("ArrayC", array(I32, 2)),
        ("Float1", F32), ("MusicFloat2", F32)], None),
    "FGameBrain": ("FGameObject", [("Flag", BOOL), ("Text", TEXT)], ["Text", "Flag"]),
    "FGameItem": (None, integers("Integer1", "Count") + texts(
        "Text1", "Name", "Text3", "Text4", "Text5", "Text6", "ExpiryTime", "Text8", "Text9",
        "Text10", "Text11", "Text12"), None),
    "FGameTrade": (None, texts("Name", "Text2", "MainType") + integers("Integer1", "Integer2") + [
        ("Items", one_of("FGameItem"))],
        ["Items", "Name", "Text2", "MainType", "Integer2", "Integer1"]),
    "FInPurchaseGameTrade": ("FGameTrade", integers("PurchaseInteger1", "PurchaseInteger2") + [
        ("PurchaseText", TEXT)], ["PurchaseInteger1", "PurchaseText", "PurchaseInteger2"]),
    "FGameActivityChristmas": ("FGameActivityBase", integers("Counter", "MissedDays") + [
        ("ActiveToday", BOOL), ("State", I32)], None),
    "FGameActivityBase": (None, integers("Kind", "Integer2") + texts(
        "Text1", "StartTime", "EndTime", "Text4") + [
        ("Flag1", BOOL), ("Flag2", BOOL), ("Enabled", BOOL)],
        ["Kind", "Integer2", "Text1", "StartTime", "EndTime", "Text4", "Flag1", "Enabled",
         "Flag2"]),
    "AccountData": (None, texts("Text1", "Text2") + integers(
        "Integer1", "Integer2", "NewbieFlags", "Integer3", "Integer4") + [
        ("Flag", BOOL), ("Integer5", I32), ("GiftBoxes", one_of("FGameItem")),
        ("Items", one_of("FGameItem")), ("TrainingRecords", one_of("FGameTraining")),
        ("KinectRecords", one_of("FGameKinect")), ("Integer6", I32), ("Integer7", I32),
        ("SlotTimes", ONE_TEXT), ("KinectRecord", record("FGameKinect")), ("Integer8", I32),
        ("Integer9", I32), ("CounterArray", array(I32, 7))],
        ["Integer1", "Text1", "Text2", "Integer6", "Integer8", "Integer9", "CounterArray",
         "Integer7", "Integer2", "NewbieFlags", "Integer3", "Integer4", "Integer5", "Flag",
         "KinectRecord", "TrainingRecords", "SlotTimes", "KinectRecords", "Items",
         "GiftBoxes"]),
    "AccountGlobalData": (None, texts(*[f"Text{n}" for n in range(1, 10)]) + texts(
        "VIPExpiryTime", "DiamondVIPExpiryTime") + [("LastServers", ONE_INTEGER),
                                                    ("Flag", BOOL)] + integers(
        "Integer1", "Integer2", "Integer3", "Integer4", "VIPLevel", "VIPDaysLeft", "Integer5",
        "VIPRefresh"),
        ["Text2", "Text1", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Flag",
         "Integer1", "Integer2", "Text9", "Integer3", "Integer4", "VIPLevel", "VIPDaysLeft",
         "Integer5", "VIPExpiryTime", "DiamondVIPExpiryTime", "VIPRefresh", "LastServers"]),
    "AccountHomeData": (None, [("Flag1", BOOL)] + integers(
        "Integer1", "Integer2", "Integer3", "Integer4", "RushLife", "RushLifeCap",
        "RushUnlocks") + [("JumpedOff", BOOL), ("JumpOffs", I32), ("Text", TEXT)],
        ["Flag1", "Integer1", "Integer2", "Integer3", "Integer4", "RushLife", "RushUnlocks",
         "JumpOffs", "JumpedOff", "Text", "RushLifeCap"]),
    "FAttractData": (None, integers("AttractionId", "Unlocked", "TaskLevel"), None),
    "AccountTravelData": (None, [("ReadFlag", BOOL), ("ValidFlag", BOOL)] + integers(
        "Version", "CurrentVehicle") + [("Attractions", one_of("FAttractData"))],
        ["ReadFlag", "ValidFlag", "CurrentVehicle", "Version", "Attractions"]),
    "AccountAchievementData": (None, [
        ("Integer1", I32), ("Flag1", BOOL), ("AchievementNumber", I32), ("Integer2", I32),
        ("Flag2", BOOL), ("Flag3", BOOL), ("Text1", TEXT)] + numbered(I32, "Integer", 3, 7) + [
        ("Text2", TEXT), ("Text3", TEXT), ("Flag4", BOOL), ("Flag5", BOOL)] + numbered(
        I32, "Integer", 8, 10) + [("Flag6", BOOL)], None),
    "AccountBehaviourData": (None, integers(
        "Integer1", "BehaviourNumber", "Integer2", "Integer3", "Integer4", "Integer5") + [
        ("Flag", BOOL)], None),
    "AccountVuzeDariRadData": (None, numbered(TEXT, "Text", 1, 6) + integers(
        "Integer1", "Integer2"),
        ["Text1", "Text2", "Text3", "Integer1", "Integer2", "Text4", "Text5", "Text6"]),
    "AccountMatchData": (None, texts("Text1", "Text2") + numbered(I32, "Integer", 1, 6) + texts(
        "Text3", "Text4", "Text5"), None),
    "AccountMatchData4": (None, numbered(I32, "Integer", 1, 9) + [
        ("Text1", TEXT), ("Integer10", I32), ("Character", CHAR), ("Integer11", I32),
        ("Text2", TEXT)] + numbered(I32, "Integer", 12, 22) + [("Flag", BOOL)] + numbered(
        I32, "Integer", 23, 25),
        [f"Integer{n}" for n in (1, 2, 4, 7, 8, 9)] + ["Text1", "Integer10", "Character",
                                                        "Text2"] +
        [f"Integer{n}" for n in (12, 13, 15, 16, 17, 18, 19, 21, 3, 11, 14, 20)] + ["Flag"] +
        [f"Integer{n}" for n in (5, 6, 22, 23, 25, 24)]),
    "AccountCombatData": (None, numbered(I32, "Integer", 1, 9) + texts("Text1", "Text2") +
                          numbered(I32, "Integer", 10, 14),
                          [f"Integer{n}" for n in (1, 2, 3, 4, 5, 6, 7, 9)] + ["Text1", "Text2"] +
                          [f"Integer{n}" for n in (8, 10, 11, 12, 13, 14)]),
    "AccountBS4Data": (None, texts("Text1", "Text2") + numbered(I32, "Integer", 1, 9),
                       ["Integer1", "Integer2", "Text1", "Integer3", "Integer4", "Integer5",
                        "Text2", "Integer6", "Integer7", "Integer8", "Integer9"]),
    "AccountMatchData3": (None, numbered(I32, "Integer", 1, 9) + [
        ("Text1", TEXT), ("MatchGame", record("FGameMatch")), ("Integer10", I32),
        ("Flag1", BOOL), ("Flag2", BOOL)] + numbered(I32, "Integer", 11, 14) + texts(
        "Text2", "Text3") + integers("Integer15", "Integer16") + [
        ("SixValueArray", array(I32, 6)), ("Flag3", BOOL)] + numbered(I32, "Integer", 17, 23) + [
        ("Flag4", BOOL)] + numbered(I32, "Integer", 24, 29) + numbered(TEXT, "Text", 4, 7) + [
        ("ScoreMap", ONE_PAIR)],
        ["Integer1", "Integer2", "Integer3", "Flag4"] + [f"Integer{n}" for n in range(4, 9)] + [
            "Text1", "MatchGame", "Integer19", "Integer20", "Integer18", "Integer10", "Flag1",
            "Flag2"] + [f"Integer{n}" for n in range(11, 15)] + [
            "Text2", "Integer15", "Integer16", "Integer9", "Text3", "Integer21", "SixValueArray",
            "Flag3", "Integer17"] + [f"Integer{n}" for n in range(24, 30)] + [
            "Text4", "Text5", "Text6", "Text7", "Integer22", "Integer23", "ScoreMap"]),
    "CSportGameServerInfo": (None, [("Flag1", BOOL)] + numbered(I32, "Integer", 1, 3) + [
        ("ServerAddress", ADDRESS), ("Text1", TEXT), ("SixBytes", array(U8, 6))], None),
    "MatchPlayerInfo": (None, [("LocalValue", silent(I32))] + numbered(F32, "Float", 1, 3) +
                        texts("Text1", "Text2") + [("Pairs", ONE_PAIR)],
                        ["Text1", "Text2", "Float1", "Float2", "Float3", "Pairs"]),
    "EquipPartData": (None, numbered(F32, "Float", 1, 5) + numbered(U8, "Byte", 1, 3), None),
    "EquipAttributeData": (None, numbered(I32, "Integer", 1, 3) + numbered(U8, "Byte", 1, 3) + [
        ("Integer4", I32), ("Part1", record("EquipPartData")), ("Part2", record("EquipPartData")),
        ("Integer5", I32), ("Part3", record("EquipPartData")), ("Integer6", I32),
        ("Part4", record("EquipPartData")), ("Part5", record("EquipPartData")),
        ("Integer7", I32), ("Integer8", I32), ("Part6", record("EquipPartData"))], None),
    "CmdSessionStartedNotify": (None, [("ServerAddress", ADDRESS), ("Uuid1", UUID)],
                                ["Uuid1", "ServerAddress"]),
    "CmdGetUserDataReply": (None, [("Text", TEXT), ("Account", record("AccountData")),
                                   ("Global", record("AccountGlobalData"))], None),
}

RECORDS = {
    "Global": record("AccountGlobalData"),
    "Account": record("AccountData"),
    "VuzeDariRad": record("AccountVuzeDariRadData"),
}

# name: (members in declaration order, wire order or None when alike)
COMMANDS = {
    "CCmdLogin": (numbered(TEXT, "Text", 1, 5), ["Text2", "Text1", "Text3", "Text4", "Text5"]),
    "CCmdLoginSuccess": ([("Identifier", UUID), ("Global", RECORDS["Global"]),
                          ("VuzeDariRad", RECORDS["VuzeDariRad"]),
                          ("Account", RECORDS["Account"]), ("Shop", EMPTY_SHOP),
                          ("Integer1", I32), ("Flag1", BOOL), ("Integer2", I32)], None),
    "CCmdLogout": ([("Integer1", I32)] + texts("Text1", "Text2", "Text3") + [
        ("Account", RECORDS["Account"]), ("Global", RECORDS["Global"]),
        ("VuzeDariRad", RECORDS["VuzeDariRad"])],
        ["Integer1", "Text1", "Text2", "Text3", "Global", "VuzeDariRad", "Account"]),
    "CCmdMaintainReply": ([("Integer1", I32)] + texts("Text1", "Text2") + [
        ("Global", RECORDS["Global"]), ("Account", RECORDS["Account"]),
        ("MatchData3", record("AccountMatchData3")),
        ("MatchData4", silent(record("AccountMatchData4")))],
        ["Integer1", "Text2", "Text1", "Account", "MatchData3", "Global"]),
    "CCmdFetchAccountReply": ([("Integer1", I32), ("Account", RECORDS["Account"])] + texts(
        "Text1", "Text2"), ["Text2", "Integer1", "Text1", "Account"]),
    "CCmdBindThirdAccountRequest": ([("Integer1", I32)] + numbered(TEXT, "Text", 1, 5),
                                    ["Text1", "Text2", "Text3", "Text4", "Integer1", "Text5"]),
    "CCmdBindThirdAccountReply": (numbered(TEXT, "Text", 1, 5) + integers(
        "Integer1", "Integer2") + [("Flag1", BOOL), ("Global", RECORDS["Global"])],
        ["Text1", "Text2", "Text3", "Text4", "Text5", "Integer2", "Integer1", "Flag1",
         "Global"]),
    "CCmdSwitchAccount": (numbered(TEXT, "Text", 1, 8) + integers("Integer1", "Integer2") + [
        ("Flag1", BOOL)],
        ["Text2", "Text3", "Integer2", "Text1", "Text4", "Text5", "Text6", "Flag1", "Integer1",
         "Text7", "Text8"]),
    "CCmdSwitchAccountSuccess": ([("Identifier", UUID), ("Global", RECORDS["Global"]),
                                  ("VuzeDariRad", RECORDS["VuzeDariRad"]), ("Shop", EMPTY_SHOP),
                                  ("Integer1", I32), ("Integer2", I32), ("Text1", TEXT),
                                  ("Flag1", BOOL)],
                                 ["Identifier", "Integer1", "Global", "VuzeDariRad", "Shop",
                                  "Integer2", "Text1", "Flag1"]),
    "CCmdSwitchAccountFail": ([("Text1", TEXT)] + integers("Integer1", "Integer2"),
                              ["Text1", "Integer2", "Integer1"]),
    "CCmdUpdatePasswordFail": ([("Integer1", I32), ("Text1", TEXT)], ["Text1", "Integer1"]),
    "CCmdAddLog": (numbered(TEXT, "Text", 1, 5) + numbered(I32, "Integer", 1, 4) + numbered(
        TEXT, "Text", 6, 10) + [("Float1", F32)] + numbered(I32, "Integer", 5, 9),
        ["Text1", "Text2", "Text3", "Integer1", "Text4", "Text5", "Integer2", "Integer3"] + [
            f"Text{n}" for n in range(6, 11)] + ["Integer4", "Float1"] + [
            f"Integer{n}" for n in range(5, 10)]),
    "CCmdGZ_createGameOk": ([("GameId", UUID), ("Text1", TEXT)], ["Text1", "GameId"]),
    "CCmdGZ_createGameFail": ([("GameId", silent(UUID)), ("Text1", TEXT)], ["Text1"]),
    "CCmdGZ_StartGameReply": ([("Account", RECORDS["Account"]), ("Text1", TEXT)],
                              ["Text1", "Account"]),
    "CCmdGZ_ConnectGameSvr": ([("ServerAddress", ADDRESS), ("Uuid1", UUID), ("Text1", TEXT),
                               ("Flag1", BOOL), ("Combat", record("AccountCombatData"))], None),
    "CCmdGS_GamePlayer": ([("Text1", TEXT)] + numbered(I32, "Integer", 1, 4) + [
        ("Flag1", BOOL), ("Flag2", BOOL), ("Text2", TEXT), ("Flag3", BOOL), ("Float1", F32),
        ("Integer5", I32), ("Equipment", record("EquipAttributeData"))],
        ["Integer1", "Text1", "Integer2", "Integer3", "Integer4", "Flag1", "Flag2", "Text2",
         "Flag3", "Float1", "Integer5", "Equipment"]),
    "CCmdControlMode": ([("Integer1", I32), ("Byte1", U8)], ["Byte1", "Integer1"]),
    "CCmdSport_AskServerInfoReply": ([("Byte1", U8),
                                      ("ServerInfo", record("CSportGameServerInfo"))], None),
}


class Values:
    """Hands out the numbers in declaration order."""

    def __init__(self):
        self.k = 0

    def next(self):
        self.k += 1
        return self.k

    def of(self, kind):
        if isinstance(kind, tuple):
            return self.of_compound(kind)
        k = self.next()
        return {
            I32: 1000 + k, U32: 1000 + k, I16: -k, U16: 50000 + k, U8: k & 0xFF, CHAR: k % 100,
            BOOL: k % 2 == 1, F32: k + 0.5, TEXT: f"f{k}", UUID: bytes([k & 0xFF]) * 16,
        }.get(kind) if kind != ADDRESS else (f"f{k}", 50000 + self.next())

    def of_compound(self, kind):
        if kind[0] == "record":
            return self.of_type(kind[1])
        if kind[0] == "array":
            return [self.of(kind[1]) for _ in range(kind[2])]
        if kind[0] == "one":
            return self.of(kind[1]) if kind[1] in (I32, TEXT) else self.of_type(kind[1])
        if kind[0] == "pair":
            return (1000 + self.next(), 1000 + self.next())
        if kind[0] == "silent":
            return self.of(kind[1])
        return None

    def of_type(self, name):
        base, members, _ = TYPES[name]
        values = self.of_type(base) if base else {}
        for member, kind in members:
            values[member] = self.of(kind)
        return values


def text(value):
    units = value.encode("utf-16-le")
    assert len(units) // 2 < 64
    return bytes([len(units) // 2]) + units


def encode(kind, value):
    if isinstance(kind, tuple):
        return encode_compound(kind, value)
    return {
        I32: lambda: struct.pack(">i", value), U32: lambda: struct.pack(">I", value),
        I16: lambda: struct.pack(">h", value), U16: lambda: struct.pack(">H", value),
        U8: lambda: struct.pack(">B", value), CHAR: lambda: struct.pack(">b", value),
        BOOL: lambda: struct.pack(">B", value), F32: lambda: encode_float(value),
        TEXT: lambda: text(value), UUID: lambda: value,
        ADDRESS: lambda: text(value[0]) + struct.pack(">H", value[1]),
    }[kind]()


def encode_float(value):
    digits = ("%f" % value).encode("ascii")
    return bytes([len(digits)]) + digits


def encode_compound(kind, value):
    if kind[0] == "record":
        return encode_type(kind[1], value)
    if kind[0] == "array":
        return b"".join(encode(kind[1], element) for element in value)
    if kind[0] == "one":
        element = encode(kind[1], value) if kind[1] in (I32, TEXT) else encode_type(kind[1], value)
        return struct.pack(">i", 1) + element
    if kind[0] == "pair":
        return struct.pack(">iii", 1, *value)
    if kind[0] == "empty shop":
        return struct.pack(">ii", 0, 0)
    return b""


def encode_type(name, values):
    base, members, wire = TYPES[name]
    kinds = dict(members)
    payload = encode_type(base, values) if base else b""
    for member in wire or [member for member, _ in members]:
        payload += encode(kinds[member], values[member])
    return payload


def main():
    for name in TYPES:
        print(name, encode_type(name, Values().of_type(name)).hex().upper())
    for name, (members, wire) in COMMANDS.items():
        TYPES[name] = (None, members, wire)
        print(name, (HEAD + encode_type(name, Values().of_type(name))).hex().upper())
    return 0


if __name__ == "__main__":
    sys.exit(main())
