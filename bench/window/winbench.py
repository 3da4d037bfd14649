"""What the window scripts share: a virtual display, timed runs of a program with its peak
resident memory, and min/median over repeated runs."""

import ctypes
import ctypes.util
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def build_dir(argv_value):
    d = Path(argv_value) if argv_value else ROOT / "build" / "release"
    for exe in (d / "game" / "curbside", d / "bench" / "window" / "sdl_peer"):
        if not exe.exists():
            sys.exit(f"no {exe}: build the release preset first "
                     "(cmake --preset release && cmake --build --preset release)")
    return d


@contextmanager
def display(given):
    """The display to run on: the one given, else a fresh Xvfb of our own for the script's run.

    A connection to it is held open for as long as the script runs, as a desktop's window
    manager holds one. An X server left by its last client resets itself (Xvfb reloads its GL
    driver, some 25-40 ms), and a program that connects meanwhile waits for it: without the
    held connection, every run that follows another windowed run at once would pay for the
    previous program's exit."""
    if given:
        with _held(given):
            yield given
        return
    if not shutil.which("Xvfb"):
        sys.exit("no Xvfb: apt-get install xvfb, or pass --display of a running X server")
    name = f":{random.randint(300, 399)}"
    xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", "1280x2048x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        socket = Path(f"/tmp/.X11-unix/X{name[1:]}")
        for _ in range(50):
            if socket.exists():
                break
            time.sleep(0.1)
        with _held(name):
            yield name
    finally:
        xvfb.terminate()
        xvfb.wait()


@contextmanager
def _held(name):
    """A connection to display `name` for the duration (see display)."""
    lib = ctypes.util.find_library("X11")
    if not lib:
        sys.exit("no libX11 to hold the display open with")
    x11 = ctypes.CDLL(lib)
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    conn = None
    for _ in range(50):  # a server just started may not take clients yet
        conn = x11.XOpenDisplay(name.encode())
        if conn:
            break
        time.sleep(0.1)
    if not conn:
        sys.exit(f"cannot open display {name}")
    try:
        yield
    finally:
        x11.XCloseDisplay(conn)


def environment(disp=None, renderer=None):
    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "dummy"
    env["CURBSIDE_ASSETS"] = str(ROOT / "assets")
    if disp:
        env["DISPLAY"] = disp
        env["SDL_VIDEODRIVER"] = "x11"
    if renderer:
        env["SDL_RENDER_DRIVER"] = renderer
    return env


def run_measured(cmd, env, timeout=600):
    """Runs cmd to its end: (wall seconds, peak resident MiB, stdout); exits on failure."""
    start = time.perf_counter()
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
        p = subprocess.Popen(cmd, env=env, stdout=out, stderr=err)
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
        p.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        text, errors = out.read(), err.read()
    if p.returncode != 0:
        sys.exit(f"{' '.join(map(str, cmd))} failed ({p.returncode}):\n{errors}")
    return wall, usage.ru_maxrss / 1024.0, text


def fresh_data():
    return tempfile.mkdtemp(prefix="curbside-bench-")


def summary(values):
    return min(values), statistics.median(values)
