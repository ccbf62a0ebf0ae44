"""The program at the display's scale: the prefix's DPI set to 120, 144 and 192 (and 96),
each with a fresh desktop, the windows and their words measured on the screen."""

import os

from cases import WORDS, case
from orvela_e2e import DESKTOP_NAME, KEY_COLOUR, ROOT, TEXT_RECT, Failure, wait_until

SCALES = (96, 120, 144, 192)
HEADWORD_ROW = (10, 55, 300, 105)  # the headword's cell at 100 %, the bubble's coordinates
LOG_PIXELS_KEYS = (r"HKEY_CURRENT_USER\Control Panel\Desktop",
                   r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts")


def scaled(value, dpi):
    """A length at 100 % at dpi, rounded to the nearest pixel as the program rounds it."""
    return (value * dpi + 48) // 96


def scaled_rect(rect, dpi):
    return tuple(scaled(v, dpi) for v in rect)


def near_key(r, g, b):
    # The art check's test for a pixel blended with the key.
    return g > 96 and g - max(r, b) > 60


def set_dpi(ctx, dpi):
    """The prefix's scale; the next desktop (a fresh Wine server) uses it."""
    lines = ["Windows Registry Editor Version 5.00", ""]
    for key in LOG_PIXELS_KEYS:
        lines += [f"[{key}]", f'"LogPixels"=dword:{dpi:08x}', ""]
    ctx.session.import_reg(lines)
    ctx.desktop.bare = None  # start() then makes a fresh desktop at this scale


def program_rects(ctx):
    """The character's and the bubble's window rectangles, once both are shown."""
    def both():
        shown = [w for w in ctx.program_windows() if w.cls == "#32770" and w.visible]
        # The character's owner is a window the program never shows; the bubble's is the
        # character.
        main = [w for w in shown if w.relative not in {s.hwnd for s in shown}]
        talk = [w for w in shown if main and w.relative == main[0].hwnd]
        return (main[0].rect, talk[0].rect) if main and talk else None
    return wait_until("both windows of the program", both, timeout=60)


def ink_rows(screen, rect):
    """The rows of rect (screen coordinates) that hold dark pixels: the written text."""
    rows = [y for y in range(rect[1], rect[3])
            if any(sum(screen.pixel(x, y)) < 300 for x in range(rect[0], rect[2]))]
    return (rows[0], rows[-1] + 1) if rows else None


def keyed_pixels(screen, rect):
    x0, y0, x1, y1 = rect
    return [(x, y) for y in range(y0, y1) for x in range(x0, x1)
            if screen.contains(x, y) and (screen.pixel(x, y) == KEY_COLOUR or near_key(*screen.pixel(x, y)))]


# The Windows suite's dialog test, run here at each scale: every static text of every
# dialog fits its control in the fonts and sizes of that scale.
FIT_TEST = os.path.join(ROOT, "build", "windows", "tests", "res", "resources_tests.exe")
FIT_FILTER = "--gtest_filter=Resources.EveryStaticTextFitsItsControlWithRoomToSpare"


def dialogs_fit(ctx, dpi):
    if not os.path.exists(FIT_TEST):
        raise Failure(f"{FIT_TEST} does not exist: cmake --build --preset windows --target resources_tests")
    # On the suite's desktop, as the program's own windows are.
    ctx.session.import_reg(["Windows Registry Editor Version 5.00", "",
                            r"[HKEY_CURRENT_USER\Software\Wine\AppDefaults\resources_tests.exe\Explorer]",
                            f'"Desktop"="{DESKTOP_NAME}"', ""])
    code, out = ctx.session.wine(FIT_TEST, FIT_FILTER, check=False, timeout=120)
    ctx.check(f"measured at {dpi} DPI" in out, f"the dialog test did not measure at {dpi} DPI: {out.strip()[-300:]}")
    ctx.check(code == 0 and "[  PASSED  ] 1 test." in out,
              f"at {dpi} DPI a dialog text does not fit its control:\n{out.strip()[-1500:]}")


def keep_shot(ctx, label, screen):
    ctx.shots.append((label, screen))
    folder = os.environ.get("ORVELA_E2E_SCALE_SHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        screen.save(os.path.join(folder, f"{label}.png"))


@case("at 96, 120, 144 and 192 DPI the windows, the pictures and the words are drawn at that scale, and the dialogs' texts fit")
def drawn_at_each_scale(ctx):
    headword_at_100 = None
    try:
        for dpi in SCALES:
            set_dpi(ctx, dpi)
            # Two words a second apart: what changes between them is the text area.
            ctx.start({"TimeSet": 1}, words=[WORDS[0], WORDS[1]])
            main, talk = program_rects(ctx)
            sizes = {"character": (main, ctx.back), "bubble": (talk, ctx.talk)}
            for name, (rect, picture) in sizes.items():
                wanted = (scaled(picture.width, dpi), scaled(picture.height, dpi))
                ctx.check((rect[2] - rect[0], rect[3] - rect[1]) == wanted,
                          f"at {dpi} DPI the {name} is {rect[2] - rect[0]}x{rect[3] - rect[1]}, "
                          f"expected {wanted[0]}x{wanted[1]}")
            area = ctx.desktop.workarea
            ctx.check(main[2:] == area[2:4], f"at {dpi} DPI the character's corner is at {main[2:]}, "
                                             f"the work area's at {area[2:4]}")
            talk_left = max(area[0], area[2] - (talk[2] - talk[0]) - (main[2] - main[0]))
            ctx.check(talk[:2] == (talk_left, main[1]),
                      f"at {dpi} DPI the bubble stands at {talk[:2]}, expected {(talk_left, main[1])}")

            text = scaled_rect(TEXT_RECT, dpi)
            text_on_screen = (talk[0] + text[0], talk[1] + text[1], talk[0] + text[2], talk[1] + text[3])
            times, shots = ctx.word_changes(talk[:2], 2, timeout=30)
            for before, after in zip(shots, shots[1:]):
                box = after.diff_box(before, talk)
                ctx.check(box is not None and text_on_screen[0] <= box[0] and text_on_screen[1] <= box[1]
                          and box[2] <= text_on_screen[2] and box[3] <= text_on_screen[3],
                          f"at {dpi} DPI a word change changed {box}, outside the text area {text_on_screen}")
            screen = ctx.settled(f"the words at {dpi} DPI", rect=talk)
            keep_shot(ctx, f"scale-{dpi}", screen)

            for name, rect in (("character", main), ("bubble", talk)):
                # The window and a band around it: a blended edge would show just inside.
                around = (rect[0] - 2, rect[1] - 2, rect[2] + 2, rect[3] + 2)
                keyed = keyed_pixels(screen, around)
                ctx.check(not keyed, f"at {dpi} DPI {len(keyed)} pixels of the {name} show the key "
                                     f"colour or a blend with it, first {keyed[:5]}")

            row = scaled_rect(HEADWORD_ROW, dpi)
            ink = ink_rows(screen, (talk[0] + row[0], talk[1] + row[1], talk[0] + row[2], talk[1] + row[3]))
            ctx.check(ink is not None, f"at {dpi} DPI no headword is written")
            height = ink[1] - ink[0]
            if dpi == 96:
                headword_at_100 = height
                # At 100 % the screen shows the pictures' own pixels, as it always did.
                for name, picture, pos in (("character", ctx.back, main[:2]), ("bubble", ctx.talk, talk[:2])):
                    share = picture.match(screen, *pos, tolerance=0)
                    ctx.check(share == 1.0, f"at 96 DPI only {share:.4f} of the {name}'s pixels are its picture's")
            else:
                wanted = headword_at_100 * dpi / 96
                ctx.check(abs(height - wanted) <= max(3, wanted * 0.08),
                          f"at {dpi} DPI the headword is {height} px high, expected about {wanted:.0f} "
                          f"({headword_at_100} px at 96 DPI)")
            ctx.stop()
            dialogs_fit(ctx, dpi)
    finally:
        ctx.stop()
        set_dpi(ctx, 96)


@case("학습 현황 at 96 and 144 DPI: its window, figures and bars at that scale")
def progress_window_at_each_scale(ctx):
    from cases import DUE_BAR, KNOWN_BAR, MENU_ITEMS, bar_slots
    import time
    sizes = {}
    try:
        for dpi in (96, 144):
            set_dpi(ctx, dpi)
            ctx.start({"TimeSet": 600})
            _, talk = program_rects(ctx)
            time.sleep(1)  # the keys are registered once the first word shows
            ctx.session.keys("ctrl+alt+k")
            wait_until("a mark stored", lambda: ctx.session.stored_marks("jap_dic_uni.txt") == 1)
            time.sleep(3)  # the grading's notice, then the next word
            # The bubble's middle, inside its white body at every scale.
            ctx.session.click((talk[0] + talk[2]) // 2, (talk[1] + talk[3]) // 2, button=3)
            ctx.wait_menu()
            ctx.session.keys(*["Down"] * MENU_ITEMS.index("학습 현황"), "Down", "Return")
            dialog = ctx.wait_dialog("학습 현황")
            screen = ctx.settled(f"학습 현황 at {dpi} DPI", dialog.rect)
            keep_shot(ctx, f"progress-{dpi}", screen)
            sizes[dpi] = (dialog.rect[2] - dialog.rect[0], dialog.rect[3] - dialog.rect[1])
            charts = sorted((c for c in dialog.children if c.cls.lower() == "static" and not c.title
                             and c.rect[3] - c.rect[1] > 40 * dpi // 96), key=lambda c: c.rect[1])
            ctx.check(len(charts) == 2, f"at {dpi} DPI 학습 현황 has {len(charts)} charts")
            due = bar_slots(screen, charts[0].rect, DUE_BAR, 14)
            past = bar_slots(screen, charts[1].rect, KNOWN_BAR, 30)
            ctx.check(list(due) == [1], f"at {dpi} DPI the reviews' bars stand in slots {sorted(due)}")
            ctx.check(any(slot >= 28 for slot in past), f"at {dpi} DPI no bar for today's grading: {sorted(past)}")
            texts = [c.title for c in dialog.children if c.cls.lower() == "static"]
            ctx.check(f"1 / {len(WORDS)}" in texts, f"at {dpi} DPI 학습 현황 shows {texts}")
            ctx.session.keys("Escape")
            ctx.stop()
        wide, high = (sizes[144][i] / sizes[96][i] for i in range(2))
        ctx.check(1.35 <= wide <= 1.65 and 1.35 <= high <= 1.65,
                  f"학습 현황 is {sizes[96]} at 96 DPI and {sizes[144]} at 144: not drawn at the scale")
    finally:
        ctx.stop()
        set_dpi(ctx, 96)
