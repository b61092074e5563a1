#!/usr/bin/env python3
"""Ships generated levels after the hand-made ones, in the order of their measured difficulty.

Runs `driftwalk generate` for a pool of more levels than it ships, leaves out the easiest of the
pool (every family keeps a few), orders the rest by the solver's hardness (easiest first, so
each band of ten is harder on average than the one before), names them Level18, Level19, ...
after the hand-made levels, gives the first level of each family its idea hint, measures the
hand-made levels with `driftwalk solve` for the curve, chooses where the cycle replays from, and
writes data/levels/Level18.json on and tools/generated_levels.json. tools/make_levels.py then
writes the level list of data/scenes/Game.json from its own plans and that manifest.

    tools/ship_levels.py [--game build/release/src/driftwalk] [--seed 26] [--count 100]
                         [--pool 160]

The same seed ships the same files. Afterwards run `driftwalk check` and
scripts/difficulty-curve (the plot in docs/levels.md).
"""
import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
import make_levels  # noqa: E402

MANIFEST = ROOT / "tools/generated_levels.json"
BAND = 10
# Large enough that no generated name is the start of another (Level1001 .. Level1999).
SCRATCH_FIRST = 1001
# Levels of each family that stay in the shipped set however easy they are, so that every idea
# the generator knows is played.
KEPT_PER_FAMILY = 3


def hardness(difficulty):
    """As the generator's hardnessOf: mostly the share of sampled trail sets that lose."""
    return round(10.0 * (1.0 - difficulty["winShare"]) + difficulty["leaders"] +
                 0.25 * difficulty["stickmen"] + 0.3 * difficulty["waypoints"], 3)


def renamed(value, old, new):
    """`value` with every reference to the level object `old` pointing at `new` instead."""
    if isinstance(value, dict):
        return {key: renamed(item, old, new) for key, item in value.items()}
    if isinstance(value, list):
        return [renamed(item, old, new) for item in value]
    if isinstance(value, str) and (value == old or value.startswith(old + "/")):
        return new + value[len(old):]
    return value


def with_hint(level, text):
    children = level["objects"][0]["children"]
    # A level that brings a new idea also sends the ghost finger back by itself.
    for child in children:
        guide = child.get("components", {}).get("TrailGuide")
        if guide is not None:
            guide["comesBack"] = True
    children.append({"name": "Hint", "components": {"LevelHint": {
        "text": text, "panel": "Canvas/Hint", "label": "Canvas/Hint/Text"}}})


def hand_made_curve(game):
    """The solver's difficulty of each hand-made level, as entries 1 to 17 of the cycle."""
    curve = []
    for number in range(1, len(make_levels.PLANS) + 1):
        out = subprocess.run([str(game), "--assets", str(ROOT / "data"), "solve", "--level",
                              str(number), "--threads", "2", "--seconds", "600",
                              "--max-candidates", "600"],
                             check=True, capture_output=True, text=True).stdout
        difficulty = json.loads(out)["difficulty"]
        curve.append({"level": make_levels.level_name(number), "hardness": hardness(difficulty),
                      "difficulty": difficulty})
    return curve


def shipped_from(pool, count):
    """The `count` levels of the pool to ship, easiest first: the easiest of the pool are left
    out, so the generated curve does not fall back to the first lessons after the hardest
    hand-made levels, except that every family keeps KEPT_PER_FAMILY levels (or all it has)."""
    # Stable: levels rated alike keep the order they were drawn in.
    ordered = sorted(enumerate(pool), key=lambda pair: (pair[1]["hardness"], pair[0]))
    per_family = {}
    for _, entry in ordered:
        per_family[entry["family"]] = per_family.get(entry["family"], 0) + 1
    left_out = set()
    for position, (_, entry) in enumerate(ordered):
        if len(ordered) - len(left_out) <= count:
            break
        if per_family[entry["family"]] > KEPT_PER_FAMILY:
            per_family[entry["family"]] -= 1
            left_out.add(position)
    return [entry for position, (_, entry) in enumerate(ordered) if position not in left_out]


def circle_start(first_entry, levels):
    """The entry the cycle replays from: the first band of the generated curve whose average
    hardness passes the middle of the curve's range, so a player who has seen everything comes
    back to the harder part rather than the easy start."""
    values = [level["hardness"] for level in levels]
    middle = (min(values) + max(values)) / 2
    for start in range(0, len(values), BAND):
        band = values[start:start + BAND]
        if sum(band) / len(band) >= middle:
            return first_entry + start
    return first_entry


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", type=Path, default=ROOT / "build/release/src/driftwalk")
    parser.add_argument("--seed", type=int, default=26)
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--pool", type=int, default=160,
                        help="levels generated to choose the shipped ones from")
    args = parser.parse_args()
    pool = max(args.pool, args.count)
    first_number = len(make_levels.PLANS) + 1
    with tempfile.TemporaryDirectory(prefix="ship-levels-") as folder:
        out = Path(folder)
        subprocess.run([str(args.game), "--assets", str(ROOT / "data"), "generate", "--seed",
                        str(args.seed), "--count", str(pool), "--first", str(SCRATCH_FIRST),
                        "--out", str(out)], check=True)
        index = json.loads((out / "generated.json").read_text())["levels"]
        ordered = shipped_from(index, args.count)
        levels_dir = ROOT / "data/levels"
        for stale in levels_dir.glob("Level*.json"):
            number = int(stale.stem[len("Level"):])
            if number >= first_number:
                stale.unlink()
        shipped = []
        seen_families = set()
        for position, entry in enumerate(ordered):
            old = Path(entry["file"]).stem
            new = make_levels.level_name(first_number + position)
            level = renamed(json.loads((out / entry["file"]).read_text()), old, new)
            hinted = entry["family"] not in seen_families and bool(entry["hint"])
            if hinted:
                with_hint(level, entry["hint"])
            seen_families.add(entry["family"])
            (levels_dir / f"{new}.json").write_text(json.dumps(level, indent=1) + "\n")
            shipped.append({"level": new, "family": entry["family"], "hint": hinted,
                            "hardness": entry["hardness"], "difficulty": entry["difficulty"],
                            "signature": entry["signature"]})
    manifest = {
        "seed": args.seed,
        "pool": pool,
        "nextCircleLevel": circle_start(first_number, shipped),
        "handMade": hand_made_curve(args.game),
        "generated": shipped,
    }
    MANIFEST.write_text(json.dumps(manifest, indent=1) + "\n")
    print(f"ship_levels: {len(shipped)} levels, Level{first_number:02d} to "
          f"{shipped[-1]['level']}; the cycle replays from entry {manifest['nextCircleLevel']}")
    # The scene's level list, from the hand-made plans and this manifest.
    subprocess.run([sys.executable, str(ROOT / "tools/make_levels.py")], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
