#!/usr/bin/env python3
"""Checks the word lists under data/ before they are turned into the shipped dictionary.

One function per rule; each runs over every entry and returns its problems.

- Every row is a well-formed entry whose fields fit the talk bubble at full size.
- One card per word: a headword stands twice only as a known homograph, and
  then its cards share no sense.
- Every reading, each one after "・" too, is a real reading of the headword:
  it appears in EDICT (used only as a reference to check against) or stands in
  data/edict-exceptions.tsv with a reason.
- A word usually written in kana has its kana form as the headword and no
  reading, and names its kanji spelling in the meaning where one exists and the
  note fits; a word with a kanji outside the jōyō list says so where the note fits.
- Katakana words (loanwords) stand in the katakana list only, and it holds
  nothing else.
- Each level is in the order that data/order_words.py gives it from
  data/order.tsv, so the order is made, checked and changed in one place.
- The words a learner needs (data/required-words.tsv, beside the order table)
  are present, at their level, and so are both halves of each verb pair in
  common use.
- Two cards carry the same gloss only where the words mean the same and are
  listed as such; a word said with and without お is one card, or two that say
  how they differ, and the plain form is not met a level after the お form.
- Humble and honorific words say so, with one label each, and no other word does.
- Brackets and a few glosses that were once wrong stay right.

The jōyō list is KANJIDIC's (grades 1-6 and 8), and "usually written in kana"
is EDICT's (uk) mark on the first sense; neither is typed in here.
"""
import argparse
import importlib.util
import os
import re
import sys
import unicodedata

# What the talk bubble shows at full size, in UTF-16 units.
SLOTS = {"headword": 9, "reading": 19, "meaning": 24}
LEVELS = ("N5", "N4", "N3", "N2", "N1")
KATAKANA_LIST = "katakana"
HEADER = "level\theadword\treading\tmeaning"
KANJI = re.compile(r"[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\U00020000-\U0003134f]")
KANA = re.compile(r"^[\u3041-\u3096\u309d\u309e\u30a1-\u30fa\u30fc\u30fd\u30fe]+$")
KATAKANA = re.compile(r"^[\u30a1-\u30fa\u30fc\u30fd\u30fe]+$")
HANGUL = re.compile(r"[\uac00-\ud7a3]")
READING_SEPARATOR = "・"
SENSE_SEPARATOR = ", "

# A word usually written in kana is a kana card that names its kanji spelling
# ("(한자로는 貰う)"); the older note that a kanji card was usually written in
# kana is not used any more.
KANA_NOTE = "(보통 가나로 씀)"
KANJI_NOTE = "(상용 외 한자)"
NOTES = (KANA_NOTE, KANJI_NOTE)
SPELLING_NOTE = re.compile(r" \(한자로는 ([^()]+)\)$")


def spelling_note(kanji):
    return f"(한자로는 {kanji})"

# Where EDICT's first-sense (uk) mark and the way learners meet the word part:
# textbooks and the JLPT papers write these in kana although EDICT does not mark
# the first sense (小父さん, 小母さん when addressing strangers) ...
KANA_USUAL_ALSO = {"小父さん", "小母さん"}
# ... and print these in kanji although EDICT marks them (animal and plant names
# that EDICT marks for biology texts, and senses learners meet in kanji). Some
# stay in kanji because in kana they would be another card's word: the
# relatives 伯父さん and 叔父さん beside おじさん, 要る beside いる (居る), 付ける
# beside つける (点ける), 蕎麦 beside そば (側); a kana card has no reading to
# tell two words apart.
KANA_USUAL_NOT = {"大体", "参る", "故郷", "人手", "雌", "猿", "餅", "綿", "蛍", "梨", "叱る",
                  "鯨", "鷲", "麓", "爽やか", "丸ごと", "兼ねる", "巡る", "染みる",
                  "伯父さん", "叔父さん", "伯母さん", "叔母さん", "要る", "付ける", "蕎麦"}

# Jōyō kanji in the form KANJIDIC lacks, and KANJIDIC's form of each, which the
# table allows in its place: both count as jōyō, and EDICT is asked for a word in
# its KANJIDIC form.
TABLE_FORMS = {"\U00020b9f": "叱", "頰": "頬", "剝": "剥"}

# Real homographs: the same kanji for different words. Each card of one of these
# must carry a meaning that tells it from the others (no sense in common).
HOMOGRAPHS = {
    "十": {"じゅう", "とお"},
    "人": {"ひと", "にん"},
    "何人": {"なんにん", "なにじん"},
    "十分": {"じゅっぷん・じっぷん", "じゅうぶん"},
    "時": {"とき", "じ"},
    "一日": {"ついたち", "いちにち"},
    "年": {"とし", "ねん"},
    "日": {"ひ", "にち"},
    "度": {"ど", "たび"},
    "今日": {"きょう", "こんにち"},
    "方": {"かた", "ほう"},
    "金": {"かね", "きん"},
    "開く": {"あく", "ひらく"},
    "表": {"おもて", "ひょう"},
    "空く": {"すく", "あく"},
    "避ける": {"さける", "よける"},
    "市場": {"いちば", "しじょう"},
    "綿": {"めん", "わた"},
}

# Words every list a teacher hands out has, at the level where learners meet
# them: read from data/required-words.tsv (--required); empty for the rules' tests.
REQUIRED = {}

# Verbs that come in pairs, what happens and what someone does (付く/付ける):
# where both halves are in common use, a learner meets both.
VERB_PAIRS = tuple(tuple(pair.split("/")) for pair in """
    開く/開ける 閉まる/閉める 始まる/始める 終わる/終える 付く/付ける 消える/消す 出る/出す 入る/入れる 起きる/起こす 落ちる/落とす 壊れる/壊す 割れる/割る
    折れる/折る 切れる/切る 汚れる/汚す 並ぶ/並べる 集まる/集める 決まる/決める 変わる/変える 上がる/上げる 下がる/下げる 増える/増やす 減る/減らす 止まる/止める
    続く/続ける 届く/届ける 残る/残す 直る/直す 治る/治す 動く/動かす 倒れる/倒す 焼ける/焼く 沸く/沸かす 冷える/冷やす 冷める/冷ます 温まる/温める 暖まる/暖める
    乾く/乾かす 濡れる/濡らす 溶ける/溶かす 育つ/育てる 建つ/建てる 立つ/立てる 回る/回す 戻る/戻す 移る/移す 写る/写す 映る/映す 流れる/流す 見つかる/見つける
    助かる/助ける 伝わる/伝える 混ざる/混ぜる 隠れる/隠す 外れる/外す 離れる/離す 当たる/当てる 抜ける/抜く 片付く/片付ける 揃う/揃える つながる/つなぐ 貯まる/貯める
    たまる/ためる 重なる/重ねる 広がる/広げる 曲がる/曲げる 下りる/下ろす 降りる/降ろす 済む/済ませる 通る/通す 逃げる/逃がす 捕まる/捕まえる 乗る/乗せる 載る/載せる
    寄る/寄せる 預かる/預ける 近付く/近付ける 伸びる/伸ばす 延びる/延ばす 縮む/縮める 燃える/燃やす 解ける/解く 覚める/覚ます 転がる/転がす 揺れる/揺らす 破れる/破る
    かかる/かける 詰まる/詰める 高まる/高める 強まる/強める 弱まる/弱める 飛ぶ/飛ばす 散らかる/散らかす 鳴る/鳴らす 空く/空ける 埋まる/埋める 代わる/代える
    痛む/痛める 焦げる/焦がす 返る/返す 挟まる/挟む 浮かぶ/浮かべる 向く/向ける 進む/進める 加わる/加える 含む/含める 儲かる/儲ける 生まれる/生む
""".split())

# The same gloss on two cards: only for words that mean the same (each set is
# one such group; the relatives with and without さん are glossed alike on purpose).
SYNONYMS = (
    {"夕飯", "晩ご飯"}, {"役に立つ", "役立つ"}, {"久しぶり", "久々"},
    {"登山", "山登り"}, {"混じる", "混ざる"}, {"激増", "急増"},
)

# Words that take お or ご in front ("お" + the plain word's reading); the plain
# forms listed here mean more than the お form, and may be met later.
HONORIFIC_PREFIXES = {"お": "お", "ご": "ご", "御": "お"}
PLAIN_OWN_SENSE = {
    "手洗い": "hand-washing, besides the toilet",
    "礼": "manners and a bow, besides thanks",
}

# Register is said one way in every level, at the end of the meaning.
REGISTER_LABELS = ("(격식 있는 말)", "(겸양어)", "(존경어)")
HUMBLE = {"お目にかかる", "参る", "差し上げる", "申し上げる", "拝見", "申す", "存じる", "伺う", "いたす", "いただく", "承る"}
HONORIFIC = {"ご存じ", "召し上がる", "ご覧になる", "くださる", "おっしゃる", "なさる", "いらっしゃる"}
REGISTER_WORDS = re.compile(r"격식|겸양|존경|공손|높임|정중한 말|문어")
FORMAL = {"昨年", "本日", "先程", "後ほど", "少々"}

# Glosses that were once wrong: (headword, reading, must hold, must not hold).
GLOSSES = (
    ("かける", "", "(안경을) 쓰다", None),
    ("同士", "どうし", "끼리", "동지"),
    ("是非", "ぜひ", "부디", "제발"),
    ("測る", "はかる", None, "무게"),
    ("見つかる", "みつかる", "눈에 띄다", "찾게 되다"),
    ("避ける", "よける", "(몸을) 비키다", None),
    ("俳句", "はいく", "하이쿠 (", None),
    ("畳", "たたみ", "다다미 (", None),
    ("落語", "らくご", "라쿠고 (", None),
    ("伯父さん", "おじさん", "외삼촌", None),
    ("叔父さん", "おじさん", "외삼촌", None),
    ("大晦日", "おおみそか", "12월 31일", None),
    ("元日", "がんじつ", "1월 1일", None),
)
# Glosses that must read alike: the same relative, with and without さん.
ALIKE = (("叔父", "叔父さん"), ("叔母", "叔母さん"), ("伯父", "伯父さん"), ("伯母", "伯母さん"))


class Entry:
    def __init__(self, where, level, headword, reading, meaning, word_list=None):
        self.where, self.level = where, level
        self.headword, self.reading, self.meaning = headword, reading, meaning
        self.list = word_list or level  # the level's list, or the katakana list

    @property
    def readings(self):
        """The kana the word is read as; a kana headword is its own reading."""
        return self.reading.split(READING_SEPARATOR) if self.reading else [self.headword]

    @property
    def in_kana(self):
        return bool(KANA.match(self.headword))

    @property
    def senses(self):
        return self.meaning.split(SENSE_SEPARATOR)


def units(text):
    return len(text.encode("utf-16-le")) // 2


def load_edict(path):
    """(word, reading) -> True where the first sense is marked usually-kana."""
    pairs = {}
    with open(path, "rb") as f:
        for raw in f:
            line = raw.decode("euc-jp", errors="replace")
            head, _, rest = line.partition(" /")
            m = re.match(r"^(\S+)(?: \[(\S+)\])?$", head.strip())
            if not m:
                continue
            pair = (m.group(1), m.group(2) or m.group(1))
            first_sense = rest.split("(2)")[0]
            pairs[pair] = pairs.get(pair, False) or "(uk)" in first_sense
    return pairs


def load_jouyou(path, minimum=2000):
    """The kanji that KANJIDIC gives a school grade (1-6) or grade 8 (secondary school).

    A file with far fewer is not KANJIDIC: checked against it, most words would
    count as written outside the list."""
    kanji = set()
    with open(path, "rb") as f:
        for raw in f:
            line = raw.decode("euc-jp", errors="replace")
            if line.startswith("#"):
                continue
            fields = line.split()
            if any(re.fullmatch(r"G[1-68]", field) for field in fields[1:]):
                kanji.add(fields[0])
    if len(kanji) < minimum:
        raise SystemExit(f"{path}: only {len(kanji)} jōyō kanji, expected about 2,130")
    return kanji | set(TABLE_FORMS) | set(TABLE_FORMS.values())


def kanjidic_form(headword):
    return "".join(TABLE_FORMS.get(c, c) for c in headword)


def by_reading(edict):
    """reading -> the spellings EDICT gives it, each with its usually-kana mark."""
    spellings = {}
    for (word, reading), kana in edict.items():
        spellings.setdefault(reading, {})[word] = kana
    return spellings


def table_rows(path):
    """(line number, columns) of each line of a tab-separated table in the tree,
    with blank lines and '#' comments left out."""
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield n, line.split("\t")


def load_required(path):
    """{headword: level or None} from data/required-words.tsv ('*': any level)."""
    required = {}
    for n, cols in table_rows(path):
        if len(cols) != 2 or (cols[0] not in LEVELS and cols[0] != "*"):
            raise SystemExit(f"{path}:{n}: expected a level or '*', then a headword")
        if cols[1] in required:
            raise SystemExit(f"{path}:{n}: {cols[1]} is listed twice")
        required[cols[1]] = None if cols[0] == "*" else cols[0]
    return required


def load_exceptions(path):
    pairs = {}
    try:
        for n, cols in table_rows(path):
            if len(cols) != 3 or not cols[2].strip():
                raise SystemExit(f"{path}:{n}: expected headword, reading, reason")
            pairs[(cols[0], cols[1])] = cols[2]
    except FileNotFoundError:
        pass
    return pairs


def load_level(path):
    """Returns (level, entries, problems) of one word-list file."""
    m = re.search(r"(n[1-5]|katakana)(?:-[a-z0-9]+)?\.tsv$", path)
    word_list = (m.group(1) if m.group(1) == KATAKANA_LIST else m.group(1).upper()) if m else "?"
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != HEADER:
        return word_list, [], [f"{path}:1: first line must be the header 'level<TAB>headword<TAB>reading<TAB>meaning'"]
    entries, problems = [], []
    for n, line in enumerate(lines[1:], 2):
        cols = line.split("\t")
        if len(cols) != 4:
            problems.append(f"{path}:{n}: expected 4 tab-separated columns, found {len(cols)}: {line}")
            continue
        if word_list == KATAKANA_LIST:
            if cols[0] not in LEVELS:
                problems.append(f"{path}:{n}: level column is {cols[0]!r}, not a level")
        elif cols[0] != word_list:
            problems.append(f"{path}:{n}: level column is {cols[0]!r}, file is {word_list}")
        entries.append(Entry(f"{path}:{n}", cols[0], *cols[1:], word_list=word_list))
    return word_list, entries, problems


# --- rules: each takes the entries (and what it needs) and yields problems ---

def check_fields(entries):
    """Well-formed fields that fit the bubble at full size."""
    for e in entries:
        for name in ("headword", "reading", "meaning"):
            value = getattr(e, name)
            if name == "reading" and e.in_kana:
                if value:
                    yield e, "a kana headword is its own reading: leave the reading empty"
                continue
            if not value or value != value.strip():
                yield e, f"{name} is empty or has surrounding spaces"
            if units(value) > SLOTS[name]:
                yield e, f"{name} is {units(value)} UTF-16 units, the bubble shows {SLOTS[name]} at full size"
            if any(unicodedata.category(c) == "Cc" or c == ";" for c in value):
                yield e, f"{name} holds a control character or ';'"
        if not KANJI.search(e.headword) and not e.in_kana:
            yield e, "headword is neither a word with kanji nor a word in kana"
        if not all(KANA.match(r) for r in e.readings):
            yield e, f"reading is not kana only, with '{READING_SEPARATOR}' between readings"
        if not HANGUL.search(e.meaning):
            yield e, "meaning has no Hangul"
        if ",," in e.meaning or re.search(r",(?! )", e.meaning) or e.meaning.endswith(","):
            yield e, "senses must be separated by ', '"
        if len(e.senses) > 3:
            yield e, "more than three senses"


def check_brackets(entries):
    """One spacing rule: a space before '(' after a word, and after ')' before a word."""
    for e in entries:
        if e.meaning.count("(") != e.meaning.count(")"):
            yield e, "unbalanced brackets"
        if re.search(r"[^\s(]\(", e.meaning):
            yield e, "no space before '('"
        if re.search(r"\)[^\s,)]", e.meaning):
            yield e, "no space after ')'"


def check_readings_in_edict(entries, edict, exceptions, used):
    """Every reading of a card is a reading EDICT knows for its headword."""
    spellings = by_reading(edict)
    for e in entries:
        if e.in_kana:
            if e.headword not in spellings:
                yield e, f"{e.headword} is not a word EDICT knows, written or read so"
            note = SPELLING_NOTE.search(e.meaning)
            if note and (kanjidic_form(note.group(1)), e.headword) not in edict:
                yield e, f"EDICT does not spell {e.headword} as {note.group(1)}"
            continue
        for reading in e.readings:
            pair = (kanjidic_form(e.headword), reading)
            if pair in edict:
                continue
            if pair in exceptions:
                used.add(pair)
            else:
                yield e, f"{e.headword} [{reading}] is not in EDICT nor in the exception list"


def check_one_card_per_word(entries):
    """A headword stands twice only as a listed homograph whose cards share no sense."""
    by_headword = {}
    for e in entries:
        by_headword.setdefault(e.headword, []).append(e)
    for headword, cards in by_headword.items():
        readings = [c.reading for c in cards]
        for i, c in enumerate(cards):
            if c.reading in readings[:i]:
                yield c, f"{headword} [{c.reading}] already at {cards[readings.index(c.reading)].where}"
        if len(cards) == 1:
            continue
        if headword not in HOMOGRAPHS or not set(readings) <= HOMOGRAPHS[headword]:
            yield cards[1], (f"{headword} has {len(cards)} cards ({', '.join(readings)}): "
                             "merge the readings with '・' or list a real homograph")
            continue
        for i, a in enumerate(cards):
            for b in cards[i + 1:]:
                shared = set(a.senses) & set(b.senses)
                if shared:
                    yield b, f"shares the sense {', '.join(sorted(shared))} with {a.where}: the meanings must tell them apart"
    for headword, readings in HOMOGRAPHS.items():
        if len(by_headword.get(headword, [])) < 2:
            yield None, f"homograph list names {headword} ({', '.join(sorted(readings))}), which has fewer than two cards"


def is_kana_usual(e, edict):
    if e.in_kana or e.headword in KANA_USUAL_NOT:
        return False
    return e.headword in KANA_USUAL_ALSO or edict.get((kanjidic_form(e.headword), e.readings[0]), False)


def outside_jouyou(e, jouyou):
    return sorted(set(c for c in KANJI.findall(e.headword) if c not in jouyou))


def met_later(e, edict, jouyou):
    return is_kana_usual(e, edict) or bool(outside_jouyou(e, jouyou))


def load_ordering(table_path):
    """data/order_words.py, which lives beside the order it reads."""
    folder = os.path.dirname(os.path.abspath(table_path))
    if folder not in sys.path:
        sys.path.insert(0, folder)
    sys.dont_write_bytecode = True  # nothing written into the source tree
    return importlib.import_module("order_words")


def check_order(entries, ordering, table):
    """Each level stands in the order the ordering script gives it."""
    levels = {}
    for e in entries:
        levels.setdefault(e.list, []).append(e)
    for level, cards in levels.items():
        ordered, problems = ordering.order(cards, table.get(level, {}), lambda e: (e.headword, e.reading))
        for p in problems:
            yield None, f"order of {level}: {p}"
        for held, wanted in zip(cards, ordered):
            if held is not wanted:
                yield held, (f"out of order: the order puts {wanted.headword} ({wanted.where}) here; "
                             "run data/order_words.py")
                break


def check_notes(entries, edict, jouyou):
    """A word usually written in kana is a kana card; a word with a kanji outside
    the jōyō list says so where the note fits; no other word carries a note."""
    for e in entries:
        if is_kana_usual(e, edict):
            yield e, (f"usually written in kana: make {e.readings[0]} the headword, with no reading "
                      f"and {spelling_note(e.headword)} in the meaning")
            continue
        kanji = outside_jouyou(e, jouyou)
        want = KANJI_NOTE if kanji else None
        held = [n for n in NOTES if n in e.meaning]
        if KANA_NOTE in held:
            yield e, f"says {KANA_NOTE}: a word written in kana is a kana card"
        elif want is None and held:
            yield e, f"says {held[0]} but is written in jōyō kanji and not usually in kana"
        elif want and held and held != [want]:
            yield e, f"says {', '.join(held)} but should say {want}"
        elif want and not held and units(f"{e.meaning} {want}") <= SLOTS["meaning"]:
            yield e, f"meaning should end with {want} (it fits)"
        if held and not e.meaning.endswith(held[0]):
            yield e, f"{held[0]} must end the meaning"


def check_kana_cards(entries, edict, jouyou):
    """A kana card names the kanji spelling EDICT marks as usually written in kana,
    where it fits and is one a learner meets: jōyō kanji with kana beside them, not
    a lone kanji that stands for another word (彼 for あれ) nor one of the old
    spellings below; the note ends the meaning."""
    spellings = by_reading(edict)
    for e in entries:
        notes = re.findall(r"\(한자로는 [^()]*\)", e.meaning)
        if not e.in_kana:
            if notes:
                yield e, "only a kana card names its kanji spelling"
            continue
        if notes and not SPELLING_NOTE.search(e.meaning):
            yield e, f"{notes[0]} must end the meaning"
        if notes or KATAKANA.match(e.headword):
            continue
        usual = sorted(w for w, kana in spellings.get(e.headword, {}).items()
                       if kana and KANJI.search(w) and not KANJI.fullmatch(w) and w not in SPELLINGS_NOT_MET
                       and not outside_jouyou(Entry("", "", w, "", ""), jouyou))
        fitting = [w for w in usual if units(f"{e.meaning} {spelling_note(w)}") <= SLOTS["meaning"]]
        if fitting:
            yield e, f"meaning should end with {spelling_note(fitting[0])} (it fits; EDICT also gives {', '.join(fitting[1:]) or 'no other'})"


# Spellings EDICT marks usually-kana that are ateji or old forms, which no
# learner meets in print: a kana card need not name them.
SPELLINGS_NOT_MET = {
    "是れ", "彼れ", "何れ", "彼処", "彼の", "何の", "彼方", "何方", "然う", "然して", "急度", "漸と", "確り",
    "喫驚", "若し", "所で", "真逆", "態々", "可なり", "行き成", "不図", "漸て", "所が", "刺々", "若しかしたら",
    "おかげ様で", "疾っくに", "彼所", "態態", "可成", "可成り", "行き成り", "行成", "行成り", "不斗", "頓て", "刺刺",
    "苛々", "苛苛", "矢っ張り", "もう直ぐ", "宛も", "糸藻", "予々", "予予", "兼々", "兼ね兼ね", "兼兼",
    "呉れ呉れも", "呉呉も", "尽く", "宛ら", "精精", "熟々", "熟熟", "諸に", "左右", "如何にも", "透かさず",
    "隙かさず", "然も", "取りわけ", "取分", "取分け", "なお且つ", "尚かつ",
}


def check_katakana(entries):
    """Katakana words stand in the katakana list, and it holds nothing else."""
    for e in entries:
        katakana = bool(KATAKANA.match(e.headword))
        if katakana and e.list != KATAKANA_LIST:
            yield e, "a katakana word belongs in the katakana list"
        elif e.list == KATAKANA_LIST and not katakana:
            yield e, "the katakana list holds katakana words only"


def check_required(entries):
    """The words a learner needs are there, at their level."""
    levels = {}
    for e in entries:
        levels.setdefault(e.headword, set()).add(e.level)
    for headword, level in REQUIRED.items():
        if headword not in levels:
            yield None, f"{headword} is missing"
        elif level and level not in levels[headword]:
            yield None, f"{headword} is in {', '.join(sorted(levels[headword]))}, not in {level}"


def check_verb_pairs(entries):
    """Both halves of each verb pair are there."""
    present = {e.headword for e in entries}
    for pair in VERB_PAIRS:
        for verb in pair:
            if verb not in present:
                yield None, f"{verb} is missing, the other half of {'/'.join(pair)}"


def without_note(meaning):
    spelling = SPELLING_NOTE.search(meaning)
    if spelling:
        return meaning[: spelling.start()]
    for note in NOTES:
        if meaning.endswith(" " + note):
            return meaning[: -len(note) - 1]
    return meaning


def check_register(entries):
    """Register labels read one way and end the meaning; formal, humble and
    honorific words carry theirs, and no other word carries those two."""
    for e in entries:
        for label, words in (("(겸양어)", HUMBLE), ("(존경어)", HONORIFIC)):
            if (label in e.meaning) != (e.headword in words):
                yield e, (f"{'a humble' if label == '(겸양어)' else 'an honorific'} word must say {label}, "
                          "and only such a word")
        labels = re.findall(r"\([^()]*\)", e.meaning)
        for label in labels:
            if REGISTER_WORDS.search(label) and label not in REGISTER_LABELS:
                yield e, f"register label {label}: use one of {', '.join(REGISTER_LABELS)}"
            if label in REGISTER_LABELS and not without_note(e.meaning).endswith(label):
                yield e, f"{label} must end the meaning (only a kana or kanji note may follow)"
        if e.headword in FORMAL and "(격식 있는 말)" not in e.meaning:
            yield e, "a formal word must say (격식 있는 말)"


def level_rank(level):
    return LEVELS.index(level) if level in LEVELS else len(LEVELS)


def check_identical_glosses(entries):
    """Two cards share a gloss only where the words are listed as meaning the same."""
    by_gloss = {}
    for e in entries:
        by_gloss.setdefault(without_note(e.meaning), []).append(e)
    groups = list(SYNONYMS) + [set(pair) for pair in ALIKE]
    for gloss, cards in by_gloss.items():
        words = {c.headword for c in cards}
        if len(cards) > 1 and not any(words <= group for group in groups):
            others = ", ".join(f"{c.headword} ({c.where})" for c in cards[:1])
            yield cards[1], f"glossed like {others}: say how the words differ, or list them as synonyms"
    for group in SYNONYMS:
        glosses = {without_note(e.meaning) for e in entries if e.headword in group}
        if len(glosses) > 1:
            yield None, f"synonyms {', '.join(sorted(group))} are no longer glossed alike: take them off the list"


def check_o_pairs(entries):
    """A word with and without お: two cards only where the glosses say what differs,
    and the plain form is not met a level after the お form."""
    plain = {}
    for e in entries:
        plain.setdefault(e.headword, []).append(e)
    for e in entries:
        prefix = HONORIFIC_PREFIXES.get(e.headword[:1])
        for p in plain.get(e.headword[1:], []) if prefix else []:
            if not any(prefix + r in e.readings for r in p.readings):
                continue  # another word written alike (お腹 おなか, 腹 はら)
            if without_note(p.meaning) == without_note(e.meaning):
                yield e, f"glossed like {p.headword} ({p.where}): one card, or glosses that say what differs"
            if level_rank(p.level) > level_rank(e.level) and p.headword not in PLAIN_OWN_SENSE:
                yield p, f"the plain form is met in {p.level}, after {e.headword} in {e.level}"


def check_glosses(entries):
    """Glosses once found wrong stay fixed, and relatives are glossed alike."""
    cards = {(e.headword, e.reading): e for e in entries}
    meanings = {e.headword: e.meaning for e in entries}
    for headword, reading, must, must_not in GLOSSES:
        e = cards.get((headword, reading))
        if e is None:
            yield None, f"{headword} [{reading}] is missing"
            continue
        if must and must not in e.meaning:
            yield e, f"meaning must hold {must!r}"
        if must_not and must_not in e.meaning:
            yield e, f"meaning must not hold {must_not!r}"
    for a, b in ALIKE:
        if without_note(meanings.get(a, "")) != without_note(meanings.get(b, "")):
            yield None, f"{a} and {b} must be glossed alike: {meanings.get(a)!r} / {meanings.get(b)!r}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--edict", default="/usr/share/edict/edict")
    ap.add_argument("--kanjidic", default="/usr/share/edict/kanjidic")
    ap.add_argument("--exceptions", default=None)
    ap.add_argument("--min-entries", type=int, default=0)
    ap.add_argument("--order", required=True, help="data/order.tsv, beside data/order_words.py")
    ap.add_argument("--required", default=None, help="data/required-words.tsv")
    ap.add_argument("files", nargs="+", help="data files, in level order (n5 to n1), and katakana.tsv")
    args = ap.parse_args()
    if args.required:
        REQUIRED.update(load_required(args.required))

    edict = load_edict(args.edict)
    jouyou = load_jouyou(args.kanjidic)
    exceptions = load_exceptions(args.exceptions) if args.exceptions else {}

    entries, errors = [], 0
    for path in args.files:
        level, level_entries, problems = load_level(path)
        for p in problems:
            print(p)
        errors += len(problems)
        entries += level_entries
        print(f"{path}: {len(level_entries)} entries")

    used = set()
    ordering = load_ordering(args.order)
    rules = (
        ("fields", check_fields(entries)),
        ("brackets", check_brackets(entries)),
        ("EDICT", check_readings_in_edict(entries, edict, exceptions, used)),
        ("one card per word", check_one_card_per_word(entries)),
        ("order", check_order(entries, ordering, ordering.load_order_table(args.order))),
        ("notes", check_notes(entries, edict, jouyou)),
        ("kana cards", check_kana_cards(entries, edict, jouyou)),
        ("katakana", check_katakana(entries)),
        ("required words", check_required(entries)),
        ("verb pairs", check_verb_pairs(entries)),
        ("register", check_register(entries)),
        ("glosses", check_glosses(entries)),
        ("identical glosses", check_identical_glosses(entries)),
        ("お-pairs", check_o_pairs(entries)),
    )
    for name, problems in rules:
        for e, problem in problems:
            where = f"{e.where}: {e.headword}\t{e.reading}\t{e.meaning}: " if e else ""
            print(f"[{name}] {where}{problem}")
            errors += 1

    total = len(entries)
    later = sum(met_later(e, edict, jouyou) for e in entries)
    print(f"total {total} entries, {later} usually in kana or outside jōyō, "
          f"{len(used)} readings from the exception list, {errors} problems")
    if args.min_entries and total < args.min_entries:
        print(f"fewer than {args.min_entries} entries")
        errors += 1
    if total and len(used) * 100 >= total:
        print("the exception list covers 1 % of the entries or more")
        errors += 1
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
