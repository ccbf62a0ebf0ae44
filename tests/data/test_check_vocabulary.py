#!/usr/bin/env python3
"""Each rule of check_vocabulary.py finds the fault it is there for, and passes a sound list."""
import os
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

sys.dont_write_bytecode = True  # the source tree stays clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_vocabulary as cv  # noqa: E402

ORDER_SPEC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "order.tsv")

# A few EDICT lines, EUC-JP like the real file: 鞄 and 沢山 are usually written
# in kana (first sense), 見る only in a later sense; テレビ is a katakana word.
EDICT = """\
学校 [がっこう] /(n) school/(P)/
先生 [せんせい] /(n) teacher/(P)/
見る [みる] /(v1,vt) (1) to see/(2) (uk) to try/(P)/
鞄 [かばん] /(n) (uk) bag/(P)/
沢山 [たくさん] /(adv) (uk) many/(P)/
叱る [しかる] /(v5r,vt) to scold/(P)/
四 [よん] /(num) four/(P)/
四 [し] /(num) four/(P)/
十 [じゅう] /(num) ten/(P)/
十 [とお] /(num) ten/(P)/
テレビ /(n) television/TV/(P)/
"""
# KANJIDIC lines: 鞄 has no grade, 校 is grade 1, 沢 grade 8 (secondary school).
KANJIDIC = """\
# KANJIDIC test lines
学 3358 U5b66 G1 S8 F63
校 3900 U6821 G1 S10 F294
先 4068 U5148 G1 S6 F28
生 4038 U751f G1 S5 F29
見 382B U898b G1 S7 F22
四 3B4D U56db G1 S5 F47
十 3D3D U5341 G1 S2 F8
山 3B33 U5c71 G1 S3 F131
沢 4274 U6ca2 G8 S7 F1090
鞄 4A6E U9784 S14
叱 3C35 U53f1 S5
"""


def entry(headword, reading, meaning, level="N5", n=2):
    return cv.Entry(f"n5.tsv:{n}", level, headword, reading, meaning)


def sound():
    """A list that keeps every rule: jōyō words first, then the kana cards of words usually
    written in kana."""
    return [
        entry("学校", "がっこう", "학교", n=2),
        entry("先生", "せんせい", "선생님", n=3),
        entry("見る", "みる", "보다", n=4),
        entry("四", "よん・し", "사, 넷", n=5),
        entry("十", "じゅう", "십, 10", n=6),
        entry("十", "とお", "열 개, 열 살", n=7),
        entry("たくさん", "", "많이 (한자로는 沢山)", n=8),
        entry("かばん", "", "가방 (한자로는 鞄)", n=9),
    ]


class Fixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        edict = os.path.join(cls.dir.name, "edict")
        kanjidic = os.path.join(cls.dir.name, "kanjidic")
        with open(edict, "wb") as f:
            f.write(EDICT.encode("euc-jp"))
        with open(kanjidic, "wb") as f:
            f.write(KANJIDIC.encode("euc-jp"))
        cls.edict = cv.load_edict(edict)
        cls.jouyou = cv.load_jouyou(kanjidic, minimum=1)
        cls.kanjidic = kanjidic

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def rules(self, entries):
        """Every rule over the entries, with the homograph list cut to this fixture's."""
        with mock.patch.object(cv, "HOMOGRAPHS", {"十": {"じゅう", "とお"}}):
            found = {
                "fields": list(cv.check_fields(entries)),
                "brackets": list(cv.check_brackets(entries)),
                "EDICT": list(cv.check_readings_in_edict(entries, self.edict, {}, set())),
                "one card": list(cv.check_one_card_per_word(entries)),
                "notes": list(cv.check_notes(entries, self.edict, self.jouyou)),
                "kana cards": list(cv.check_kana_cards(entries, self.edict, self.jouyou)),
                "katakana": list(cv.check_katakana(entries)),
                "register": list(cv.check_register(entries)),
                "identical glosses": list(cv.check_identical_glosses(entries)),
                "お-pairs": list(cv.check_o_pairs(entries)),
            }
        return {name: problems for name, problems in found.items() if problems}


class LoadersTest(Fixture):
    def test_usually_kana_is_read_from_the_first_sense_only(self):
        self.assertTrue(self.edict[("鞄", "かばん")])
        self.assertFalse(self.edict[("見る", "みる")])
        self.assertFalse(self.edict[("学校", "がっこう")])

    def test_jouyou_is_grades_one_to_six_and_eight(self):
        self.assertIn("沢", self.jouyou)
        self.assertIn("校", self.jouyou)
        self.assertNotIn("鞄", self.jouyou)

    def test_the_tables_form_and_the_form_it_allows_are_both_jouyou(self):
        # KANJIDIC has 叱 without a grade and no 𠮟 at all.
        self.assertIn("叱", self.jouyou)
        self.assertIn("\U00020b9f", self.jouyou)

    def test_a_word_in_the_tables_form_is_found_in_edict_under_kanjidics(self):
        entries = [entry("\U00020b9fる", "しかる", "꾸짖다")]
        self.assertEqual(list(cv.check_readings_in_edict(entries, self.edict, {}, set())), [])
        self.assertEqual(list(cv.check_notes(entries, self.edict, self.jouyou)), [])
        self.assertEqual(list(cv.check_fields(entries)), [])

    def test_a_file_that_is_not_kanjidic_is_refused(self):
        with self.assertRaises(SystemExit):
            cv.load_jouyou(self.kanjidic)


class RulesTest(Fixture):
    def test_sound_list_passes(self):
        self.assertEqual(self.rules(sound()), {})

    def test_each_fault_is_found_by_its_rule(self):
        cases = [
            # (what breaks, index of the entry in sound(), replacement, rule)
            ("meaning wider than the bubble", 0, entry("学校", "がっこう", "학교, " + "가" * 21), "fields"),
            ("headword wider than the bubble", 0, entry("学校学校学校学校学校", "がっこう", "학교"), "fields"),
            ("reading with romaji", 0, entry("学校", "gakkou", "학교"), "fields"),
            ("second reading not kana", 3, entry("四", "よん・shi", "사, 넷"), "fields"),
            ("four senses", 0, entry("学校", "がっこう", "학교, 교, 학, 원"), "fields"),
            ("no space before a bracket", 1, entry("先生", "せんせい", "선생님(교사)"), "brackets"),
            ("no space after a bracket", 1, entry("先生", "せんせい", "(학교의)선생님"), "brackets"),
            ("reading EDICT does not know", 1, entry("先生", "せんしょう", "선생님"), "EDICT"),
            ("second reading EDICT does not know", 3, entry("四", "よん・よ", "사, 넷"), "EDICT"),
            ("homographs that share a sense", 5, entry("十", "とお", "열 개, 10"), "one card"),
            ("kana-usual word kept in kanji", 6, entry("沢山", "たくさん", "많이"), "notes"),
            ("the old kana note on a kanji card", 1, entry("先生", "せんせい", "선생님 " + cv.KANA_NOTE), "notes"),
            ("a kana card with the kanji note", 7, entry("かばん", "", "가방 " + cv.KANJI_NOTE), "notes"),
            ("a kana card with a reading", 6, entry("たくさん", "たくさん", "많이 (한자로는 沢山)"), "fields"),
            ("a kana card without the spelling that fits", 6, entry("たくさん", "", "많이"), "kana cards"),
            ("a spelling note before a sense", 7, entry("かばん", "", "가방 (한자로는 鞄), 백"), "kana cards"),
            ("a spelling note on a kanji card", 0, entry("学校", "がっこう", "학교 (한자로는 学校)"), "kana cards"),
            ("a spelling EDICT does not give the word", 7, entry("かばん", "", "가방 (한자로는 学校)"), "EDICT"),
            ("a kana word EDICT does not know", 7, entry("かばんこ", "", "가방"), "EDICT"),
            ("a katakana word in a level's list", 0, entry("テレビ", "", "텔레비전"), "katakana"),
            ("a kanji word in the katakana list", 0,
             cv.Entry("katakana.tsv:2", "N5", "学校", "がっこう", "학교", word_list="katakana"), "katakana"),
            ("register label spelt another way", 1, entry("先生", "せんせい", "선생님 (공손한 말)"), "register"),
            ("register label before a sense", 1, entry("先生", "せんせい", "선생님 (겸양어), 교사"), "register"),
            ("two words glossed alike", 1, entry("先生", "せんせい", "학교"), "identical glosses"),
            ("homographs glossed alike", 5, entry("十", "とお", "십, 10"), "identical glosses"),
        ]
        for what, index, replacement, rule in cases:
            with self.subTest(what):
                entries = sound()
                entries[index] = replacement
                self.assertIn(rule, self.rules(entries))

    def test_fields_that_fill_the_bubble_exactly_still_fit(self):
        entries = [entry("学校学校学校学校学", "がっこうがっこうがっこうがっこうがっ", "학교, " + "가" * 20)]
        self.assertEqual(list(cv.check_fields(entries)), [])

    def test_same_word_twice_is_one_card_too_many(self):
        cases = [
            ("second card for another reading", entry("四", "し", "사, 넷", n=10)),
            ("same card in another level", entry("学校", "がっこう", "학교", level="N4", n=10)),
        ]
        for what, extra in cases:
            with self.subTest(what):
                self.assertIn("one card", self.rules(sound() + [extra]))

    def test_a_homograph_list_entry_without_its_cards_is_stale(self):
        entries = [e for e in sound() if e.reading != "とお"]
        self.assertIn("one card", self.rules(entries))

    def test_the_level_stands_in_the_order_the_script_gives(self):
        ordering = cv.load_ordering(ORDER_SPEC)
        # 十 とお and 先生 open the level; 四 is a word for later; the rest keep their places.
        table = {"N5": {"first": [("十", "とお"), ("先生", "")], "later": [("四", "")]}}
        in_order = [5, 1, 0, 2, 4, 3, 6, 7]  # indices into sound()

        def level(indices, level="N5"):
            cards = sound()
            return [entry(cards[i].headword, cards[i].reading, cards[i].meaning, level=level) for i in indices]

        cases = [
            ("in order", level(in_order), False),
            ("another level, which the order says nothing of", level([0, 5, 1], "N4"), False),
            ("an opening word out of its place", level([1, 5, 0, 2, 4, 3, 6, 7]), True),
            ("a later word in the first half", level([5, 1, 3, 0, 2, 4, 6, 7]), True),
            ("a word moved by moving its line", level([5, 1, 2, 0, 4, 3, 6, 7]), False),
            ("an order naming a word the level lacks", level([5, 0, 2, 4, 3, 6, 7]), True),
        ]
        for what, entries, fails in cases:
            with self.subTest(what):
                self.assertEqual(bool(list(cv.check_order(entries, ordering, table))), fails)

    def test_an_order_file_with_a_line_it_cannot_read_is_refused(self):
        ordering = cv.load_ordering(ORDER_SPEC)
        table = os.path.join(self.dir.name, "bad-order.tsv")
        cases = [
            ("a place that is neither first nor later", "N5\tsoon\t先生\n"),
            ("no headword", "N5\tfirst\n"),
        ]
        for what, text in cases:
            with self.subTest(what):
                with open(table, "w", encoding="utf-8") as f:
                    f.write(text)
                with self.assertRaises(SystemExit):
                    ordering.load_order_table(table)

    def test_a_list_without_its_header_is_reported_not_read(self):
        path = os.path.join(self.dir.name, "n4.tsv")
        for what, text in (("empty", ""), ("rows but no header", "N4\t学校\tがっこう\t학교\n")):
            with self.subTest(what):
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                word_list, entries, problems = cv.load_level(path)
                self.assertEqual((word_list, entries), ("N4", []))
                self.assertEqual(len(problems), 1)
                self.assertIn("header", problems[0])

    def test_the_script_puts_a_list_in_order_and_then_finds_nothing(self):
        ordering = cv.load_ordering(ORDER_SPEC)
        table = os.path.join(self.dir.name, "order.tsv")
        words = os.path.join(self.dir.name, "n5.tsv")
        with open(table, "w", encoding="utf-8") as f:
            f.write("# test order\nN5\tfirst\t十\tとお\nN5\tfirst\t先生\nN5\tlater\t学校\n")
        rows = [("N5", e.headword, e.reading, e.meaning) for e in sound()]
        with open(words, "w", encoding="utf-8") as f:
            f.write(cv.HEADER + "\n" + "".join("\t".join(r) + "\n" for r in rows))
        script = os.path.join(os.path.dirname(ORDER_SPEC), "order_words.py")
        check = [sys.executable, script, "--check", table, words]
        self.assertEqual(subprocess.run(check, capture_output=True).returncode, 1)
        self.assertEqual(subprocess.run([sys.executable, script, table, words], capture_output=True).returncode, 0)
        self.assertEqual(subprocess.run(check, capture_output=True).returncode, 0)
        self.assertEqual([r[1] for r in ordering.read_list(words)],
                         ["十", "先生", "見る", "四", "十", "学校", "たくさん", "かばん"])

    def test_required_words_at_their_level(self):
        required = {"学校": "N5", "先生": None}
        cases = [
            ("all present", sound(), False),
            ("one missing", [e for e in sound() if e.headword != "先生"], True),
            ("at another level", [entry("学校", "がっこう", "학교", level="N4")] + sound()[1:], True),
        ]
        for what, entries, fails in cases:
            with self.subTest(what), mock.patch.object(cv, "REQUIRED", required):
                self.assertEqual(bool(list(cv.check_required(entries))), fails)

    def test_a_kana_card_need_not_name_a_spelling_no_learner_meets(self):
        # 鞄 is one kanji outside the jōyō list; 沢山 is listed as an old spelling here.
        entries = [entry("かばん", "", "가방"), entry("たくさん", "", "많이")]
        with mock.patch.object(cv, "SPELLINGS_NOT_MET", {"沢山"}):
            self.assertEqual(list(cv.check_kana_cards(entries, self.edict, self.jouyou)), [])
        self.assertEqual(len(list(cv.check_kana_cards(entries, self.edict, self.jouyou))), 1)

    def test_the_required_words_file(self):
        path = os.path.join(self.dir.name, "required.tsv")
        cases = [
            ("a level and any level", "# words\nN5\t学校\n*\t先生\n", {"学校": "N5", "先生": None}),
            ("N1 is a level", "N1\t学校\n", {"学校": "N1"}),
            ("a level that is none", "N6\t学校\n", SystemExit),
            ("no headword", "N5\n", SystemExit),
            ("a word listed twice", "N5\t学校\nN4\t学校\n", SystemExit),
        ]
        for what, text, wanted in cases:
            with self.subTest(what):
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                if wanted is SystemExit:
                    with self.assertRaises(SystemExit):
                        cv.load_required(path)
                else:
                    self.assertEqual(cv.load_required(path), wanted)

    def test_the_same_gloss_only_for_listed_synonyms(self):
        synonyms = ({"学校", "先生"},)
        cases = [
            ("listed", [entry("学校", "がっこう", "학교"), entry("先生", "せんせい", "학교")], False),
            ("listed, one with a note", [entry("学校", "がっこう", "학교"),
                                        entry("先生", "せんせい", "학교 " + cv.KANJI_NOTE)], False),
            ("not listed", [entry("学校", "がっこう", "학교"), entry("見る", "みる", "학교")], True),
            ("a listed group that no longer shares its gloss",
             [entry("学校", "がっこう", "학교"), entry("先生", "せんせい", "선생님")], True),
        ]
        for what, entries, fails in cases:
            with self.subTest(what), mock.patch.object(cv, "SYNONYMS", synonyms), \
                    mock.patch.object(cv, "ALIKE", ()):
                self.assertEqual(bool(list(cv.check_identical_glosses(entries))), fails)

    def test_a_word_with_and_without_o(self):
        cases = [
            # (what, plain form's level and meaning, お form's level and meaning, fails)
            ("one card for both", None, ("N5", "술"), False),
            ("two cards that say how they differ", ("N5", "술 (흔히 お를 붙임)"), ("N5", "술"), False),
            ("plain form met first", ("N5", "술, 일본 술"), ("N4", "술"), False),
            ("glossed alike", ("N5", "술"), ("N5", "술"), True),
            ("glossed alike but for the note", ("N5", "술 " + cv.KANJI_NOTE), ("N5", "술"), True),
            ("plain form met a level later", ("N4", "술, 일본 술"), ("N5", "술"), True),
        ]
        for what, plain, polite, fails in cases:
            entries = [entry("お酒", "おさけ", polite[1], level=polite[0])]
            if plain:
                entries.append(entry("酒", "さけ", plain[1], level=plain[0]))
            with self.subTest(what):
                self.assertEqual(bool(list(cv.check_o_pairs(entries))), fails)

    def test_o_pairs_are_the_same_word_not_the_same_kanji(self):
        # お腹 おなか and 腹 はら are written alike but are two words; ご and 御 count too.
        entries = [entry("お腹", "おなか", "배"), entry("腹", "はら", "배", level="N3"),
                   entry("ご主人", "ごしゅじん", "남편"), entry("主人", "しゅじん", "남편", level="N4")]
        self.assertEqual([e.headword for e, _ in cv.check_o_pairs(entries)], ["ご主人", "主人"])

    def test_plain_forms_with_a_sense_of_their_own_may_come_later(self):
        entries = [entry("お酒", "おさけ", "술"), entry("酒", "さけ", "술, 일본 술", level="N3")]
        with mock.patch.object(cv, "PLAIN_OWN_SENSE", {"酒": "rice wine"}):
            self.assertEqual(list(cv.check_o_pairs(entries)), [])

    def test_humble_and_honorific_words_carry_their_label_and_only_they(self):
        cases = [
            ("humble, labelled", entry("申す", "もうす", "말하다 (겸양어)"), False),
            ("honorific, labelled", entry("下さる", "くださる", "주시다 (존경어)"), False),
            ("humble without its label", entry("申す", "もうす", "말하다"), True),
            ("honorific without its label", entry("下さる", "くださる", "주시다"), True),
            ("honorific labelled humble", entry("下さる", "くださる", "주시다 (겸양어)"), True),
            ("plain word labelled honorific", entry("見る", "みる", "보다 (존경어)"), True),
        ]
        for what, e, fails in cases:
            with self.subTest(what), mock.patch.object(cv, "HUMBLE", {"申す"}), \
                    mock.patch.object(cv, "HONORIFIC", {"下さる"}):
                self.assertEqual(bool(list(cv.check_register([e]))), fails)

    def test_both_halves_of_a_verb_pair(self):
        pairs = (("見る", "見せる"),)
        cases = [
            ("both", sound() + [entry("見せる", "みせる", "보여 주다")], []),
            ("one half", sound(), ["見せる"]),
            ("neither", [e for e in sound() if e.headword != "見る"], ["見る", "見せる"]),
        ]
        for what, entries, missing in cases:
            with self.subTest(what), mock.patch.object(cv, "VERB_PAIRS", pairs):
                found = [p.split()[0] for _, p in cv.check_verb_pairs(entries)]
                self.assertEqual(found, missing)

    def test_formal_words_carry_the_label(self):
        with mock.patch.object(cv, "FORMAL", {"先生"}):
            self.assertTrue(list(cv.check_register(sound())))
            labelled = [entry("先生", "せんせい", "선생님 (격식 있는 말)")]
            self.assertEqual(list(cv.check_register(labelled)), [])

    def test_glosses_once_wrong_stay_fixed(self):
        glosses = (("先生", "せんせい", "선생님", "교수"),)
        cases = [
            ("right", "선생님", False),
            ("lost what it must hold", "교사", True),
            ("holds what it must not", "선생님, 교수", True),
        ]
        for what, meaning, fails in cases:
            with self.subTest(what), mock.patch.object(cv, "GLOSSES", glosses), \
                    mock.patch.object(cv, "ALIKE", ()):
                entries = [entry("先生", "せんせい", meaning)]
                self.assertEqual(bool(list(cv.check_glosses(entries))), fails)

    def test_relatives_glossed_alike_whatever_their_note(self):
        alike = (("学校", "たくさん"),)
        cases = [
            ("alike but for the note", "많이", "많이 (한자로는 沢山)", False),
            ("different", "학교", "많이", True),
        ]
        for what, a, b, fails in cases:
            with self.subTest(what), mock.patch.object(cv, "GLOSSES", ()), \
                    mock.patch.object(cv, "ALIKE", alike):
                entries = [entry("学校", "がっこう", a), entry("たくさん", "", b)]
                self.assertEqual(bool(list(cv.check_glosses(entries))), fails)


if __name__ == "__main__":
    unittest.main()
