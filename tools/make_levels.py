#!/usr/bin/env python3
"""Writes data/levels/*.json from the compact level plans below.

A level file is plain scene data; this only saves typing the ten followers of every slot and
keeps names, tags and references consistent. Edit a plan, run this, and run `driftwalk check`.
"""
import json
from pathlib import Path

SLOT_TAGS = {1: "Player", 2: "Player2", 3: "Player3", 4: "Player4"}
CONTROLLERS = {1: ("MouseNavi", "NaviControl"), 2: ("MouseNavi2", "NaviControl2"),
               3: ("MouseNavi3", "NaviControl3"), 4: ("MouseNavi4", "NaviControl4")}
FOLLOWERS = 10
LEADER_Y = 0.15

# Each slot: leader and house at ground points (x, z), the waiting stickmen, and the trail that
# wins the level (the reference solution: it passes the stickmen and ends in the house).
PLANS = [
    {"name": "Level01", "tutorial": True, "slots": [
        {"slot": 1, "leader": (0, -5), "house": (0, 6), "stickmen": [],
         "trail": [(0, -5), (0, 0), (0, 6)]}]},
    {"name": "Level02", "slots": [
        {"slot": 1, "leader": (-2, -5), "house": (2, 6), "stickmen": [(-2.5, -1), (0, 2.5)],
         "trail": [(-2, -5), (-2.5, -1), (0, 2.5), (2, 6)]}]},
    {"name": "Level03", "slots": [
        {"slot": 1, "leader": (-3, -5), "house": (-2.8, 6), "stickmen": [(-3.2, 0.5)],
         "trail": [(-3, -5), (-3.2, 0.5), (-2.8, 6)]},
        {"slot": 2, "leader": (3, -5), "house": (2.8, 6), "stickmen": [(3.2, 0.5)],
         "trail": [(3, -5), (3.2, 0.5), (2.8, 6)]}]},
    {"name": "Level04", "slots": [
        {"slot": 1, "leader": (-3, -5), "house": (-2.6, 6.5), "stickmen": [(-1, -2), (-3, 2.5)],
         "trail": [(-3, -5), (-1, -2), (-3, 2.5), (-2.6, 6.5)]},
        {"slot": 2, "leader": (3, -5), "house": (2.6, 6.5), "stickmen": [(1.2, 0), (3.2, 3)],
         "trail": [(3, -5), (1.2, 0), (3.2, 3), (2.6, 6.5)]}]},
    {"name": "Level05", "slots": [
        {"slot": 1, "leader": (-3.2, -5), "house": (-3.0, 6.5), "stickmen": [(-3.3, 0)],
         "trail": [(-3.2, -5), (-3.3, 0), (-3.0, 6.5)]},
        {"slot": 2, "leader": (0, -5.5), "house": (0, 6.5), "stickmen": [(0.2, 0.5)],
         "trail": [(0, -5.5), (0.2, 0.5), (0, 6.5)]},
        {"slot": 3, "leader": (3.2, -5), "house": (3.0, 6.5), "stickmen": [(3.3, 0)],
         "trail": [(3.2, -5), (3.3, 0), (3.0, 6.5)]}]},
    {"name": "Level06", "slots": [
        {"slot": 1, "leader": (-3.3, -5.5), "house": (-3.1, 6.5), "stickmen": [(-3.3, 0.5)],
         "trail": [(-3.3, -5.5), (-3.3, 0.5), (-3.1, 6.5)]},
        {"slot": 2, "leader": (-1.1, -5.5), "house": (-1.2, 3), "stickmen": [],
         "trail": [(-1.1, -5.5), (-1.2, 3)]},
        {"slot": 3, "leader": (1.1, -5.5), "house": (1.2, 3), "stickmen": [],
         "trail": [(1.1, -5.5), (1.2, 3)]},
        {"slot": 4, "leader": (3.3, -5.5), "house": (3.1, 6.5), "stickmen": [(3.3, 0.5)],
         "trail": [(3.3, -5.5), (3.3, 0.5), (3.1, 6.5)]}]},
]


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
        "effectDestroy": "Boom",
        "arrow": f"{level}/Arrow{slot}",
        "hand": f"{level}/Hand",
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
                       "textLevel": "Canvas/TopBar/LevelLabel", "finger": f"{level}/Finger"})
    return {"name": "Board", "components": {
        "LevelStart": fields, "AudioSource": {"sound": "pickup", "group": "pickup"}}}


def hand(level, plan):
    fields = {}
    for slot_plan in plan["slots"]:
        slot = slot_plan["slot"]
        fields[f"player{slot}Obj"] = f"{level}/Player{slot}"
        fields[f"player{slot}Effect"] = f"Select{slot}"
    return {"template": "Hand", "name": "Hand", "components": {"Hand": fields}}


def level_file(plan):
    name = plan["name"]
    children = [board(name, plan), hand(name, plan)]
    for slot_plan in plan["slots"]:
        children.extend(slot_objects(name, slot_plan))
    if plan.get("tutorial"):
        first = plan["slots"][0]
        children.append({"template": "Finger", "name": "Finger",
                         "position": point(first["leader"], 0.4)})
    trails = [{"leader": f"Player{s['slot']}", "path": [list(p) for p in s["trail"]]}
              for s in plan["slots"]]
    return {"objects": [{"name": name, "active": False, "children": children}],
            "solution": {"trails": trails}}


def main():
    out = Path(__file__).resolve().parent.parent / "data" / "levels"
    out.mkdir(parents=True, exist_ok=True)
    for plan in PLANS:
        path = out / f"{plan['name']}.json"
        path.write_text(json.dumps(level_file(plan), indent=1) + "\n")
        print("wrote", path.relative_to(out.parent.parent))


if __name__ == "__main__":
    main()
