#!/usr/bin/env python3
"""Writes data/levels/*.json, and the level lists of data/scenes/Game.json, from the plans below.

A level file is plain scene data; this only saves typing the ten followers of every slot and
keeps names, tags and references consistent. Edit a plan, run this, and run `driftwalk check`
(`driftwalk check --level N` for one entry). With --check it writes nothing and fails when a
shipped file differs from what it would write.
"""
import argparse
import json
import sys
from pathlib import Path

SLOT_TAGS = {1: "Player", 2: "Player2", 3: "Player3", 4: "Player4"}
CONTROLLERS = {1: ("MouseNavi", "NaviControl"), 2: ("MouseNavi2", "NaviControl2"),
               3: ("MouseNavi3", "NaviControl3"), 4: ("MouseNavi4", "NaviControl4")}
FOLLOWERS = 10
LEADER_Y = 0.15


def Slot(number, leader, house, stickmen=(), via=()):
    """One player slot: leader and house at ground points (x, z), its waiting stickmen, and the
    points its reference trail passes between the leader and the middle of its house."""
    return {"slot": number, "leader": leader, "house": house, "stickmen": list(stickmen),
            "trail": [leader, *via, house]}


def Level(idea, *slots, bent, tutorial=False, hint=None):
    """A level: the idea it teaches, its slots, and whether straight trails from each leader
    to its house fail to win (`driftwalk check` proves the claim either way). A level that
    brings in a new idea tells the player in one short line (`hint`) for its first seconds."""
    return {"idea": idea, "slots": list(slots), "bent": bent, "tutorial": tutorial, "hint": hint}


# The curve: one idea at a time, then the ideas together. Leaders stand near z = -5.5, houses
# near z = 7; the screen shows x from about -4.5 to 4.5 at the bottom and more further up.
# Leaders walk 2 units a second, all at once; two leaders closer than 1.4 are both destroyed,
# and a leader passing within 1.1 of another slot's follower destroys the follower.
PLANS = [
    # 1
    Level("draw a trail from the leader to its house",
          Slot(1, (0, -5), (0, 6), via=[(0, 0)]), bent=False, tutorial=True),
    # 2
    Level("collect stickmen: a house needs more than its leader",
          Slot(1, (0, -5), (0, 7), [(-2.5, -1), (2.2, 3)], via=[(-2.5, -1), (2.2, 3)]),
          bent=True, hint="Walk past stickmen to bring them home"),
    # 3
    Level("collect them in order: a zigzag across the field",
          Slot(1, (-3, -5.5), (3, 7.5), [(2.5, -3), (-2.5, 0), (2.5, 2.5), (-2, 5)],
               via=[(2.5, -3), (-2.5, 0), (2.5, 2.5), (-2, 5)]),
          bent=True),
    # 4
    Level("two leaders: draw both trails, then they walk together",
          Slot(1, (-2.5, -5.5), (-2.5, 7), [(-2.5, 0.5)], via=[(-2.5, 0.5)]),
          Slot(2, (2.5, -5.5), (2.5, 7), [(2.5, 0.5)], via=[(2.5, 0.5)]),
          bent=False, hint="Every leader needs a trail first"),
    # 5
    Level("two leaders, each gathering its own stickmen on its own side",
          Slot(1, (-2.5, -5.5), (-3, 7), [(-0.8, -2.5), (-3.8, 0.5), (-1, 3.5)],
               via=[(-0.8, -2.5), (-3.8, 0.5), (-1, 3.5)]),
          Slot(2, (2.5, -5.5), (3, 7), [(3.8, -2.5), (0.9, 0.5), (3.6, 3.5)],
               via=[(3.8, -2.5), (0.9, 0.5), (3.6, 3.5)]),
          bent=True),
    # 6
    Level("a house in the way: trails cannot be drawn across another house",
          Slot(1, (0, -5.5), (0, 8), [(-2.8, 3)], via=[(-1.8, -1.5), (-2.8, 3), (-1.5, 6.5)]),
          Slot(2, (3, -5.5), (0, 2.5), via=[(2.5, 0)]),
          bent=True, hint="Trails cannot pass through a house"),
    # 7
    Level("head on: two leaders walking at each other must step aside",
          Slot(1, (-0.5, -4.5), (0.5, 8.5), via=[(-2.4, -1.5), (-1.8, 5)]),
          Slot(2, (0.5, 4), (-0.5, -6.5), via=[(2.4, 1), (2, -4.5)]),
          bent=True),
    # 8
    Level("crossing routes: leaders that meet are destroyed, so one goes round behind",
          Slot(1, (-2.2, -5), (3, 7)),
          Slot(2, (3, -5.5), (-3, 7), via=[(0, -6.8), (-3.4, -6.5), (-4, -2), (-3.8, 4)]),
          bent=True, hint="Trails may cross, leaders may not"),
    # 9
    Level("three leaders, three crowds",
          Slot(1, (-2.9, -5.5), (-2.9, 7.5), [(-4.3, -1.5), (-4.5, 3.5)],
               via=[(-4.3, -1.5), (-4.5, 3.5)]),
          Slot(2, (0, -5.5), (0, 7.5), [(1.5, -1.5), (-1.5, 2.5)], via=[(1.5, -1.5), (-1.5, 2.5)]),
          Slot(3, (2.9, -5.5), (2.9, 7.5), [(4.3, -1.5), (4.5, 3.5)],
               via=[(4.3, -1.5), (4.5, 3.5)]),
          bent=True),
    # 10
    Level("a crowd is longer than its leader: cross its trail only where all of it has gone by",
          Slot(1, (-3.6, -1.5), (3.4, -1.5), [(-2.2, -1.5), (-0.8, -1.5), (0.6, -1.5)]),
          Slot(2, (1.5, -6.5), (1.5, 8), via=[(-2.5, -3)]),
          bent=True),
    # 11
    Level("four leaders, four crowds: the same dance in every lane keeps them apart",
          Slot(1, (-3, -5.5), (-3, 7.5), [(-1.6, -0.5), (-4.4, 4)],
               via=[(-1.6, -0.5), (-4.4, 4)]),
          Slot(2, (-1, -5.5), (-1, 7.5), [(0.4, -0.5), (-2.4, 4)],
               via=[(0.4, -0.5), (-2.4, 4)]),
          Slot(3, (1, -5.5), (1, 7.5), [(2.4, -0.5), (-0.4, 4)],
               via=[(2.4, -0.5), (-0.4, 4)]),
          Slot(4, (3, -5.5), (3, 7.5), [(4.4, -0.5), (1.6, 4)],
               via=[(4.4, -0.5), (1.6, 4)]),
          bent=True),
    # 12
    Level("three leaders, two of them swapped: one trail must give way",
          Slot(1, (-3, -5.5), (0, 7.5)),
          Slot(2, (0, -5.5), (-3, 7.5), via=[(1, -7)]),
          Slot(3, (3, -5.5), (3, 7.5), [(4.4, 0)], via=[(4.4, 0)]),
          bent=True),
    # 13
    Level("tight timing: two walks cross, a small bend lets them pass close",
          Slot(1, (-3.6, -0.5), (3.4, 0)),
          Slot(2, (0, -5.5), (0, 8), via=[(-1.5, -2)]),
          bent=True),
    # 14
    Level("round a house to reach the stickmen behind it",
          Slot(1, (0, -5.5), (0, 8.5), [(0, 4.8)], via=[(2, -1), (1.8, 4.8), (0, 4.8)]),
          Slot(2, (-3.5, -5.5), (0, 1.5), [(-3.5, -1)], via=[(-3.5, -1)]),
          bent=True),
    # 15
    Level("four leaders, two swapped pairs",
          Slot(1, (-3.6, -5.5), (-1.2, 7.5)),
          Slot(2, (-1.2, -5.5), (-3.6, 7.5), via=[(-2.4, -7)]),
          Slot(3, (1.2, -5.5), (3.6, 7.5), via=[(2.4, -7)]),
          Slot(4, (3.6, -5.5), (1.2, 7.5)),
          bent=True),
    # 16
    Level("two crowds cross: the first must be through before the second arrives",
          Slot(1, (-3.6, -5.5), (3.5, 7.5), [(-3.3, -3), (-3, -0.5)], via=[(-3.3, -3), (-3, -0.5)]),
          Slot(2, (3.6, -5.5), (-3.5, 7.5), [(3.3, -3), (3, -0.5)],
               via=[(3.3, -3), (3, -0.5), (-1, -1)]),
          bent=True),
    # 17
    Level("everything at once: crowds, a house in the way and crossing routes",
          Slot(1, (-3.6, -5.5), (-3.6, 8), [(-4.4, -0.5), (-2.6, 3.5)],
               via=[(-4.4, -0.5), (-2.6, 3.5)]),
          Slot(2, (-1.2, -5.5), (2.7, 1.5), via=[(-2.5, -7)]),
          Slot(3, (1.2, -5.5), (-0.8, 8), [(0.6, 4.5)], via=[(0.6, 4.5)]),
          Slot(4, (3.6, -5.5), (3.4, 8.5), [(4.7, 4.5)], via=[(4.55, -1), (4.7, 4.5)]),
          bent=True),
]

# Entries of the level manager's list: entry 0 repeats level 1 and is reached only through
# NEXT_CIRCLE_LEVEL 0. After the last level the cycle replays from NEXT_CIRCLE_LEVEL: from the
# first level about routes rather than gathering, so a player never sees the lessons again.
LAST_LEVEL = len(PLANS)
NEXT_CIRCLE_LEVEL = 6
# Levels made by `driftwalk generate` and shipped by tools/ship_levels.py follow the plans; the
# manifest lists them in order and says where the cycle replays from once they are there.
GENERATED = Path(__file__).resolve().parent / "generated_levels.json"


def generated_levels():
    """(names of the shipped generated levels, the cycle's restart entry or None)."""
    if not GENERATED.exists():
        return [], None
    manifest = json.loads(GENERATED.read_text())
    return [level["level"] for level in manifest["generated"]], manifest["nextCircleLevel"]


def level_name(number):
    return f"Level{number:02d}"


def point(ground, y=0.0):
    return [round(ground[0], 3), y, round(ground[1], 3)]


def leader(level, plan):
    slot = plan["slot"]
    controller, follower = CONTROLLERS[slot]
    base = f"{level}/Player{slot}"
    fields = {
        "levelStart": f"{level}/Board",
        "dotPrefab": f"Dot{slot}",
        "dotPrefabEnemy": "FollowerDot",
        "enemies": [f"{level}/Follower{slot}_{i}" for i in range(FOLLOWERS)],
        "stickman": f"{base}/Figure",
        "stickmanAnimator": f"{base}/Figure",
        "build": f"{level}/House{slot}",
        "effectTeleport": f"Teleport{slot}",
        # Leaders crashing shake the camera; followers lost on the way only burst.
        "effectDestroy": "Crash",
        "arrow": f"{level}/Arrow{slot}",
        "hand": f"{level}/Hand",
        "dotSound": "tick",
        "dotSoundSteps": 12,
        "rejectSound": "buzz",
        "soundGroup": "pickup",
        "reasonLine": "Canvas/Refusal",
    }
    return {"template": f"Leader{slot}", "name": f"Player{slot}",
            "position": point(plan["leader"], LEADER_Y),
            "components": {controller: fields, follower: {}}}


def followers(level, plan):
    slot = plan["slot"]
    made = []
    for i in range(FOLLOWERS):
        made.append({
            "template": f"Follower{slot}", "name": f"Follower{slot}_{i}",
            "position": point(plan["leader"], LEADER_Y),
            "components": {"MouseNaviEnemy": {
                "levelStart": f"{level}/Board",
                "playerObject": f"{level}/Player{slot}",
                "timeSpawn": round(0.45 * (i + 1), 2),
                "effectTeleport": f"Teleport{slot}",
                "effectDestroy": "Boom"}}})
    return made


def slot_objects(level, plan):
    slot = plan["slot"]
    objects = [leader(level, plan)]
    objects.append({"template": f"House{slot}", "name": f"House{slot}",
                    "position": point(plan["house"])})
    objects.append({"template": "HouseLabel", "name": f"HouseLabel{slot}",
                    "components": {"UiElement": {"follow": f"{level}/House{slot}"}}})
    objects.append({"template": f"Arrow{slot}", "name": f"Arrow{slot}",
                    "position": point(plan["leader"], 1.5),
                    "components": {"Arrow": {"player": f"{level}/Player{slot}"}}})
    for k, spot in enumerate(plan["stickmen"]):
        objects.append({"template": f"Stickman{slot}", "name": f"Stickman{slot}_{k}",
                        "position": point(spot, LEADER_Y),
                        "rotation": [0, (k * 77 + slot * 40) % 360, 0],
                        "components": {"Stickman": {"levelStart": f"{level}/Board"}}})
    objects.extend(followers(level, plan))
    return objects


def ground_points(points):
    return [[round(p[0], 3), round(p[1], 3)] for p in points]


def guide(level, plan):
    """The level's guide: its reference trails for the ghost finger, which comes back by
    itself on the tutorial and on a level that brings a new idea; elsewhere only HINT shows
    it."""
    fields = {"levelStart": f"{level}/Board", "finger": f"{level}/Finger"}
    for slot_plan in plan["slots"]:
        fields[f"trail{slot_plan['slot']}"] = ground_points(slot_plan["trail"])
    fields["comesBack"] = bool(plan["tutorial"] or plan["hint"])
    return fields


def board(level, plan):
    fields = {"allPlayers": len(plan["slots"]), "manager": "Manager",
              "textWin": "Canvas/WinWindow/Box/TextWin", "textLose": "Canvas/LoseWindow/Box/TextLose"}
    for slot_plan in plan["slots"]:
        slot = slot_plan["slot"]
        fields[f"player{slot}Obj"] = f"{level}/Player{slot}"
        fields[f"finish{slot}Needs"] = 1 + len(slot_plan["stickmen"])
        fields[f"textHouse{slot}"] = f"{level}/HouseLabel{slot}"
    if plan.get("tutorial"):
        fields.update({"tutorial": True, "tutorialWindow": "Canvas/Tutorial",
                       "textLevel": "Canvas/TopBar/LevelLabel", "finger": f"{level}/Finger",
                       "tutorialLabel": "Canvas/TopBar/TutorialLabel", "notice": "Canvas/Refusal"})
    return {"name": "Board", "components": {
        "LevelStart": fields, "AudioSource": {"sound": "pickup", "group": "pickup"},
        "TrailGuide": guide(level, plan)}}


def hand(level, plan):
    fields = {}
    for slot_plan in plan["slots"]:
        slot = slot_plan["slot"]
        fields[f"player{slot}Obj"] = f"{level}/Player{slot}"
        fields[f"player{slot}Effect"] = f"Select{slot}"
    return {"template": "Hand", "name": "Hand", "components": {"Hand": fields}}


def foot_tracker(figure, side):
    # A foot without a renderer counts as a unit box, and only then does a stamp land under
    # it; melting brings the print down to boot size (a stamp ages in the step that lays it).
    # The probe keeps a swinging foot from printing.
    return {"targetObject": f"{figure}/Foot{side}", "attachObject": f"{figure}/Probe{side}",
            "attachOffsetY": 0.03, "snowShape": "Boot", "snowMelt": True, "pathScale": 0.4}


def snow(level, plan):
    figures = []
    for slot_plan in plan["slots"]:
        slot = slot_plan["slot"]
        figures.append(f"{level}/Player{slot}/Figure")
        figures.extend(f"{level}/Follower{slot}_{i}/Figure" for i in range(FOLLOWERS))
    trackers = [foot_tracker(figure, side) for figure in figures for side in ("L", "R")]
    return {"template": "SnowGround", "name": "Snow", "components": {"SnowGround": {
        "levelStart": f"{level}/Board", "snowGroundAdvance": trackers}}}


def level_file(name, plan):
    children = [board(name, plan), hand(name, plan)]
    for slot_plan in plan["slots"]:
        children.extend(slot_objects(name, slot_plan))
    children.append(snow(name, plan))
    first = plan["slots"][0]
    # The ghost finger drags along a leader's trail into its house: on the tutorial from the
    # start, elsewhere when the guide sends it.
    finger = {"template": "Finger", "name": "Finger"}
    if not plan["tutorial"]:
        finger["active"] = False
    finger.update({"position": point(first["leader"], 0.4),
                   "components": {"GhostFinger": {
                       "leader": f"{name}/Player{first['slot']}",
                       "house": f"{name}/House{first['slot']}",
                       "trail": ground_points(first["trail"])}}})
    children.append(finger)
    if plan["hint"]:
        children.append({"name": "Hint", "components": {"LevelHint": {
            "text": plan["hint"], "panel": "Canvas/Hint", "label": "Canvas/Hint/Text"}}})
    trails = [{"leader": f"Player{s['slot']}", "path": ground_points(s["trail"])}
              for s in plan["slots"]]
    return {"idea": plan["idea"],
            "objects": [{"name": name, "active": False, "children": children}],
            "solution": {"trails": trails, "needsBentRoutes": plan["bent"]}}


def scene_with_levels(scene):
    """The scene "Game" with its file list and the level manager's entries set from PLANS."""
    generated, circle = generated_levels()
    names = [level_name(n) for n in range(1, len(PLANS) + 1)] + generated
    scene["levels"] = [f"levels/{name}.json" for name in names]
    manager = next(o for o in scene["objects"] if o.get("name") == "Manager")
    fields = manager["components"]["ManagerLevels"]
    fields["levels"] = [names[0], *names]
    fields["lastLevel"] = LAST_LEVEL + len(generated)
    fields["nextCircleLevel"] = NEXT_CIRCLE_LEVEL if circle is None else circle
    return scene


def as_text(json_value):
    return json.dumps(json_value, indent=1) + "\n"


def wanted_files(data):
    """Every file this writes, by path, with its text."""
    files = {}
    for number, plan in enumerate(PLANS, start=1):
        name = level_name(number)
        files[data / "levels" / f"{name}.json"] = as_text(level_file(name, plan))
    scene_path = data / "scenes" / "Game.json"
    files[scene_path] = as_text(scene_with_levels(json.loads(scene_path.read_text())))
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when a shipped file differs")
    parser.add_argument("--data", type=Path,
                        default=Path(__file__).resolve().parent.parent / "data")
    args = parser.parse_args()
    files = wanted_files(args.data)
    generated = {args.data / "levels" / f"{name}.json" for name in generated_levels()[0]}
    stale = sorted(set((args.data / "levels").glob("Level*.json")) - set(files) - generated)
    missing = sorted(path for path in generated if not path.exists())
    for path in missing:
        print(f"{path}: listed in {GENERATED.name} but missing", file=sys.stderr)
    if missing:
        return 1
    if args.check:
        differ = [p for p, text in files.items() if not p.exists() or p.read_text() != text]
        for path in differ + stale:
            print(f"{path}: differs from what tools/make_levels.py writes", file=sys.stderr)
        return 1 if differ or stale else 0
    for path in stale:
        path.unlink()
        print("removed", path)
    for path, text in files.items():
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
            print("wrote", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
