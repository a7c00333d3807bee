"""What a screen reader hears of a keyboard walk: run by scripts/hear-walk inside its own
D-Bus session and X display. Prints the window's controls as AT-SPI names them, then each
focus change and each announcement (a name change) as the walk goes by keys alone."""

import os
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

PROGRAM = os.environ["RAVNALO_PROGRAM"]
LANGUAGE = os.environ.get("RAVNALO_LANGUAGE", "hr")
heard = []


def said(text):
    heard.append(text)
    print(text, flush=True)


def describe(acc):
    name = acc.name or ""
    description = acc.description or ""
    role = acc.getRoleName()
    return f"{role} „{name}“" + (f" ({description})" if description else "")


def ravnalo():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name and "ravnalo" in app.name.lower():
            return app
    return None


def walk_tree(acc, depth, out):
    try:
        out.append("  " * depth + describe(acc))
        for child in acc:
            if child is not None:
                walk_tree(child, depth + 1, out)
    except Exception as error:  # a control gone while read
        out.append("  " * depth + f"(unreadable: {error})")


def on_event(event):
    source = event.source
    try:
        if event.type.startswith("focus") or event.type.startswith(
                "object:state-changed:focused"):
            if event.type.startswith("focus") or event.detail1:
                said(f"focus: {describe(source)}")
        elif event.type.startswith("object:property-change:accessible-name"):
            said(f"announced: {source.getRoleName()} „{source.name}“")
    except Exception:
        pass


def keys(*sequence):
    for key in sequence:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=False)
        time.sleep(0.15)


def focused_name():
    app = ravnalo()
    found = []

    def look(acc):
        try:
            if acc.getState().contains(pyatspi.STATE_FOCUSED):
                found.append(acc.name)
            for child in acc:
                if child is not None:
                    look(child)
        except Exception:
            pass

    if app is not None:
        look(app)
    return found[0] if found else None


def point_list_lines():
    app = ravnalo()
    lines = []

    def look(acc, inside):
        try:
            inside = inside or acc.getRoleName() == "list"
            if inside and acc.getRoleName() == "list item":
                lines.append(acc.name)
            for child in acc:
                if child is not None:
                    look(child, inside)
        except Exception:
            pass

    if app is not None:
        look(app, False)
    return lines


def script(process):
    for _ in range(100):
        if ravnalo() is not None:
            break
        time.sleep(0.1)
    time.sleep(1.5)
    app = ravnalo()
    if app is None:
        said("no Ravnalo on the accessibility bus")
        GLib.idle_add(pyatspi.Registry.stop)
        return
    tree = []
    walk_tree(app, 0, tree)
    print("== the window's controls", flush=True)
    print("\n".join(tree), flush=True)
    print("== a walk by keys", flush=True)
    subprocess.run(["xdotool", "search", "--sync", "--name", "Ravnalo|Eksperimentalna|Experimental",
                    "windowactivate", "--sync"], check=False, capture_output=True)
    keys("alt+n")  # the first pass
    # Tab on to the picture area.
    picture = {"hr": "Slika", "en": "Picture"}.get(LANGUAGE, "Slika")
    for _ in range(30):
        name = focused_name() or ""
        if name.startswith(picture):
            break
        keys("Tab")
    # The walk's start, then three points a ruler apart, by the keyboard pointer.
    keys("ctrl+shift+Right", "ctrl+shift+Right", "space")
    for _ in range(3):
        keys(*(["ctrl+shift+Right"] * 12), "Return")
    time.sleep(0.5)
    print("== the point list's lines", flush=True)
    for line in point_list_lines():
        print(f"  {line}", flush=True)
    keys({"hr": "alt+k", "en": "alt+e"}.get(LANGUAGE, "alt+k"))  # Kraj / End
    time.sleep(1.0)
    print("== the point list's lines after the end", flush=True)
    for line in point_list_lines():
        print(f"  {line}", flush=True)
    GLib.idle_add(pyatspi.Registry.stop)


def main():
    process = subprocess.Popen([PROGRAM, "--jezik", LANGUAGE, "--primjer", "koch"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pyatspi.Registry.registerEventListener(on_event, "focus:", "object:state-changed:focused",
                                           "object:property-change:accessible-name")
    threading.Thread(target=script, args=(process,), daemon=True).start()
    GLib.timeout_add_seconds(60, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
    return 0 if heard else 1


if __name__ == "__main__":
    sys.exit(main())
