"""Prints the benchmarks' figure lines as one table, and writes them as JSON.

Each line: name, value, unit, goal kind ("max", "ratio" or "-"), goal,
baseline name, baseline value; tab-separated.
"""
import json
import sys


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


def row_of(fields):
    name, value, unit, kind, goal, base_name, base_value = fields
    value, goal, base_value = number(value), number(goal), number(base_value)
    ratio = value / base_value if value is not None and base_value else None
    met = None
    if kind == "max" and value is not None:
        met = value <= goal
    elif kind == "ratio" and ratio is not None:
        met = ratio <= goal
    goal_text = "-"
    if kind == "max":
        goal_text = f"≤ {goal:g} {unit}"
    elif kind == "ratio":
        goal_text = f"≤ {goal:g}× {base_name}"
    return {"figure": name, "value": value, "unit": unit, "goal": goal_text, "baseline": base_name,
            "baseline_value": base_value, "ratio": ratio, "met": met}


def main():
    figures_path, json_path = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else ""
    with open(figures_path, encoding="utf-8") as lines:
        rows = [row_of(line.rstrip("\n").split("\t")) for line in lines if line.count("\t") == 6]
    show = lambda v, f: "-" if v is None else format(v, f)
    print(f"{'figure':<48} {'value':>8} {'goal':>16} {'baseline':>18} {'ratio':>6}  met")
    for r in rows:
        base = "-" if r["baseline_value"] is None else f"{r['baseline']} {r['baseline_value']:g}"
        met = {True: "yes", False: "NO", None: "-"}[r["met"]]
        print(f"{r['figure']:<48} {show(r['value'], '8.2f')} {r['goal']:>16} {base:>18} "
              f"{show(r['ratio'], '6.2f')}  {met}")
    if json_path:
        with open(json_path, "w", encoding="utf-8") as out:
            json.dump(rows, out, indent=2, ensure_ascii=False)


main()
