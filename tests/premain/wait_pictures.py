#!/usr/bin/env python3
"""The steps of ZULPre's display check that are taken while the program
waits for another program's save (it gives up after 10 s), all from this one
process, so that a loaded machine does not spend the wait starting a process
for each. Each waits for what it needs (the program inside its wait, a
picture that shows a change), 5 s at most, never for a time. Prints its
findings as NAME=VALUE lines for the shell ("" for no), and leaves the
pictures of the top of the screen in OUT (NAME.rgb, and NAME.png to look at).

  wait_pictures.py held PID HELD GO OUT
      the program PID, just started, waits at its start while HELD is held:
      its window on the screen, the pictures during the wait (a window over
      it and away, a click on the menu); then GO is made (the holder lets go)
  wait_pictures.py saving PID HELD GO OUT
      the menu "Tệp" of the program PID is open: a click on "Ghi tệp", the
      same pictures while the save waits, then GO
  wait_pictures.py taken PID OUT NAME CLICKED [X Y]
      after the wait (with the pointer moved to X, Y first, where given): a
      menu of the program opens, and the picture NAME differs from CLICKED
      where the menu opens; also the cursor then
"""
import os
import shlex
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from x_display import Display, holds_open  # noqa: E402
from xwd2png import write_png  # noqa: E402

TOP = (0, 0, 540, 200)      # the pictures: the top of the main window
OVER = (240, 0, 300, 200)   # where a window is put over it (right of the menus)
MENU = (5, 20, 180, 140)    # where the menu "Tệp" opens
LONGEST = 5.0               # seconds a step waits for what it needs
STARTING = 60.0             # seconds a program may take to start on a loaded machine


def crop(rows, rect):
    x, y, w, h = rect
    return [r[3 * x:3 * (x + w)] for r in rows[y:y + h]]


def until(test, longest=LONGEST):
    """Whether `test` comes true within `longest` seconds."""
    end = time.monotonic() + longest
    while True:
        if test():
            return True
        if time.monotonic() >= end:
            return False
        time.sleep(0.02)


class Check:
    def __init__(self, out):
        self.d, self.out, self.found, self.pictures = Display(), out, {}, {}
        self.begun, self.steps = time.monotonic(), []

    def step(self, name):
        """Notes when a step was reached, said where a run does not count."""
        self.steps.append(f"{name}@{int((time.monotonic() - self.begun) * 1000)}")
        self.found["steps"] = " ".join(self.steps)

    def picture(self):
        return self.d.picture(*TOP)

    def keep(self, name, rows):
        self.pictures[name] = rows
        return rows

    def settled(self):
        """A picture once the top is painted (not of one colour, as a window
        not painted yet is) and stays as it is (two in turn agree)."""
        last = [self.picture()]

        def same_again():
            time.sleep(0.2)
            now = self.picture()
            same, last[0] = now == last[0] and any(r != now[0] for r in now), now
            return same
        until(same_again)
        return last[0]

    def covered_and_uncovered(self, before, covered=None):
        """A window over the program's and away, until the program has
        painted the place again as in `before`: as X gives a program its
        events in order, it has then taken every event given before. Whether
        the window showed, whether the place was painted again, and the
        picture then; `covered`, where given, names the one while covered."""
        window = self.d.cover(*OVER)
        shot = [None]

        def shows_cover():
            shot[0] = self.picture()
            return crop(shot[0], OVER) != crop(before, OVER)
        shown = until(shows_cover)
        if covered:
            self.keep(covered, shot[0])
        self.d.uncover(window)

        def painted():
            shot[0] = self.picture()
            return crop(shot[0], OVER) == crop(before, OVER)
        return shown, until(painted), shot[0]

    def during_wait(self, pid, held, go, waiting, before):
        """The click on the menu while the program waits, and the pictures;
        then GO."""
        self.d.move(15, 10)
        self.d.click()
        clicked = self.keep("clicked", self.covered_and_uncovered(before)[2])
        self.step("clicked")
        self.found["clickedQuiet"] = "yes" if clicked == before else ""
        self.found["menuQuiet"] = "yes" if crop(clicked, MENU) == crop(before, MENU) else ""
        # A window of the program beside its main one: a menu, or a box.
        self.found["othersMeanwhile"] = str(self.d.windows_of(pid) - 1)
        self.found["stillWaiting"] = "yes" if holds_open(pid, held) else ""
        open(go, "w").close()
        self.step("go")
        self.found["waiting"] = waiting

    def held(self, pid, held, go):
        # Started with the program: its window on the screen while it waits.
        # The wait begins once the program has HELD open: not before the last
        # look that did not find it so.
        self.found["start"] = ""

        def shown_waiting():
            if holds_open(pid, held) and self.d.windows_of(pid) >= 1:
                return True
            self.found["start"] = str(int(time.time() * 1000))
            return False
        shown = until(shown_waiting, STARTING)
        # (Nothing said: no window beside the main one, as a box.)
        self.found["shownWaiting"] = "yes" if shown and self.d.windows_of(pid) == 1 else ""
        self.step("waits")
        self.d.move(640, 600)
        waiting = self.keep("waiting", self.settled())
        self.step("settled")
        covered, uncovered, rows = self.covered_and_uncovered(waiting, covered="covered")
        self.keep("uncovered", rows)
        self.found["covered"] = "yes" if covered else ""
        self.found["uncovered"] = "yes" if uncovered else ""
        self.step("uncovered")
        cursor = self.d.cursor()  # some seconds into the wait, the pointer where it was
        self.during_wait(pid, held, go, cursor, waiting)

    def saving(self, pid, held, go):
        self.found["start"] = str(int(time.time() * 1000))
        self.d.move(63, 72)  # "Ghi tệp ..."
        self.d.click()
        until(lambda: holds_open(pid, held))
        self.step("waits")
        # The menu closed, and the window under it painted again.
        until(lambda: self.d.windows_of(pid) == 1)
        saving = self.keep("saving", self.covered_and_uncovered(self.picture())[2])
        self.during_wait(pid, held, go, self.d.cursor(), saving)

    def taken(self, pid, name, clicked, moveTo):
        if moveTo:
            self.d.move(*moveTo)
        self.found["opened"] = "yes" if until(lambda: self.d.windows_of(pid) >= 2) else ""
        rows = self.keep(name, self.picture())
        self.found["changed"] = "yes" if crop(rows, MENU) != crop(clicked, MENU) else ""
        self.found["cursor"] = self.d.cursor()

    def save(self):
        for name, rows in self.pictures.items():
            with open(os.path.join(self.out, name + ".rgb"), "wb") as f:
                f.write(b"".join(rows))
            write_png(os.path.join(self.out, name + ".png"), TOP[2], TOP[3], rows)
        for key, value in self.found.items():
            print(f"{key}={shlex.quote(value)}")


def read_picture(path):
    data = open(path, "rb").read()
    width = 3 * TOP[2]
    return [data[k:k + width] for k in range(0, len(data), width)]


def main(args):
    what = args[0]
    if what in ("held", "saving"):
        pid, held, go, out = int(args[1]), args[2], args[3], args[4]
        check = Check(out)
        getattr(check, what)(pid, held, go)
    elif what == "taken":
        pid, out, name, clicked = int(args[1]), args[2], args[3], args[4]
        check = Check(out)
        check.taken(pid, name, read_picture(os.path.join(out, clicked + ".rgb")),
                    (int(args[5]), int(args[6])) if len(args) > 6 else None)
    else:
        sys.exit(__doc__)
    check.save()


if __name__ == "__main__":
    main(sys.argv[1:])
