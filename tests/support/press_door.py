#!/usr/bin/python3
"""Does a door's action through AT-SPI, as a screen reader does for its user: press_door.py <n>.
Waits up to 20 s for the calendar's door "Türchen <n>" to appear on the accessibility bus; exit
code 0 when its "press" action was done, 1 when it was not found or offers no such action."""
import sys
import time

import pyatspi


def find_door(node, name):
    """The push button (whatever this release names that role) with the given name below node, or None."""
    try:
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
            return node
        for child in node:
            if child is not None:
                found = find_door(child, name)
                if found is not None:
                    return found
    except Exception:  # an object gone while walking: look again
        return None
    return None


def main():
    name = "Türchen " + sys.argv[1]
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "adventskalender":
                door = find_door(app, name)
                if door is not None:
                    action = door.queryAction()
                    names = [action.getName(i) for i in range(action.nActions)]
                    lowered = [n.lower() for n in names]
                    if "press" not in lowered:
                        print(f"{name} offers no press action: {names}", file=sys.stderr)
                        return 1
                    action.doAction(lowered.index("press"))
                    return 0
        time.sleep(0.2)
    print(f"{name} was not found on the accessibility bus", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
