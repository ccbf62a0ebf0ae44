"""The end-to-end cases: what a user sees and does with Orvela, one case per behaviour.

Each case gets a fresh desktop and, unless it says otherwise, an empty Software\\Lumivo.
Where a case looks at menus, dialogs or windows it sets a long word interval, so the only
thing moving on the screen is what the case does.
"""

import os
import statistics
import subprocess
import time

from orvela_e2e import (WINE, project_version, DESKTOP_SIZE, KEY_COLOUR, TEXT_RECT, Failure, LEVEL_ITEMS, MENU_ITEMS, HIDE_ITEMS,
                        WS_EX_TOOLWINDOW, WS_EX_TOPMOST, grab_point, wait_until)

# A small dictionary of our own; short headwords, so every field fits the text area.
WORDS = [
    ("学校", "がっこう", "학교"),
    ("先生", "せんせい", "선생님"),
    ("水", "みず", "물"),
    ("山", "やま", "산"),
    ("電車", "でんしゃ", "전철"),
    ("花", "はな", "꽃"),
    ("時間", "じかん", "시간"),
    ("友達", "ともだち", "친구"),
]

QUIET = {"TimeSet": 600}
# Where each field is written inside the bubble (its own pixels), by the drawing rule:
# the reading above the headword, the meaning below it.
READING_BAND = (10, 24, 300, 52)
HEADWORD_BAND = (10, 56, 300, 106)
MEANING_BAND = (10, 110, 300, 130)
# Text drawn with a font that has the glyphs gives a shape per character; characters the
# font lacks come out as a few sizes of one box. The menu's six items have some 30
# characters (a prefix without the CJK set-up shows 8 box shapes), and five headwords of
# the dictionary here at least 7 different kanji.
MIN_MENU_SHAPES = 16
MIN_HEADWORD_SHAPES = 5

CASES = []


def case(name):
    def register(function):
        CASES.append((name, function))
        return function
    return register


def fields_shown(ctx, screen, talk):
    return tuple(ctx.inked(screen, talk, band)
                 for band in (READING_BAND, HEADWORD_BAND, MEANING_BAND))


def drawn_over(ctx, screen, talk, band):
    """Pixels of the bubble's shown (not see-through) part in band that differ from its
    picture."""
    x, y = talk
    return sum(1 for by in range(band[1], band[3]) for bx in range(band[0], band[2])
               if ctx.talk.image.pixel(bx, by) != KEY_COLOUR and screen.contains(x + bx, y + by)
               and screen.pixel(x + bx, y + by) != ctx.talk.image.pixel(bx, by))


def describe_fields(shown):
    names = [n for n, s in zip(("reading", "headword", "meaning"), shown) if s]
    return ", ".join(names) or "nothing"


def checks(items):
    return [item.checked for item in items]


def expect_checks(ctx, items, expected, what):
    ctx.check(checks(items) == expected,
              f"{what}: check marks {checks(items)}, expected {expected}")


def expect_korean(ctx, items, what):
    shapes = set().union(*(item.shapes for item in items))
    ctx.check(len(shapes) >= MIN_MENU_SHAPES,
              f"{what}: the item texts show only {len(shapes)} different glyph shapes; "
              "Korean is drawn as boxes (font set-up of the Wine prefix)")


def open_submenu(ctx, parent, keys, label, count):
    """From an open menu, walks to a submenu with the keyboard and reads it."""
    ctx.session.keys(*keys)
    menus = ctx.wait_menu(2)
    sub = next(m for m in menus if m.hwnd != parent.hwnd)
    items, _ = ctx.read_open_menu(sub, label, count)
    return items


def pointer_off_the_bubble(ctx):
    """After a right click or a dialog: resting on the bubble the pointer would hold the word
    and show the rows the level hides."""
    ctx.session.move(1, 1)


def close_menus(ctx):
    ctx.session.keys("Escape", "Escape", "Escape")
    ctx.wait_no_menu()


def program_window_at(ctx, position):
    for w in ctx.program_windows():
        if w.cls == "#32770" and w.visible and w.rect[:2] == tuple(position):
            return w
    raise Failure(f"no shown window of the program has its top-left corner at {position}")


def tray_press(ctx):
    """Presses the right button on the program's tray icon; returns the tray menu."""
    screen = ctx.shot("tray")
    box = ctx.desktop.tray_icon(screen)
    ctx.check(box is not None, "the taskbar shows no tray icon")
    ctx.session.click((box[0] + box[2]) // 2, (box[1] + box[3]) // 2, button=3)
    return ctx.wait_menu()[0]


def exit_through_tray(ctx):
    tray_press(ctx)
    # With no item selected, Up takes the last item: "종료".
    ctx.session.keys("Up", "Return")
    code = ctx.program.wait_exit(30)
    ctx.check(code == 0, f"the program ended with exit code {code}, expected 0")


# ----------------------------------------------------------------- windows on the desktop

def check_default_places(ctx, main, talk):
    """The character in the work area's bottom-right corner, the bubble level at its left."""
    area = ctx.desktop.workarea
    corner = (main[0] + ctx.back.width, main[1] + ctx.back.height)
    ctx.check(corner == (area[2], area[3]),
              f"the character stands at {main}, its bottom-right corner at {corner}; the work area's "
              f"corner is {(area[2], area[3])}")
    ctx.check(talk[0] + ctx.talk.width == main[0],
              f"the bubble's right edge is at {talk[0] + ctx.talk.width}, the character's "
              f"left edge at {main[0]}")
    ctx.check(talk[1] == main[1], f"the bubble's top is at {talk[1]}, the character's at {main[1]}")


@case("first run: the character stands in the work area's bottom-right corner, the bubble level at its left")
def first_run_placement(ctx):
    ctx.start()
    _, main, talk = ctx.windows()
    check_default_places(ctx, main, talk)


@case("started in another folder, the program shows the word list and pictures beside it")
def started_elsewhere(ctx):
    ctx.start(QUIET, elsewhere=True)
    screen, main, talk = ctx.windows()
    check_default_places(ctx, main, talk)
    shown = fields_shown(ctx, screen, talk)
    ctx.check(shown == (True, True, True),
              f"the bubble shows {describe_fields(shown)}, expected reading, headword and meaning")
    ctx.check(ctx.program.running(), "the program ended")


@case("a character stored with only a strip on screen comes back to the corner; long fields stay inside the text area")
def stranded_character_and_long_fields(ctx):
    width, _ = DESKTOP_SIZE
    # Ten pixels of the character on screen: nothing a user could find or drag.
    long_word = ("社会保障制度改革案", "しゃかいほしょうせいどかいかくあん", "가나다라마바사아자차카타파하" * 3 + "가나다라마바사")
    ctx.start({**QUIET, "Main_Pos_X": width - 10, "Main_Pos_Y": 300}, words=[WORDS[0], long_word, WORDS[1]])
    screen, main, talk = ctx.windows()
    check_default_places(ctx, main, talk)
    ctx.shots.append(("long-fields", screen))
    left, top, right, bottom = TEXT_RECT
    outside = [(0, 0, ctx.talk.width, top), (0, bottom, ctx.talk.width, ctx.talk.height),
               (0, top, left, bottom), (right, top, ctx.talk.width, bottom)]
    drawn = [band for band in outside if drawn_over(ctx, screen, talk, band)]
    ctx.check(not drawn, f"text was drawn outside the text area, in {drawn}")
    ctx.check(all(fields_shown(ctx, screen, talk)), "the long fields were not all drawn")


@case("the first word shows at once and the bubble shows all three fields by default")
def first_word_at_once(ctx):
    # The interval is ten minutes: a word on screen now was not put there by the timer.
    ctx.start(QUIET)
    screen, _, talk = ctx.windows()
    shown = fields_shown(ctx, screen, talk)
    ctx.check(shown == (True, True, True),
              f"the bubble shows {describe_fields(shown)}, expected reading, headword and meaning")


@case("the words change every interval, and only the text area changes")
def words_change_every_interval(ctx):
    ctx.start({"TimeSet": 1})
    _, _, talk = ctx.windows()
    times, shots = ctx.word_changes(talk, 4, timeout=40)
    gaps = [b - a for a, b in zip(times, times[1:])]
    # Screenshots are taken about every 0.25 s, so a 1 s interval is seen as 0.75-1.25 s;
    # the upper bound only tells 1 s from the default of 5 s.
    ctx.check(min(gaps) >= 0.6, f"words changed faster than once a second: gaps {gaps}")
    ctx.check(statistics.median(gaps) <= 3.0,
              f"words changed every {statistics.median(gaps):.1f} s, with TimeSet 1 expected 1 s")
    bubble = (talk[0], talk[1], talk[0] + ctx.talk.width, talk[1] + ctx.talk.height)
    area = ctx.text_area(talk)
    for before, after in zip(shots, shots[1:]):
        box = after.diff_box(before, bubble)
        ctx.check(area[0] <= box[0] and area[1] <= box[1] and box[2] <= area[2] and box[3] <= area[3],
                  f"a word change changed pixels outside the text area {area}: {box}")
    shown = fields_shown(ctx, shots[-1], talk)
    ctx.check(shown == (True, True, True), f"after four changes the bubble shows {describe_fields(shown)}")
    shapes = set().union(*(ctx.text_shapes(shot, talk, HEADWORD_BAND) for shot in shots))
    ctx.check(len(shapes) >= MIN_HEADWORD_SHAPES,
              f"five headwords show only {len(shapes)} different glyph shapes: the kanji are "
              "drawn as boxes (font set-up of the Wine prefix)")


@case("pure-green pixels of both pictures show the desktop behind them")
def colour_key_shows_desktop(ctx):
    ctx.start(QUIET)
    screen, main, talk = ctx.windows()
    bare = ctx.desktop.bare
    for picture, (px, py) in ((ctx.back, main), (ctx.talk, talk)):
        wrong = [(px + x, py + y) for x, y in picture.key
                 if screen.contains(px + x, py + y)
                 and screen.pixel(px + x, py + y) != bare.pixel(px + x, py + y)]
        ctx.check(not wrong, f"{len(wrong)} of the {len(picture.key)} pure-green pixels of "
                             f"{picture.path.rsplit('/', 1)[-1]} do not show the desktop, "
                             f"e.g. {wrong[:3]} shows {[screen.pixel(*p) for p in wrong[:3]]}")
    green = [(x, y) for y in range(screen.height) for x in range(screen.width)
             if screen.pixel(x, y) == (0, 255, 0)]
    ctx.check(not green, f"{len(green)} pure-green pixels are on the screen, e.g. {green[:3]}")


@case("with both windows shown the taskbar holds no button for the program, also once the character is clicked")
def no_taskbar_button(ctx):
    ctx.start(QUIET)
    _, main, _ = ctx.windows()
    bare = ctx.desktop.bare
    # The taskbar from its left end to the tray: the Start button, then one button per
    # program window that the taskbar shows.
    buttons = (0, ctx.desktop.workarea[3], ctx.desktop.tray_strip[0], DESKTOP_SIZE[1])

    def expect_no_button(label):
        # Once the tray icon is there, which the program adds after its windows are shown,
        # on a settled screen whose desktop is painted as the bare one was: a taskbar caught
        # while it is still drawn would differ by more than a button.
        def painted():
            screen = ctx.settled(f"the desktop to settle ({label})")
            ready = ctx.desktop.tray_icon(screen) and screen.pixel(0, 0) == bare.pixel(0, 0)
            return screen if ready else None
        screen = wait_until(f"the tray icon on a painted desktop ({label})", painted)
        ctx.shots.append((label, screen))
        box = screen.diff_box(bare, buttons)
        ctx.check(box is None, f"{label}: the taskbar shows at {box} what it did not before the "
                               f"program started (bare taskbar: {buttons})")

    expect_no_button("shown")
    gx, gy = grab_point(ctx.back)
    ctx.session.click(main[0] + gx, main[1] + gy)
    pointer_off_the_bubble(ctx)
    expect_no_button("character-clicked")


@case("dragging the bubble moves it, stores its place, and the next start puts it back")
def drag_bubble(ctx):
    ctx.start(QUIET)
    _, main, talk = ctx.windows()
    gx, gy = grab_point(ctx.talk)
    target = (talk[0] - 200, talk[1] - 150)
    ctx.session.drag((talk[0] + gx, talk[1] + gy), (target[0] + gx, target[1] + gy))
    _, main_after, talk_after = ctx.windows()
    ctx.check(talk_after == target, f"the bubble is at {talk_after}, dragged to {target}")
    ctx.check(main_after == main, f"the character moved from {main} to {main_after}")
    ctx.wait_setting("Talk_Pos_X", target[0])
    ctx.wait_setting("Talk_Pos_Y", target[1])
    ctx.stop()
    ctx.start(fresh=False)
    _, main_again, talk_again = ctx.windows()
    ctx.check(talk_again == target, f"the next start put the bubble at {talk_again}, not {target}")
    ctx.check(main_again == main, f"the next start put the character at {main_again}, not {main}")


def check_beside(ctx, main, talk, when):
    ctx.check((talk[0] + ctx.talk.width, talk[1]) == (main[0], main[1]),
              f"{when} the bubble is at {talk}, the character at {main}: the bubble's right edge "
              "belongs on the character's left edge, their tops level")


@case("dragging the character up and left moves it only sideways, the bubble comes along, and the next start puts both back")
def drag_character(ctx):
    ctx.start(QUIET)
    _, main, talk = ctx.windows()
    gx, gy = grab_point(ctx.back)
    start = (main[0] + gx, main[1] + gy)
    # Not so far that the bubble would reach the work area's left edge.
    dx = -(ctx.back.width + 60)
    ctx.session.drag(start, (start[0] + dx, start[1] - 80))
    target = (main[0] + dx, main[1])
    _, main_after, talk_after = ctx.windows()
    ctx.check(main_after == target,
              f"the character is at {main_after}, expected {target}: {-dx} to the left, its "
              f"bottom still on the work area's bottom edge")
    check_beside(ctx, main_after, talk_after, "after the drag")
    ctx.wait_setting("Main_Pos_X", target[0])
    ctx.wait_setting("Main_Pos_Y", target[1])
    ctx.stop()
    ctx.start(fresh=False)
    _, main_again, talk_again = ctx.windows()
    ctx.check(main_again == target, f"the next start put the character at {main_again}, not {target}")
    check_beside(ctx, main_again, talk_again, "at the next start")


@case("a bubble the user dragged stays where it was put when the character is dragged, and at the next start")
def placed_bubble_stays(ctx):
    ctx.start(QUIET)
    _, main, talk = ctx.windows()
    gx, gy = grab_point(ctx.talk)
    put = (talk[0] - 150, talk[1] - 250)
    ctx.session.drag((talk[0] + gx, talk[1] + gy), (put[0] + gx, put[1] + gy))
    _, _, talk_after = ctx.windows()
    ctx.check(talk_after == put, f"the bubble is at {talk_after}, dragged to {put}")
    ctx.wait_setting("Talk_Placed", 1)
    bx, by = grab_point(ctx.back)
    dx = -(ctx.back.width + 40)
    ctx.session.drag((main[0] + bx, main[1] + by), (main[0] + bx + dx, main[1] + by))
    _, main_after, talk_after = ctx.windows()
    ctx.check(main_after == (main[0] + dx, main[1]), f"the character is at {main_after}")
    ctx.check(talk_after == put, f"after the character's drag the bubble is at {talk_after}, not {put}")
    ctx.wait_setting("Main_Pos_X", main[0] + dx)
    ctx.stop()
    ctx.start(fresh=False)
    _, main_again, talk_again = ctx.windows()
    ctx.check((main_again, talk_again) == (main_after, put),
              f"the next start put the character at {main_again} and the bubble at {talk_again}")


@case("a character picture shorter than the bubble: both stand wholly on the work area, side by side")
def short_character(ctx):
    short = os.path.join(ctx.suite.workdir, "short-BackPic.png")
    # The bottom of the project's own character, 96 x 100: shorter than the bubble.
    subprocess.run(["convert", ctx.suite.pictures["BackPic.png"], "-gravity", "south", "-crop",
                    "96x100+0+0", "+repage", short], check=True)
    ctx.start(QUIET, back=short)
    _, main, talk = ctx.windows()
    area = ctx.desktop.workarea
    ctx.check((main[0] + ctx.back.width, main[1] + ctx.back.height) == (area[2], area[3]),
              f"the character stands at {main}, not in the work area's corner {area[2:]}")
    bubble = (talk[0], talk[1], talk[0] + ctx.talk.width, talk[1] + ctx.talk.height)
    ctx.check(area[0] <= bubble[0] and area[1] <= bubble[1] and bubble[2] <= area[2] and bubble[3] <= area[3],
              f"the bubble {bubble} is not wholly on the work area {area}")
    ctx.check(bubble[2] == main[0] and bubble[3] == area[3],
              f"the bubble {bubble} does not stand on the bottom edge beside the character at {main}")


@case("a character stored above the bottom edge (a smaller screen's place) stands on the bottom edge at its stored X")
def stored_top_ignored(ctx):
    ctx.start({**QUIET, "Main_Pos_X": 400, "Main_Pos_Y": 300})
    _, main, talk = ctx.windows()
    area = ctx.desktop.workarea
    ctx.check(main == (400, area[3] - ctx.back.height),
              f"the character stands at {main}, expected {(400, area[3] - ctx.back.height)}")
    check_beside(ctx, main, talk, "at start")


@case("no taskbar button on Windows: both windows are tool windows, the bubble owned by the character")
def tool_windows(ctx):
    # Wine's desktop gives every shown window without an owner a button, whatever its style:
    # the taskbar case looks at Wine's taskbar, this one at the styles Windows goes by.
    ctx.start(QUIET)
    _, main, talk = ctx.windows()
    character, bubble = program_window_at(ctx, main), program_window_at(ctx, talk)
    for window, what in ((character, "character"), (bubble, "bubble")):
        ctx.check(window.exstyle & WS_EX_TOOLWINDOW, f"the {what} is not a tool window")
    ctx.check(bubble.relative == character.hwnd, "the bubble is not owned by the character")


@case("a first run shows the list's first word, and ending after it stores DicCount 0")
def first_run_stores_dic_count(ctx):
    ctx.start(QUIET)
    ctx.windows()
    exit_through_tray(ctx)
    ctx.wait_setting("DicCount", 0)


# ------------------------------------------------------------------ menus and commands

@case("a right click on the bubble or the character opens the menu with that window's checks")
def context_menu_checks(ctx):
    # The bubble is stored not top-most and the level is the middle one, so each window's
    # own check and the level check can be told from defaults.
    ctx.start({"TimeSet": 600, "Talk_Top": 0, "difference": 1})
    _, main, talk = ctx.windows()
    for label, pos, picture, topmost in (("bubble", talk, ctx.talk, False),
                                         ("character", main, ctx.back, True)):
        menu, point = ctx.context_menu(pos, picture)
        # The menu's top-left corner is at the click point, as far as the work area lets it:
        # Wine pushes a menu that would cross its edge back inside.
        l, t, r, b = menu.rect
        area = ctx.desktop.workarea
        expected = (min(point[0], area[2] - (r - l)), min(point[1], area[3] - (b - t)))
        ctx.check((l, t) == expected, f"the {label}'s menu opens at {(l, t)}, expected "
                                      f"{expected} for a click at {point}")
        items, _ = ctx.read_open_menu(menu, f"{label}-menu", len(MENU_ITEMS))
        expect_checks(ctx, items, [False, topmost] + [False] * (len(MENU_ITEMS) - 2), f"{label}'s menu")
        expect_korean(ctx, items, f"{label}'s menu")
        hide = open_submenu(ctx, menu, ("Down", "Right"), f"{label}-hide", len(HIDE_ITEMS))
        expect_checks(ctx, hide, [False, False], f"{label}'s '윈도우 숨기기' submenu")
        ctx.session.keys("Left")
        ctx.wait_menu(1)
        levels = open_submenu(ctx, menu, ("Down", "Down", "Right"), f"{label}-levels",
                              len(LEVEL_ITEMS))
        expect_checks(ctx, levels, [False, True, False, False], f"{label}'s '난이도 조절' submenu")
        close_menus(ctx)


@case("'상 : 한자만 나옵니다' leaves only the headword and stores difference 0")
def hard_level(ctx):
    ctx.start({"TimeSet": 2})
    screen, _, talk = ctx.windows()
    shown = fields_shown(ctx, screen, talk)
    ctx.check(shown == (True, True, True), f"before the change the bubble shows {describe_fields(shown)}")
    menu, _ = ctx.context_menu(talk, ctx.talk)
    open_submenu(ctx, menu, ("Down", "Down", "Down", "Right"), "levels", len(LEVEL_ITEMS))
    ctx.session.keys("Return")
    ctx.wait_no_menu()
    pointer_off_the_bubble(ctx)
    ctx.wait_setting("difference", 0)
    hard = (False, True, False)
    last = {}

    def headword_only():
        last["shown"] = fields_shown(ctx, ctx.shot(), talk)
        return last["shown"] == hard
    try:
        wait_until("the bubble to show the headword alone", headword_only, timeout=20)
    except Failure:
        ctx.shot("not-hard")
        raise Failure(f"after the change the bubble shows {describe_fields(last['shown'])}") from None
    ctx.word_changes(talk, 1, timeout=20)
    shown = fields_shown(ctx, ctx.settled("the next word", ctx.text_area(talk)), talk)
    ctx.check(shown == hard, f"at the next word the bubble shows {describe_fields(shown)}")


@case("'말풍선 숨기기' hides the bubble and, chosen again from the character, shows it")
def hide_bubble(ctx):
    ctx.start(QUIET)
    _, main, talk = ctx.windows()
    menu, _ = ctx.context_menu(talk, ctx.talk)
    open_submenu(ctx, menu, ("Down", "Right"), "hide", len(HIDE_ITEMS))
    ctx.session.keys("Return")
    ctx.wait_no_menu()
    bubble = (talk[0], talk[1], talk[0] + ctx.talk.width, talk[1] + ctx.talk.height)
    bare = ctx.desktop.bare.region(bubble)
    wait_until("the bubble to disappear", lambda: ctx.shot().region(bubble) == bare)
    ctx.wait_setting("Show_Talk", 0)
    ctx.check(ctx.back.find(ctx.shot(), main) == main, "the character went away with the bubble")

    menu, _ = ctx.context_menu(main, ctx.back)
    hide = open_submenu(ctx, menu, ("Down", "Right"), "hide-again", len(HIDE_ITEMS))
    expect_checks(ctx, hide, [True, False], "'윈도우 숨기기' while the bubble is hidden")
    ctx.session.keys("Return")
    ctx.wait_no_menu()
    wait_until("the bubble to come back", lambda: ctx.talk.find(ctx.shot(), talk) == talk)
    ctx.wait_setting("Show_Talk", 1)


@case("'언제나 위로 표시' from the bubble's menu changes and stores only Talk_Top")
def topmost_from_bubble(ctx):
    ctx.start(QUIET)
    _, main, talk = ctx.windows()
    for where, pos in (("bubble", talk), ("character", main)):
        w = program_window_at(ctx, pos)
        ctx.check(w.exstyle & WS_EX_TOPMOST, f"the {where} does not start top-most")
    menu, _ = ctx.context_menu(talk, ctx.talk)
    items, _ = ctx.read_open_menu(menu, "bubble-menu", len(MENU_ITEMS))
    ctx.check(items[1].checked, "'언제나 위로 표시' is not checked on a top-most bubble's menu")
    ctx.session.keys("Down", "Down", "Return")
    ctx.wait_no_menu()
    stored = ctx.wait_setting("Talk_Top", 0)
    ctx.check("Main_Top" not in stored, f"Main_Top was stored too ({stored.get('Main_Top')})")
    # The window flags themselves are not looked at afterwards: the bubble is owned by the
    # character, and the platform keeps an owned window above a top-most owner whatever
    # the program asks. The menus tell what the program holds for each window.
    for where, pos, picture, checked in (("bubble", talk, ctx.talk, False),
                                         ("character", main, ctx.back, True)):
        menu, _ = ctx.context_menu(pos, picture)
        items, _ = ctx.read_open_menu(menu, f"{where}-menu-after", len(MENU_ITEMS))
        ctx.check(items[1].checked == checked,
                  f"afterwards the {where}'s '언제나 위로 표시' is "
                  f"{'checked' if items[1].checked else 'unchecked'}")
        close_menus(ctx)


@case("'대기시간 조절' with 2 typed and OK stores TimeSet 2 and words change every 2 seconds")
def interval_dialog(ctx):
    ctx.start({"TimeSet": 1})
    _, _, talk = ctx.windows()
    times, _ = ctx.word_changes(talk, 4, timeout=40)
    base = statistics.median(b - a for a, b in zip(times, times[1:]))
    ctx.context_menu(talk, ctx.talk)
    ctx.session.keys("Down", "Down", "Down", "Down", "Return")
    dialog = ctx.wait_dialog("시간 설정")
    ctx.shots.append(("interval-dialog", ctx.settled("the dialog to be drawn", dialog.rect)))
    ctx.check(dialog.title == "시간 설정", f"the interval dialog's title is {dialog.title!r}")
    edit = next((c for c in dialog.children if c.cls.lower() == "edit"), None)
    ok = next((c for c in dialog.children if c.cls.lower() == "button" and c.title == "확인"), None)
    ctx.check(edit is not None and ok is not None,
              f"the dialog has no edit box or no '확인' button: {dialog.children}")
    ctx.session.click(*edit.centre)
    ctx.session.keys("End", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
    ctx.session.type_text("2")
    ctx.session.click(*ok.centre)
    wait_until("the dialog to close", lambda: not any(
        w.cls == "#32770" and w.visible and w.title == "시간 설정" for w in ctx.program_windows()))
    pointer_off_the_bubble(ctx)
    ctx.wait_setting("TimeSet", 2)
    times, _ = ctx.word_changes(talk, 4, timeout=60)
    gaps = [b - a for a, b in zip(times, times[1:])]
    # The median, not the shortest gap: a screenshot taken late on a busy machine sees one
    # change late and the next one early.
    ctx.check(statistics.median(gaps) >= 1.5, f"after choosing 2 s the words changed after {gaps} s")
    ctx.check(statistics.median(gaps) >= 1.4 * base,
              f"after choosing 2 s the words change every {statistics.median(gaps):.2f} s, "
              f"before every {base:.2f} s")


@case("'대기시간 조절' opens with the number selected: 7 typed and Enter store TimeSet 7")
def interval_typed_and_enter(ctx):
    ctx.start({"TimeSet": 5})
    _, _, talk = ctx.windows()
    ctx.context_menu(talk, ctx.talk)
    ctx.session.keys("Down", "Down", "Down", "Down", "Return")
    dialog = ctx.wait_dialog("시간 설정")
    ctx.shots.append(("interval-dialog-selected", ctx.settled("the dialog to be drawn", dialog.rect)))
    # No click: what a person types goes into the box and replaces the number.
    ctx.session.type_text("7")
    ctx.session.keys("Return")
    wait_until("the dialog to close", lambda: not any(
        w.cls == "#32770" and w.visible and w.title == "시간 설정" for w in ctx.program_windows()))
    ctx.wait_setting("TimeSet", 7)


@case("'이 프로그램은?' opens the About dialog and its OK button closes it")
def about_dialog(ctx):
    ctx.start(QUIET)
    _, main, talk = ctx.windows()
    before = ctx.shot()
    ctx.context_menu(talk, ctx.talk)
    ctx.session.keys(*["Down"] * MENU_ITEMS.index("이 프로그램은?"), "Down", "Return")
    dialog = ctx.wait_dialog("Orvela...")
    screen = ctx.settled("the About dialog to be drawn", dialog.rect)
    ctx.shots.append(("about", screen))
    ctx.check(dialog.title == f"Orvela...  버젼 {project_version()}  (07'.1.17)",
              f"the About dialog's title is {dialog.title!r}")
    ctx.check(screen.diff_box(before, dialog.rect) is not None, "the About dialog is not drawn")
    ok = next((c for c in dialog.children if c.cls.lower() == "button" and c.title == "확 인"), None)
    ctx.check(ok is not None, f"the About dialog has no '확 인' button: {dialog.children}")
    ctx.session.click(*ok.centre)
    wait_until("the About dialog to close", lambda: not any(
        w.cls == "#32770" and w.visible and w.title.startswith("Orvela...")
        for w in ctx.program_windows()))
    ctx.check(ctx.program.running(), "closing the About dialog ended the program")
    _, main_after, talk_after = ctx.windows()
    ctx.check((main_after, talk_after) == (main, talk), "the windows moved while About was open")


@case("a right press on the tray icon opens the menu with the character's checks, and '종료' ends the program")
def tray_menu_and_exit(ctx):
    # Defaults: the character top-most, level '하'; the tray menu says so, as the character's does.
    ctx.start(QUIET)
    ctx.windows()
    menu = tray_press(ctx)
    items, _ = ctx.read_open_menu(menu, "tray-menu", len(MENU_ITEMS))
    expect_checks(ctx, items, [False, True] + [False] * (len(MENU_ITEMS) - 2), "the tray menu")
    expect_korean(ctx, items, "the tray menu")
    hide = open_submenu(ctx, menu, ("Down", "Right"), "tray-hide", len(HIDE_ITEMS))
    expect_checks(ctx, hide, [False, False], "the tray menu's '윈도우 숨기기'")
    ctx.session.keys("Left")
    ctx.wait_menu(1)
    levels = open_submenu(ctx, menu, ("Down", "Down", "Right"), "tray-levels", len(LEVEL_ITEMS))
    expect_checks(ctx, levels, [False, False, True, False], "the tray menu's '난이도 조절'")
    close_menus(ctx)
    exit_through_tray(ctx)
    wait_until("the tray icon to go", lambda: ctx.desktop.tray_icon(ctx.shot()) is None)
    ctx.wait_setting("DicCount", 0)


@case("with both windows hidden, the tray menu shows them checked as hidden, with the level and on-top marks")
def tray_menu_with_both_hidden(ctx):
    ctx.start({**QUIET, "Show_Main": 0, "Show_Talk": 0, "Main_Top": 0, "difference": 0})
    def icon_alone():
        # A settled screen whose tray strip differs from the bare desktop's by an icon's
        # size, not by the whole strip as a screen taken while the taskbar is drawn can.
        box = ctx.desktop.tray_icon(ctx.settled("the taskbar to settle", ctx.desktop.tray_strip))
        return box if box and box[2] - box[0] <= 48 and box[3] - box[1] <= 48 else None
    wait_until("the tray icon", icon_alone, timeout=60)
    menu = tray_press(ctx)
    items, _ = ctx.read_open_menu(menu, "tray-menu", len(MENU_ITEMS))
    expect_checks(ctx, items, [False] * len(MENU_ITEMS), "the tray menu (character not on top)")
    # Keys do not reach a tray menu while no window of the program is shown: the mouse
    # opens the submenus, as a user would.
    for index, label, count, expected in ((0, "tray-hide", len(HIDE_ITEMS), [True, True]),
                                          (2, "tray-levels", len(LEVEL_ITEMS), [True, False, False, False])):
        item = items[index]
        ctx.session.click(menu.rect[0] + 40, (item.top + item.bottom) // 2)
        sub = next(m for m in ctx.wait_menu(2) if m.hwnd != menu.hwnd)
        shown, _ = ctx.read_open_menu(sub, label, count)
        expect_checks(ctx, shown, expected, f"the tray menu's {label}")
    # '종료', the last item, ends the run.
    last = items[-1]
    ctx.session.click(menu.rect[0] + 40, (last.top + last.bottom) // 2)
    code = ctx.program.wait_exit(30)
    ctx.check(code == 0, f"the program ended with exit code {code}, expected 0")


def tray_icon_alone(ctx):
    """The tray icon's box, on a settled screen that is the bare desktop but for the icon.
    The desktop stays up for the whole case (a hidden holder window keeps it: see
    desktop.py), but a screen taken while the taskbar is still drawn can differ from the
    bare desktop over the whole tray strip: an icon found on such a screen is the whole
    strip, and a click in its middle meets no icon at all."""
    def alone():
        screen = ctx.settled("the desktop to settle")
        box = ctx.desktop.tray_icon(screen)
        if box and box[2] - box[0] <= 48 and box[3] - box[1] <= 48 and \
                screen.diff_box(ctx.desktop.bare) == box:
            return box
        return None
    return wait_until("the tray icon alone on the bare desktop", alone, timeout=60)


def tray_tip_shown(ctx):
    _, windows = ctx.session.probe()
    return any(w.cls == "tooltips_class32" and w.visible and w.exe.lower() == "explorer.exe"
               for w in windows)


def left_click_tray_icon(ctx, box):
    """Clicks the tray icon as a user does: the pointer rests on it until the taskbar shows
    the icon's tip (so the taskbar has taken the pointer for this icon's), then the left
    button, where the pointer is."""
    ctx.session.move((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
    wait_until("the tray icon's tip under the pointer", lambda: tray_tip_shown(ctx))
    ctx.shot("tray-tip")
    ctx.session.xdotool("click", 1)


def pointer_off_the_tray(ctx):
    """The pointer away, and the tip gone with it: it stands where the character does."""
    ctx.session.move(1, 1)
    wait_until("the tray icon's tip to go", lambda: not tray_tip_shown(ctx))


@case("a left click on the tray icon shows both hidden windows, stores them shown, and brings them in front of another program's window")
def tray_left_click_shows_both(ctx):
    ctx.start({**QUIET, "Show_Main": 0, "Show_Talk": 0, "Main_Top": 0, "Talk_Top": 0})
    box = tray_icon_alone(ctx)
    area = ctx.desktop.workarea
    # Over the work area's bottom-right corner, where the two windows stand.
    cover = (area[2] - ctx.back.width - ctx.talk.width - 40,
             area[3] - max(ctx.back.height, ctx.talk.height) - 40, area[2], area[3])
    ctx.shots.append(("covered-while-hidden", ctx.cover(cover)))
    left_click_tray_icon(ctx, box)
    ctx.wait_setting("Show_Main", 1)
    ctx.wait_setting("Show_Talk", 1)
    pointer_off_the_tray(ctx)
    ctx.windows()
    ctx.shots.append(("shown", ctx.shot()))

    # Shown, with another program's window come in front of them since: the click brings
    # them to the front again, and the stored values stay.
    screen = ctx.cover(cover)
    ctx.shots.append(("covered-while-shown", screen))
    ctx.check(ctx.back.find(screen) is None and ctx.talk.find(screen) is None,
              "the second covering window left the character or the bubble in sight")
    left_click_tray_icon(ctx, box)
    pointer_off_the_tray(ctx)
    ctx.windows()
    ctx.shots.append(("in-front", ctx.shot()))
    stored = ctx.session.read_settings()
    ctx.check((stored.get("Show_Main"), stored.get("Show_Talk")) == (1, 1),
              f"Show_Main and Show_Talk are {stored.get('Show_Main')} and {stored.get('Show_Talk')}")


# ------------------------------------------------------------- word lists and known words

# A level list of its own beside the full list, which holds it (so the full list is
# "전체 (N5)"); distinct headwords, so each word is told by its headword's pixels alone.
N5_WORDS = [
    ("一", "いち", "하나"),
    ("目", "め", "눈"),
    ("口", "くち", "입"),
    ("手", "て", "손"),
    ("足", "あし", "발"),
    ("耳", "みみ", "귀"),
]
FULL_WITH_N5 = WORDS + N5_WORDS
LIST_ITEMS_WITH_N5 = ["전체 (N5) (14 단어)", "N5 (6 단어)", "다른 단어장 열기...", "알아요 표시 모두 지우기"]


def headword(ctx, talk):
    """The headword band as drawn now, once it has settled: what tells one word from another."""
    x, y = talk
    band = (x + HEADWORD_BAND[0], y + HEADWORD_BAND[1], x + HEADWORD_BAND[2], y + HEADWORD_BAND[3])
    return ctx.settled("the headword to be drawn", band).region(band)


def changed_from(ctx, talk, old):
    """A probe: the headword band once it differs from old."""
    def probe():
        now = headword(ctx, talk)
        return now if now != old else None
    return probe


def notice_then_next(ctx, talk, before, label=None):
    """After a grading of the word whose headword band was before: waits for the notice on
    that word, then for the next word when the notice ends; returns the next headword."""
    noticed = wait_until("the notice on the word graded", changed_from(ctx, talk, before))
    if label:
        ctx.shots.append((label, ctx.shot()))
    return wait_until("the next word, once the notice ends", changed_from(ctx, talk, noticed))


def choose_from_list_menu(ctx, talk, downs, label):
    """Opens the bubble's menu, then '단어장', and chooses the item `downs` below the first."""
    menu, _ = ctx.context_menu(talk, ctx.talk)
    items = open_submenu(ctx, menu, ["Down"] * MENU_ITEMS.index("단어장") + ["Down", "Right"], label,
                         len(LIST_ITEMS_WITH_N5))
    ctx.session.keys(*["Down"] * downs, "Return")
    ctx.wait_no_menu()
    return items


@case("'단어장' lists the word lists with their sizes; N5 chosen, three words double-clicked stay out after a restart")
def choose_list_and_mark_known(ctx):
    ctx.start(QUIET, words=FULL_WITH_N5, lists={"jap_dic_n5.txt": N5_WORDS})
    _, _, talk = ctx.windows()
    full = headword(ctx, talk)
    items = choose_from_list_menu(ctx, talk, 1, "lists")
    expect_checks(ctx, items, [True, False, False, False], "'단어장' with the full list in use")
    expect_korean(ctx, items, "'단어장'")
    wait_until("a word of N5 in the bubble", lambda: headword(ctx, talk) != full)
    gx, gy = grab_point(ctx.talk)
    marked = []
    for _ in range(3):
        before = headword(ctx, talk)
        marked.append(before)
        ctx.session.double_click(talk[0] + gx, talk[1] + gy)
        notice_then_next(ctx, talk, before)
    ctx.shots.append(("after-three-marks", ctx.shot()))
    wait_until("three marks stored", lambda: ctx.session.stored_marks("jap_dic_n5.txt") == 3)
    ctx.stop()

    ctx.start(fresh=False)
    _, _, talk = ctx.windows()
    # The mouse off the bubble, so nothing holds the word; the wheel then walks one pass.
    seen = [headword(ctx, talk)]
    for step in range(len(N5_WORDS)):
        ctx.session.wheel(talk[0] + gx, talk[1] + gy, up=False)
        previous = seen[-1]
        wait_until("the wheel to show the next word", lambda: headword(ctx, talk) != previous)
        seen.append(headword(ctx, talk))
        pointer_off_the_bubble(ctx)
    ctx.shots.append(("after-restart", ctx.shot()))
    again = [i for i, shown in enumerate(seen) if shown in marked]
    ctx.check(not again, f"words marked known showed again after the restart, at changes {again}")
    ctx.check(len(set(seen)) == len(N5_WORDS) - 3,
              f"a pass after the restart showed {len(set(seen))} different words, expected the "
              f"{len(N5_WORDS) - 3} not marked")


@case("'모르겠어요' from the bubble's menu brings the word back after five more words")
def unknown_comes_back_after_five(ctx):
    ctx.start(QUIET)
    _, _, talk = ctx.windows()
    gx, gy = grab_point(ctx.talk)
    graded = headword(ctx, talk)
    ctx.context_menu(talk, ctx.talk)
    ctx.session.keys(*["Down"] * (MENU_ITEMS.index("모르겠어요") + 1), "Return")
    ctx.wait_no_menu()
    pointer_off_the_bubble(ctx)
    seen = [notice_then_next(ctx, talk, graded, "unknown-notice")]
    # The wheel turned down at the newest word shows the next one, as the timer does.
    for _ in range(5):
        ctx.session.wheel(talk[0] + gx, talk[1] + gy, up=False)
        pointer_off_the_bubble(ctx)
        seen.append(wait_until("the next word", changed_from(ctx, talk, seen[-1])))
    ctx.shots.append(("unknown-back", ctx.shot()))
    ctx.check(graded not in seen[:5], f"the word not known came back among the five words after it, at "
                                      f"{[i for i, shown in enumerate(seen[:5]) if shown == graded]}")
    ctx.check(seen[5] == graded, "the sixth word after '모르겠어요' is not the word graded")


@case("'떠올리기' shows each headword alone, then its reading and meaning half an interval later")
def recall_reveals_later(ctx):
    ctx.start({"TimeSet": 6, "Recall": 1})
    _, _, talk = ctx.windows()
    def showing(expected, label):
        def probe():
            screen = ctx.shot()
            if fields_shown(ctx, screen, talk) != expected:
                return None
            ctx.shots.append((label, screen))
            return True
        return probe
    wait_until("a headword alone", showing((False, True, False), "recall-headword"), timeout=15)
    wait_until("its reading and meaning", showing((True, True, True), "recall-revealed"), timeout=10)
    wait_until("the next headword alone", showing((False, True, False), "recall-next"), timeout=10)


@case("the word holds while a menu is open, with a 1 s interval")
def word_holds_under_menu(ctx):
    ctx.start({"TimeSet": 1})
    _, main, talk = ctx.windows()
    # The character's menu, which opens clear of the bubble's text.
    ctx.context_menu(main, ctx.back)
    held = headword(ctx, talk)
    time.sleep(3.5)
    ctx.check(headword(ctx, talk) == held, "the word changed under the open menu")
    close_menus(ctx)
    wait_until("the words to move on once the menu closed", changed_from(ctx, talk, held), timeout=10)


@case("the wheel turned up over the bubble shows the word before, turned down the one after")
def wheel_goes_back(ctx):
    ctx.start(QUIET)
    _, _, talk = ctx.windows()
    gx, gy = grab_point(ctx.talk)
    first = headword(ctx, talk)
    ctx.session.wheel(talk[0] + gx, talk[1] + gy, up=False)
    wait_until("the next word", lambda: headword(ctx, talk) != first)
    second = headword(ctx, talk)
    ctx.session.wheel(talk[0] + gx, talk[1] + gy, up=True)
    wait_until("the word before again", lambda: headword(ctx, talk) == first)
    ctx.shots.append(("wheel-back", ctx.shot()))
    ctx.session.wheel(talk[0] + gx, talk[1] + gy, up=False)
    wait_until("the second word again", lambda: headword(ctx, talk) == second)


@case("at '상' the mouse resting on the bubble shows the reading, and it goes when the mouse leaves")
def hover_shows_the_reading(ctx):
    ctx.start({"TimeSet": 600, "difference": 0})
    screen, _, talk = ctx.windows()
    ctx.check(fields_shown(ctx, screen, talk) == (False, True, False),
              f"at '상' the bubble shows {describe_fields(fields_shown(ctx, screen, talk))}")
    gx, gy = grab_point(ctx.talk)
    ctx.session.move(talk[0] + gx, talk[1] + gy)
    ctx.session.move(talk[0] + gx + 3, talk[1] + gy + 2)
    wait_until("the reading under the mouse", lambda: fields_shown(ctx, ctx.shot(), talk)[0])
    ctx.shots.append(("hover-hard", ctx.shot()))
    pointer_off_the_bubble(ctx)
    wait_until("the reading to go with the mouse", lambda: not fields_shown(ctx, ctx.shot(), talk)[0])


# ----------------------------------------------------------------- DLLs beside the program

# DLLs that Windows would take from the program's folder, were a program to ask for them
# by name: those Orvela loads (GDI+, the shell and what the shell brings with it, the
# scale query, the open-file dialog) and those a window's drawing brings (themes, the
# compositor, the common controls). Wine takes its own unless told to prefer a file, as
# Windows does, by the overrides. Left out: the DLLs that Wine's own user32 and gdiplus
# load before any program can limit the search (imm32, version, windowscodecs, propsys),
# which Windows keeps among its known DLLs or does not load at all.
PLANTED_DLLS = ("gdiplus", "shcore", "shell32", "shlwapi", "comdlg32", "uxtheme", "dwmapi", "comctl32")


def build_windows_program(ctx, source, output, *flags):
    """Builds one of the suite's small C programs (tests/e2e) once for the whole run."""
    path = os.path.join(ctx.suite.workdir, output)
    if not os.path.exists(path):
        ctx.session.run("x86_64-w64-mingw32-gcc-posix", "-O2", "-static", "-Wall", "-Werror", *flags,
                        "-o", path, os.path.join(os.path.dirname(os.path.abspath(__file__)), source))
    return path


def marks(folder):
    return sorted(name for name in os.listdir(folder) if name.endswith(".mark"))


@case("DLLs planted beside Orvela.exe and orvela-dict.exe are never loaded, though a program asking for them by name loads them")
def planted_dlls_stay_unloaded(ctx):
    planted = build_windows_program(ctx, "planted_dll.c", "planted.dll", "-shared")
    control = build_windows_program(ctx, "load_by_name.c", "load_by_name.exe", "-municode")
    files = {f"{name}.dll": planted for name in PLANTED_DLLS}
    files["orvela-dict.exe"] = ctx.suite.dict_exe
    files["load_by_name.exe"] = control
    overrides = ",".join(PLANTED_DLLS) + "=n,b"
    ctx.start(QUIET, files=files, dll_overrides=overrides)
    screen, _, talk = ctx.windows()
    shown = fields_shown(ctx, screen, talk)
    ctx.check(shown == (True, True, True),
              f"the bubble shows {describe_fields(shown)}, expected reading, headword and meaning")
    # The tray icon is the shell's: shown, the shell was loaded and called.
    wait_until("the tray icon", lambda: ctx.desktop.tray_icon(ctx.shot()) is not None)
    ctx.shots.append(("started-beside-planted-dlls", ctx.shot()))
    exit_through_tray(ctx)
    folder = ctx.folder
    ctx.check(not marks(folder), f"Orvela.exe loaded DLLs from its folder: {marks(folder)}")

    code, out = ctx.session.run(WINE, os.path.join(folder, "orvela-dict.exe"), "check",
                                "Z:" + os.path.join(folder, "jap_dic_uni.txt"), check=False,
                                dll_overrides=overrides)
    ctx.check(code == 0, f"orvela-dict.exe check ended with {code} beside the planted DLLs: {out.strip()[-300:]}")
    ctx.check(not marks(folder), f"orvela-dict.exe loaded DLLs from its folder: {marks(folder)}")

    # The planted files are what Wine would load, had the programs asked by name.
    names = [f"{name}.dll" for name in PLANTED_DLLS]
    code, _ = ctx.session.run(WINE, os.path.join(folder, "load_by_name.exe"), *names, check=False,
                              dll_overrides=overrides)
    ctx.check(code == len(names) and marks(folder) == sorted(f"{n}.mark" for n in names),
              f"a program asking for the DLLs by name loaded {code} of {len(names)}, marks {marks(folder)}: "
              "the planted DLLs would not show a load")


@case("keys pressed on the desktop reach the program: Ctrl+Alt+→ ← step, ↓ shows the hidden rows, K marks, H hides and shows")
def keys_from_anywhere(ctx):
    ctx.start({"TimeSet": 600, "difference": 0})
    screen, _, talk = ctx.windows()
    # The keys are registered once the first word shows, from the message loop after it.
    time.sleep(1)
    first = headword(ctx, talk)
    ctx.session.keys("ctrl+alt+Right")
    wait_until("the next word after Ctrl+Alt+→", lambda: headword(ctx, talk) != first)
    second = headword(ctx, talk)
    ctx.session.keys("ctrl+alt+Left")
    wait_until("the word before after Ctrl+Alt+←", lambda: headword(ctx, talk) == first)
    ctx.session.keys("ctrl+alt+Down")
    wait_until("the reading and the meaning after Ctrl+Alt+↓",
               lambda: fields_shown(ctx, ctx.shot(), talk) == (True, True, True))
    ctx.shots.append(("keys-revealed", ctx.shot()))
    ctx.session.keys("ctrl+alt+Right")
    wait_until("the second word again, its rows hidden",
               lambda: headword(ctx, talk) == second and fields_shown(ctx, ctx.shot(), talk) == (False, True, False))
    ctx.session.keys("ctrl+alt+k")
    wait_until("one mark stored after Ctrl+Alt+K", lambda: ctx.session.stored_marks("jap_dic_uni.txt") == 1)
    ctx.session.keys("ctrl+alt+h")
    wait_until("both windows hidden after Ctrl+Alt+H",
               lambda: not ctx.back.find(ctx.shot()) and not ctx.talk.find(ctx.shot()))
    ctx.session.keys("ctrl+alt+h")
    ctx.windows(timeout=20)


DUE_BAR = (52, 110, 200)
KNOWN_BAR = (40, 150, 70)


def bar_slots(screen, rect, colour, slots):
    """The slots of a chart (its rectangle on the screen, its number of slots) in which
    pixels of the bar colour stand, and the tallest such column of each."""
    left, top, right, bottom = rect
    heights = {}
    for x in range(left, right):
        column = sum(1 for y in range(top, bottom) if screen.pixel(x, y) == colour)
        if column:
            slot = (x - left) * slots // (right - left)
            heights[slot] = max(heights.get(slot, 0), column)
    return heights


@case("three words graded with Ctrl+Alt+K show in 학습 현황: its figures, tomorrow's reviews and today's gradings as bars")
def progress_after_three_gradings(ctx):
    ctx.start(QUIET)
    _, _, talk = ctx.windows()
    time.sleep(1)  # the keys are registered once the first word shows
    for graded in range(1, 4):
        ctx.session.keys("ctrl+alt+k")
        wait_until(f"{graded} marks stored", lambda: ctx.session.stored_marks("jap_dic_uni.txt") == graded)
        # The grading's notice stands on the graded word for 2.5 s; then the next word comes.
        time.sleep(3)
    menu, _ = ctx.context_menu(talk, ctx.talk)
    ctx.session.keys(*["Down"] * MENU_ITEMS.index("학습 현황"), "Down", "Return")
    dialog = ctx.wait_dialog("학습 현황")
    screen = ctx.settled("학습 현황 to be drawn", dialog.rect)
    ctx.shots.append(("progress-window", screen))
    texts = [c.title for c in dialog.children if c.cls.lower() == "static"]
    for wanted in (f"3 / {len(WORDS)}", "0 단어", "3 단어", "1일"):
        ctx.check(wanted in texts, f"학습 현황 does not show {wanted!r}: {texts}")
    # The two charts are the two wide and tall statics without text, the reviews' first.
    charts = sorted((c for c in dialog.children if c.cls.lower() == "static" and not c.title
                     and c.rect[2] - c.rect[0] > (dialog.rect[2] - dialog.rect[0]) // 2
                     and c.rect[3] - c.rect[1] > 40), key=lambda c: c.rect[1])
    ctx.check(len(charts) == 2, f"학습 현황 has {len(charts)} charts: {charts}")
    due = bar_slots(screen, charts[0].rect, DUE_BAR, 14)
    ctx.check(list(due) == [1], f"the reviews' bars stand in slots {sorted(due)}, expected tomorrow's alone")
    past = bar_slots(screen, charts[1].rect, KNOWN_BAR, 30)
    # The plot stands a few pixels inside the frame, so today's bar may reach into the slot
    # before by the frame's measure; the key's square stands over the first slots.
    ctx.check(any(slot >= 28 for slot in past) and all(slot >= 28 or slot < 2 for slot in past),
              f"the gradings' bars stand in slots {sorted(past)}, expected today's (and the key's square)")
    ctx.session.keys("Escape")
    wait_until("학습 현황 to close on Esc", lambda: not any(
        w.cls == "#32770" and w.visible and w.title.startswith("학습 현황") for w in ctx.program_windows()))


# ----------------------------------------------------------------- 소리

SPEECH_ITEMS = ["이 단어 듣기", "새 단어마다 읽어 주기"]
# Menu text is drawn black, a greyed item's in the system's grey: the darkest pixel of an
# item's row tells them apart.
GREYED_DARKEST = 200


def darkest(screen, rect, item):
    return min(sum(screen.pixel(x, y)) for y in range(item.top, item.bottom)
               for x in range(rect[0] + 18, rect[2] - 4))


def open_sound_items(ctx, talk, label):
    """Opens the bubble's menu and, with the pointer resting on 소리, its submenu (none of
    whose items is then highlighted); returns the submenu window, its items and the screen
    they were read from."""
    menu, _ = ctx.context_menu(talk, ctx.talk)
    items, _ = ctx.read_open_menu(menu, f"{label}-menu", len(MENU_ITEMS))
    sound = items[MENU_ITEMS.index("소리")]
    ctx.session.move(menu.rect[0] + 40, (sound.top + sound.bottom) // 2)
    sub = next(m for m in ctx.wait_menu(2) if m.hwnd != menu.hwnd)
    items, screen = ctx.read_open_menu(sub, label, len(SPEECH_ITEMS))
    return sub, items, screen


def said(ctx):
    """The test voice's log: (event, text) per line."""
    try:
        with open(ctx.suite.said_log, encoding="utf-8") as f:
            return [tuple(line.rstrip("\n").split("\t")[2:4]) for line in f if line.strip()]
    except FileNotFoundError:
        return []


@case("'소리' → '이 단어 듣기' has the Japanese voice say the reading of the word on display")
def hear_this_word(ctx):
    ctx.check(os.path.exists(ctx.suite.speech_server),
              f"{ctx.suite.speech_server} is missing: cmake --build --preset windows --target test_speech_server")
    if os.path.exists(ctx.suite.said_log):
        os.remove(ctx.suite.said_log)
    ctx.start(QUIET)
    _, _, talk = ctx.windows()
    sub, items, screen = open_sound_items(ctx, talk, "sound")
    for item, text in zip(items, SPEECH_ITEMS):
        ctx.check(darkest(screen, sub.rect, item) < GREYED_DARKEST, f"'{text}' is greyed with a Japanese voice")
    first = items[0]
    ctx.session.click(sub.rect[0] + 40, (first.top + first.bottom) // 2)
    ctx.wait_no_menu()
    readings = {reading for _, reading, _ in WORDS}
    wait_until("the voice to be asked to say a word", lambda: said(ctx), timeout=20)
    event, text = said(ctx)[0]
    ctx.check(event == "begin" and text in readings,
              f"the voice was asked to say {text!r} ({event}), not the reading of a word of the list")


@case("without a Japanese voice the '소리' items are greyed and the bubble says, once, how to add one")
def sound_without_voice(ctx):
    ctx.session.remove_test_voice()
    try:
        ctx.start(QUIET)
        _, _, talk = ctx.windows()
        before = ctx.settled("the first word", ctx.text_area(talk))
        sub, items, screen = open_sound_items(ctx, talk, "sound-greyed")
        for item, text in zip(items, SPEECH_ITEMS):
            ctx.check(darkest(screen, sub.rect, item) >= GREYED_DARKEST,
                      f"'{text}' is not greyed without a Japanese voice")
        close_menus(ctx)
        pointer_off_the_bubble(ctx)
        hint = ctx.settled("the hint", ctx.text_area(talk))
        ctx.check(drawn_over(ctx, hint, talk, MEANING_BAND) > drawn_over(ctx, before, talk, MEANING_BAND),
                  "the bubble's meaning row shows no longer text (the hint) once the menu has opened")
        # The hint goes by itself, and the next opening of the menu does not bring it back.
        wait_until("the hint to go", lambda: drawn_over(ctx, ctx.shot(), talk, MEANING_BAND)
                   <= drawn_over(ctx, before, talk, MEANING_BAND), timeout=20)
        gone = ctx.settled("the bubble after the hint", ctx.text_area(talk))
        open_sound_items(ctx, talk, "sound-greyed-again")
        close_menus(ctx)
        pointer_off_the_bubble(ctx)
        again = ctx.settled("the bubble after the second opening", ctx.text_area(talk))
        ctx.check(drawn_over(ctx, again, talk, MEANING_BAND) == drawn_over(ctx, gone, talk, MEANING_BAND),
                  "the bubble changed again at the second opening of the menu")
    finally:
        ctx.stop()
        ctx.session.install_test_voice(ctx.suite.speech_server, ctx.suite.said_log)
