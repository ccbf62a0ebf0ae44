#!/usr/bin/env python3
"""package/make_zip.py: the same files and SOURCE_DATE_EPOCH give the same bytes in any
time zone, and the entries carry that moment in UTC."""

import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

MAKE_ZIP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "package", "make_zip.py")

# 2026-01-01 00:30:00 UTC: already the next day east of UTC, still the old year west of it.
EPOCH = 1767227400


class MakeZip(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.work.name, "Orvela")
        os.mkdir(self.folder)
        for name, data in (("Orvela.exe", b"MZ"), ("읽어보기.txt", "설명\r\n".encode())):
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)

    def tearDown(self):
        self.work.cleanup()

    def make(self, zone):
        target = os.path.join(self.work.name, zone.replace("/", "-") + ".zip")
        env = dict(os.environ, TZ=zone, SOURCE_DATE_EPOCH=str(EPOCH))
        subprocess.run([sys.executable, MAKE_ZIP, self.folder, target], env=env, check=True)
        with open(target, "rb") as f:
            return target, f.read()

    def test_time_zones_give_the_same_bytes(self):
        zones = ("UTC", "Asia/Seoul", "America/Los_Angeles", "Pacific/Kiritimati")
        made = {zone: self.make(zone)[1] for zone in zones}
        for zone in zones[1:]:
            self.assertEqual(made[zone], made["UTC"], zone)

    def test_entries_carry_the_moment_in_utc(self):
        target, _ = self.make("Asia/Seoul")
        with zipfile.ZipFile(target) as archive:
            names = archive.namelist()
            self.assertEqual(names, ["Orvela/", "Orvela/Orvela.exe", "Orvela/읽어보기.txt"])
            for info in archive.infolist():
                self.assertEqual(info.date_time, (2026, 1, 1, 0, 30, 0), info.filename)


if __name__ == "__main__":
    unittest.main()
