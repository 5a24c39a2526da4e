#!/usr/bin/env python3
"""The minimal engine in Python, through the shared C library (libsortie.so.0) with ctypes and
nothing beyond the standard library: it fills the operation table with the few operations it
handles, plays a mission 60 frames a second and prints what the player would read, as
minimal_engine.c does, with the same lines for every mission. No callback returns a struct: the
work-data queries write their answer through a pointer, which ctypes callbacks can do.

Usage: minimal_engine.py --library PATH/libsortie.so.0 --header PATH/sortie/sortie.h [MODULE]
Exit status 0 when the mission completed, 1 when it failed, 2 for bad input, 3 when the script
was stopped or the mission did not end, 4 when the engine ended it.

The table's layout is read from the installed header and the operation list it includes
(host/mission_operations.def: the order of the sortie_host members), so that this file names
only the operations it fills in. Every member is one pointer wide: `size` (a size_t) first.
"""

import argparse
import ctypes
import os
import re
import sys


class Text(ctypes.Structure):
    _fields_ = [("data", ctypes.c_char_p), ("size", ctypes.c_size_t)]


class Position(ctypes.Structure):
    _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double), ("z", ctypes.c_double)]


class WorkData(ctypes.Structure):
    _fields_ = [("number", ctypes.c_double), ("pos", Position)]


class Error(ctypes.Structure):
    _fields_ = [("status", ctypes.c_int), ("message", ctypes.c_char * 256)]


SORTIE_OK = 0
SORTIE_OUTCOME_FAILED = 2
SORTIE_OUTCOME_ENDED = 3
VOID_P = ctypes.c_void_p


def host_members(header_path):
    """The names of the sortie_host members, in the order of the struct: the members the header
    writes out, and where it includes the operation list, one member for each of its lines."""
    with open(header_path, encoding="utf-8") as header:
        text = header.read()
    found = re.search(r"typedef struct sortie_host \{(.*?)\} sortie_host;", text, re.S)
    if not found:
        raise SystemExit(f"{header_path}: no sortie_host table")
    body = re.sub(r"/\*.*?\*/", "", found.group(1), flags=re.S).replace("\\\n", " ")
    members = []
    for line in body.splitlines():
        included = re.match(r'\s*#include "(.*\.def)"', line)
        if included:
            listed = os.path.join(os.path.dirname(header_path), included.group(1))
            with open(listed, encoding="utf-8") as operations:
                listing = re.sub(r"/\*.*?\*/", "", operations.read(), flags=re.S)
            members += re.findall(r"^SORTIE_[A-Z_]+\((\w+),", listing, re.M)
        elif not line.lstrip().startswith("#"):
            members += re.findall(r"\(\*(\w+)\)\(", line)
            members += re.findall(r"^\s*size_t (\w+);", line)
    return members


def text_of(value):
    data = value.encode("utf-8")
    return Text(data, len(data))


def read(text):
    return ctypes.string_at(text.data, text.size).decode("utf-8") if text.size else ""


class Engine:
    """The engine's state and its callbacks: one enemy falls every second."""

    def __init__(self, library):
        self.frame = 0
        self.enemies = 0
        self.placed = 0
        self.deadline = -1
        self.failed = False
        self.values = {}
        for name in ("TRUE", "FALSE", "SIDE_FLEET_ENEMY", "SYSTEM_INFO_SCREEN_W",
                     "SYSTEM_INFO_SCREEN_H", "PLAYER_LV", "ENEMY_SHIP_NUM"):
            value = ctypes.c_int()
            if library.sortie_define_value(text_of(name), ctypes.byref(value), None) != SORTIE_OK:
                raise SystemExit(f"no value of define named {name}")
            self.values[name] = value.value

    def truth(self, condition):
        return self.values["TRUE"] if condition else self.values["FALSE"]

    def say(self, what):
        print(f"{self.frame:6d}  {what}", flush=True)

    # The operations, by the table's member names: (result, argument types after `user`, how).
    def operations(self):
        i, d, t, p = ctypes.c_int, ctypes.c_double, Text, Position
        w = ctypes.POINTER(WorkData)
        return {
            # The engine's duty: once the mission has reported a failure it is ended.
            "IsEnd": (i, [], lambda: self.truth(self.failed)),
            "IsMissionStartWaiting": (i, [], lambda: self.truth(self.frame < 60)),
            "CallbackMissionStart": (None, [], lambda: self.say("mission start")),
            "CallbackPhaseStart": (None, [], lambda: self.say("phase start")),
            "CallbackPhaseFinish": (None, [], lambda: self.say("phase finish")),
            "SetMissionFailure": (None, [i], self.failure),
            "GetSystemInfo": (d, [i], self.system_info),
            "GetGameSceneWorkData": (None, [i, w], self.work_data),
            "GetGameSceneWorkDataOf": (None, [i, i, w], lambda key, _, answer:
                                       self.work_data(key, answer)),
            "AddEnemyShip": (i, [i, i, p, d, i, i, i], self.add_enemy),
            "AddFriendlyShip": (i, [i, i, p, d, i, i, i], lambda *_: 1),
            "KillShip": (None, [i, i, i], self.kill),
            "IsAllTargetDestory": (i, [], lambda: self.truth(self.enemies == 0)),
            "SetLastPhaseTime": (None, [i], self.phase_time),
            "IsPhaseTimeOver": (i, [], lambda: self.truth(0 <= self.deadline <= self.frame)),
            "StopLastPhaseTime": (None, [i], lambda _: self.phase_time(None)),
            "EndLastPhaseTime": (None, [], lambda: self.phase_time(None)),
            "ShowPhaseScore": (None, [], lambda: self.say("phase score")),
            "ShowMessage": (None, [i, t, t], self.message),
            "ShowMessageType": (None, [i, i], lambda _, m: self.say(f"stock message {m}")),
            "ShowTerop": (None, [i, i], lambda caption, _: self.say(f"telop {caption}")),
            "StandardOutput": (None, [t], lambda line: self.say(f"[stdout] {read(line)}")),
        }

    def failure(self, flag):
        self.failed = self.failed or flag == self.values["TRUE"]

    def system_info(self, key):
        if key == self.values["SYSTEM_INFO_SCREEN_W"]:
            return 536.0
        return 320.0 if key == self.values["SYSTEM_INFO_SCREEN_H"] else 1.0

    def work_data(self, key, answer):
        """The answer goes through the pointer, which the library has zeroed."""
        if key == self.values["PLAYER_LV"]:
            answer.contents.number = 1.0
        elif key == self.values["ENEMY_SHIP_NUM"]:
            answer.contents.number = float(self.enemies)

    def add_enemy(self, ship, count, pos, radius, pattern, group, arrival):
        self.enemies += count
        self.placed += count
        return self.placed - count

    def kill(self, side, group, removal):
        if side == self.values["SIDE_FLEET_ENEMY"]:
            self.enemies = 0

    def phase_time(self, frames):
        self.deadline = -1 if frames is None else self.frame + frames

    def message(self, place, en, jp):
        self.say(f"message: {read(jp) or read(en)}")


def main():
    parser = argparse.ArgumentParser(description="Plays a mission through libsortie.so.0.")
    parser.add_argument("--library", required=True, help="the shared library, libsortie.so.0")
    parser.add_argument("--header", required=True, help="its header, sortie/sortie.h")
    parser.add_argument("module", nargs="?", default="Mission0002")
    args = parser.parse_args()

    library = ctypes.CDLL(args.library)
    library.sortie_define_value.argtypes = [Text, ctypes.POINTER(ctypes.c_int), ctypes.c_void_p]
    library.sortie_mission_open.argtypes = [Text, VOID_P, VOID_P, ctypes.POINTER(VOID_P),
                                            ctypes.POINTER(Error)]
    for name in ("sortie_mission_start", "sortie_mission_step"):
        getattr(library, name).argtypes = [VOID_P, ctypes.POINTER(Error)]
    library.sortie_mission_over_frame.argtypes = [VOID_P]
    library.sortie_mission_over_frame.restype = ctypes.c_int64
    library.sortie_mission_outcome.argtypes = [VOID_P, ctypes.POINTER(ctypes.c_int64)]
    library.sortie_mission_free.argtypes = [VOID_P]
    library.sortie_mission_wait_chain.argtypes = [VOID_P, ctypes.c_char_p, ctypes.c_size_t]
    library.sortie_mission_wait_chain.restype = ctypes.c_size_t

    engine = Engine(library)
    members = host_members(args.header)
    table = (VOID_P * len(members))()  # every member null: not handled
    table[members.index("size")] = ctypes.sizeof(table)  # the table's version, as the header has it
    callbacks = []  # kept alive while the mission runs
    for name, (result, arguments, how) in engine.operations().items():
        kind = ctypes.CFUNCTYPE(result, VOID_P, *arguments)
        callback = kind(lambda user, *values, how=how: how(*values))
        callbacks.append(callback)
        table[members.index(name)] = ctypes.cast(callback, VOID_P)

    mission = VOID_P()
    error = Error()
    if library.sortie_mission_open(text_of(args.module), ctypes.cast(table, VOID_P), None,
                                   ctypes.byref(mission), ctypes.byref(error)) != SORTIE_OK:
        print(error.message.decode("utf-8"), file=sys.stderr)
        return 2
    # Frame 0: StartMission. Then each frame the engine simulates and the mission takes its step.
    status = 0 if library.sortie_mission_start(mission, ctypes.byref(error)) == SORTIE_OK else 3
    engine.frame = 1
    while status == 0 and library.sortie_mission_over_frame(mission) < 0 and \
            engine.frame < 60 * 60 * 30:
        if engine.frame % 60 == 0 and engine.enemies > 0:
            engine.enemies -= 1  # the battle
        if library.sortie_mission_step(mission, ctypes.byref(error)) != SORTIE_OK:
            status = 3
        engine.frame += 1
    over_at = library.sortie_mission_over_frame(mission)
    where = ctypes.create_string_buffer(256)  # which answer the mission still waits for
    library.sortie_mission_wait_chain(mission, where, len(where))
    decided_at = ctypes.c_int64()
    outcome = library.sortie_mission_outcome(mission, ctypes.byref(decided_at))
    library.sortie_mission_free(mission)
    if status != 0:
        print(f"the script was stopped: {error.message.decode('utf-8')}", file=sys.stderr)
        return status
    if over_at < 0:
        engine.say(f"mission did not end; it waits in {where.value.decode('utf-8')}")
        return 3
    engine.frame = over_at
    if outcome == SORTIE_OUTCOME_FAILED:
        engine.say(f"mission failed (reported at frame {decided_at.value})")
        return 1
    if outcome == SORTIE_OUTCOME_ENDED:  # this engine ends only failed missions
        engine.say("mission ended by the engine")
        return 4
    engine.say("mission completed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
