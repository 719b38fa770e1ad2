#!/usr/bin/env python3
"""Measures peilrad beside its floors and prints one table; bench/run builds and then runs this.

Every figure comes from this run. Times are CLOCK_MONOTONIC: this script reads the clock just
before it starts a process, and the process (peilrad or the floor program, with
PEILRAD_BENCH_LOG set) appends a line with the clock's reading around each present, each busy
wait and each input event handed to the program, with the event's arrival stamp. The real window
runs on a private Xvfb and gets its keys from xdotool, through the X server, as a keyboard's
would come.

  start-up        process start (this script's clock before the fork) to the end of the first
                  present of the start screen; floor: bench/floor, the same window (or, headless,
                  a surface in memory) with one line of SDL2_ttf text
  item build      bench/item_bench (Google Benchmark): one LesabNextPeilrad or StellNextPeilrad,
                  swing off, composed but not presented; floor: one clear of a surface that size
  input to screen arrow keys in the read item, turn steps in the set item: arrival stamp to the
                  start of the present (our work), and the present itself
  swing           the twelve steps of the first item's swing: from the swing's first wait, then
                  from each step's present to the next
  idle CPU        utime + stime of /proc/PID/stat while the read item waits for its answer
  peak memory     VmHWM of /proc/PID/status after the read item was built and its frame moved
                  by the arrow keys (not answered)
"""
import argparse
import datetime
import json
import os
import platform
import shlex
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT = 40, 38, 37, 39


def progress(text):
    print("bench: " + text, file=sys.stderr, flush=True)


def now_ns():
    return time.monotonic_ns()


# --- processes and logs -------------------------------------------------------------------------

class Xvfb:
    """A private X server of the given size, stopped on exit."""

    def __init__(self, size):
        self.size = size

    def __enter__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", self.size + "x24",
                                      "-nolisten", "tcp"], pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            sys.exit("bench: Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


def read_log(path):
    """The probe lines as tuples: ('present', start, end), ('wait', start, ns), ('input', kind, code, stamp)."""
    out = []
    if not os.path.exists(path):
        return out
    with open(path) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if w[0] in ("present", "wait"):
                out.append((w[0], int(w[1]), int(w[2])))
            elif w[0] == "input":
                out.append((w[0], w[1], int(w[2]), int(w[3])))
    return out


def wait_until(condition, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.005)
    raise RuntimeError("bench: timed out waiting for " + what)


def wait_quiet(log, quiet_s=0.4, timeout=15):
    """Until the program has presented nothing for quiet_s: the item is built and waits."""
    last = [len(read_log(log)), time.monotonic()]

    def quiet():
        n = len(read_log(log))
        if n != last[0]:
            last[0], last[1] = n, time.monotonic()
        return time.monotonic() - last[1] >= quiet_s

    wait_until(quiet, timeout, "the program to settle")


def launch_command(run_dir, *options):
    """Prepares the demo suite's settings in run_dir the way tools/launch does; the command line."""
    out = subprocess.check_output([os.path.join(ROOT, "tools", "launch"), "--dry-run", "--run-dir", run_dir,
                                   *options], text=True)
    return shlex.split(out.strip())[1]


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def peak_rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), check=True)


# --- measurements -------------------------------------------------------------------------------

class Bench:
    def __init__(self, build, runs, work):
        self.peilrad = os.path.join(build, "peilrad")
        self.floor = os.path.join(build, "bench", "floor", "floor")
        self.item_bench = os.path.join(build, "bench", "item_bench")
        self.runs = runs
        self.work = work
        self.serial = 0

    def fresh_log(self):
        self.serial += 1
        return os.path.join(self.work, "probe%d.log" % self.serial)

    def env(self, log, **extra):
        env = {k: v for k, v in os.environ.items() if not k.startswith("PEILRAD_")}
        env["PEILRAD_BENCH_LOG"] = log
        env.update(extra)
        return env

    def start_screen_command(self):
        run_dir = os.path.join(self.work, "start")
        return run_dir, launch_command(run_dir, "--no-offer")

    def startup_once(self, program, headless, size, display=None, extra_env=None):
        """ms from process start to the end of the first present; the peak memory then (MB)."""
        log = self.fresh_log()
        env = self.env(log, **(extra_env or {}))
        if display:
            env["DISPLAY"] = display
        if program == "floor":
            cmd, cwd = [self.floor] + (["headless"] if headless else []), self.work
            if headless:
                env["PEILRAD_SCREEN"] = size
        else:
            run_dir, line = self.start_screen_command()
            cmd, cwd = [self.peilrad, line], run_dir
            if headless:
                script = os.path.join(self.work, "empty.script")
                open(script, "w").close()
                env.update(PEILRAD_BACKEND="headless", PEILRAD_SCREEN=size, PEILRAD_SCRIPT=script)
        t0 = now_ns()
        proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_until(lambda: any(e[0] == "present" for e in read_log(log)) or proc.poll() is not None, 20,
                       "a first present")
            peak = peak_rss_mb(proc.pid) if proc.poll() is None else float("nan")
        finally:
            stop(proc)
        first = next((e for e in read_log(log) if e[0] == "present"), None)
        if not first:
            raise RuntimeError("bench: %s presented nothing" % program)
        return (first[2] - t0) / 1e6, peak

    def startup(self, headless, size, display=None, extra_env=None):
        progress("start-up, %s %s%s" % ("headless" if headless else "window", size, " " + str(extra_env) if extra_env else ""))
        ours, floor, peaks = [], [], []
        for _ in range(self.runs):  # interleaved, so that a busy moment hits both alike
            floor.append(self.startup_once("floor", headless, size, display, extra_env)[0])
            t, peak = self.startup_once("peilrad", headless, size, display, extra_env)
            ours.append(t)
            peaks.append(peak)
        return statistics.median(ours), statistics.median(floor), max(peaks)

    def item_builds(self):
        progress("item builds")
        read_dir, set_dir = os.path.join(self.work, "items-read"), os.path.join(self.work, "items-set")
        env = dict(os.environ,
                   PEILRAD_BENCH_READ=launch_command(read_dir, "--level", "2", "--items", "999", "--samples", "0",
                                                     "--no-offer"),
                   PEILRAD_BENCH_SET=launch_command(set_dir, "--exercise", "set", "--level", "4", "--items", "999",
                                                    "--samples", "0", "--no-offer"))
        out = subprocess.check_output([self.item_bench, "--benchmark_format=json", "--benchmark_repetitions=3",
                                       "--benchmark_report_aggregates_only=true"], env=env,
                                      stderr=subprocess.DEVNULL, text=True)
        result = {}
        for b in json.loads(out)["benchmarks"]:
            if b.get("aggregate_name") == "median":
                name = b["run_name"].split("/iterations")[0]  # BM_ReadItem/1920/1080
                result[name] = b["real_time"]  # ms, the unit the benchmarks report in
        return result

    def window_session(self, size, exercise, keys, extra_env=None, idle_s=0.0):
        """One run in the window up to an answerable item, then keys: a dict of figures."""
        progress("window %s, %s exercise%s" % (size, exercise, " " + str(extra_env) if extra_env else ""))
        log = self.fresh_log()
        run_dir = os.path.join(self.work, "window-" + exercise)
        line = launch_command(run_dir, "--exercise", exercise, "--level", "1", "--items", "30", "--samples", "0",
                              "--no-offer")
        figures = {}
        with Xvfb(size) as x:
            env = self.env(log, DISPLAY=x.display, **(extra_env or {}))
            proc = subprocess.Popen([self.peilrad, line], cwd=run_dir, env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            try:
                wait_until(lambda: any(e[0] == "present" for e in read_log(log)), 20, "the start screen")
                wait_quiet(log)
                xdotool(x.display, "key", "Return")  # continue: the first item, with its swing
                wait_until(lambda: swing_steps(read_log(log)) is not None, 20, "the swing")
                wait_quiet(log)
                figures["swing"] = swing_steps(read_log(log))
                if idle_s:
                    before = cpu_ticks(proc.pid)
                    time.sleep(idle_s)
                    figures["idle_cpu"] = 100.0 * (cpu_ticks(proc.pid) - before) / os.sysconf("SC_CLK_TCK") / idle_s
                start = len(read_log(log))
                for k in keys:
                    xdotool(x.display, "keydown", k)
                    time.sleep(0.04)
                    xdotool(x.display, "keyup", k)
                    time.sleep(0.08)
                wait_quiet(log, 0.3)
                figures["input"] = input_to_screen(read_log(log)[start:])
                figures["peak"] = peak_rss_mb(proc.pid)
            finally:
                stop(proc)
        return figures


def swing_steps(log):
    """The twelve step times (ms) of the first swing in the log: the swing starts with a busy wait,
    and each of its steps ends in a present, with nothing presented in between. A step that comes
    late does not wait, so the steps are the twelve presents after the first wait."""
    first = next((i for i, e in enumerate(log) if e[0] == "wait"), None)
    if first is None:
        return None
    presents = [e for e in log[first + 1:] if e[0] == "present"][:12]
    if len(presents) < 12:
        return None
    steps = [(presents[0][1] - log[first][1]) / 1e6]
    steps += [(presents[i][1] - presents[i - 1][1]) / 1e6 for i in range(1, 12)]
    return steps


def input_to_screen(log):
    """(our work, present) in ms for each key-down: its arrival stamp to the start of the next
    present, and that present."""
    out = []
    for i, e in enumerate(log):
        if e[0] == "input" and e[1] == "keydown":
            nxt = next((p for p in log[i + 1:] if p[0] == "present"), None)
            if nxt:
                out.append(((nxt[1] - e[3]) / 1e6, (nxt[2] - nxt[1]) / 1e6))
    return out


# --- the table ----------------------------------------------------------------------------------

def fmt_ms(v):
    return "%.2f ms" % v if v < 10 else "%.1f ms" % v


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(ROOT, "build-bench"))
    p.add_argument("--runs", type=int, default=9, help="start-ups of each program per row (median)")
    p.add_argument("--keys", type=int, default=20, help="key-downs per exercise for input to screen")
    p.add_argument("--idle", type=float, default=10.0, help="seconds of idle CPU measured")
    p.add_argument("--no-compare", action="store_true", help="leave out the GL-renderer comparison")
    a = p.parse_args()

    load_before = os.getloadavg()
    rows = []  # (measure, ours, floor, ratio, target, met)

    def row(measure, ours, floor, ratio, target, met):
        rows.append((measure, ours, floor, ratio, target, "met" if met else "MISSED"))

    with tempfile.TemporaryDirectory(prefix="peilrad-bench-") as work:
        b = Bench(os.path.abspath(a.build), a.runs, work)
        for size in ("1920x1080", "800x600"):
            ours, floor, _ = b.startup(True, size)
            row("start-up, headless %s" % size, fmt_ms(ours), fmt_ms(floor), "%.2fx" % (ours / floor),
                "<= 1.3x floor", ours / floor <= 1.3)
        for size in ("1920x1080", "800x600"):
            with Xvfb(size) as x:
                ours, floor, _ = b.startup(False, size, x.display)
            row("start-up, window %s" % size, fmt_ms(ours), fmt_ms(floor), "%.2fx" % (ours / floor),
                "<= 1.3x floor", ours / floor <= 1.3)

        items = b.item_builds()
        for exercise, name in (("read", "BM_ReadItem"), ("set", "BM_SetItem")):
            for (w, h), limit in (((1920, 1080), 2.0), ((3840, 2160), 6.0)):
                ours = items["%s/%d/%d" % (name, w, h)]
                clear = items["BM_Clear/%d/%d" % (w, h)]
                row("item build, %s %dx%d" % (exercise, w, h), fmt_ms(ours), fmt_ms(clear) + " clear",
                    "%.1fx" % (ours / clear), "< %g ms" % limit, ours < limit)

        read = b.window_session("1920x1080", "read", ["Down", "Down", "Up"] * (a.keys // 3 + 1), idle_s=a.idle)
        sett = b.window_session("1920x1080", "set", ["Right", "Right", "Left"] * (a.keys // 3 + 1))
        for label, s in (("read: arrow key", read), ("set: turn step", sett)):
            work_ms = [w for w, _ in s["input"]]
            pres_ms = [p for _, p in s["input"]]
            if not work_ms:
                row("input to screen, " + label, "no presents", "", "", "< 1 ms work", False)
                continue
            row("input to screen, " + label,
                "work %s (max %s), present %s" % (fmt_ms(statistics.median(work_ms)), fmt_ms(max(work_ms)),
                                                   fmt_ms(statistics.median(pres_ms))),
                "", "n=%d" % len(work_ms), "< 1 ms work", statistics.median(work_ms) < 1.0)
        steps = read["swing"] + sett["swing"]
        worst = max(abs(t - 70.0) for t in steps)
        row("swing steps (24: read + set item)", "mean %.2f ms, worst %+.2f ms" % (
            statistics.mean(steps), max(steps, key=lambda t: abs(t - 70.0)) - 70.0), "70 ms", "",
            "within 1 ms", worst <= 1.0)
        row("idle CPU, read item waiting", "%.2f %% of a core over %g s" % (read["idle_cpu"], a.idle), "", "",
            "< 0.5 %", read["idle_cpu"] < 0.5)
        big = b.window_session("3840x2160", "read", ["Down", "Up"])
        row("peak memory, window 1920x1080", "%.1f MB" % read["peak"], "", "", "< 48 MB", read["peak"] < 48)
        row("peak memory, window 3840x2160", "%.1f MB" % big["peak"], "", "", "(none)", True)

        compare = []
        if not a.no_compare:
            gl = {"SDL_FRAMEBUFFER_ACCELERATION": "1"}
            with Xvfb("1920x1080") as x:
                xs_start, _, xs_peak = b.startup(False, "1920x1080", x.display)
                gl_start, _, gl_peak = b.startup(False, "1920x1080", x.display, gl)
            gl_read = b.window_session("1920x1080", "read", ["Down", "Down", "Up"] * 3, extra_env=gl)
            compare = [
                ("start-up, window 1920x1080", fmt_ms(xs_start), fmt_ms(gl_start)),
                ("peak memory at the start screen", "%.1f MB" % xs_peak, "%.1f MB" % gl_peak),
                ("present of an arrow step", fmt_ms(statistics.median(p for _, p in read["input"])),
                 fmt_ms(statistics.median(p for _, p in gl_read["input"]))),
                ("peak memory after a read item", "%.1f MB" % read["peak"], "%.1f MB" % gl_read["peak"]),
            ]

    load_after = os.getloadavg()
    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
    print("peilrad bench, %s UTC, %s, %d cores, %s %s" % (
        datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), cpu, os.cpu_count(), platform.system(),
        platform.release()))
    print("load average before %.2f, after %.2f (start-ups: median of %d, interleaved with the floor)" % (
        load_before[0], load_after[0], a.runs))
    print()
    head = ("measure", "ours", "floor", "ratio", "target", "")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(6)]
    for r in [head] + rows:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
        if r is head:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    if compare:
        print()
        print("window presentation: window surface through XShm (chosen) against SDL_Renderer on OpenGL")
        head = ("measure", "XShm surface", "GL renderer")
        widths = [max(len(r[i]) for r in compare + [head]) for i in range(3)]
        for r in [head] + compare:
            print("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")
            if r is head:
                print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    return 0


if __name__ == "__main__":
    sys.exit(main())
