"""The program under test: what it shows (where the bubble writes, its menu's items), its
run folders with their word lists, and one run of Orvela.exe on the suite's desktop."""

import os
import shutil
import signal
import subprocess
import tempfile

from harness import Failure
from wine_session import WINE

# Where the bubble writes the words, in its own pixels; it changes with every word.
TEXT_RECT = (10, 20, 300, 130)

# The popup menu as the keyboard walks it: separators are skipped.
MENU_ITEMS = ["윈도우 숨기기", "언제나 위로 표시", "난이도 조절", "대기시간 조절",
              "단어장", "알아요", "모르겠어요", "소리", "학습 현황", "단축키...", "이 프로그램은?", "종료"]
HIDE_ITEMS = ["말풍선 숨기기", "케릭터 윈도 숨기기"]
LEVEL_ITEMS = ["상 : 한자만 나옵니다", "중 : 요미가나도 나옵니다", "하 : 전부 나옵니다",
               "떠올리기 : 한자만 먼저 나옵니다"]


class Program:
    """One run of Orvela.exe from a run folder, on the suite's desktop."""

    def __init__(self, session, folder, log, working_folder=None, dll_overrides=None):
        self.session, self.folder, self.log = session, folder, log
        self.working_folder = working_folder  # another folder to start in, as a shortcut may
        self.dll_overrides = dll_overrides     # more of WINEDLLOVERRIDES, for this run alone
        self.process = None

    def start(self):
        log = open(self.log, "ab")
        if self.working_folder:
            command, cwd = [WINE, os.path.join(self.folder, "Orvela.exe")], self.working_folder
        else:
            command, cwd = [WINE, "Orvela.exe"], self.folder
        self.process = subprocess.Popen(command, cwd=cwd, env=self.session.env_with(self.dll_overrides),
                                        stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        log.close()

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {timeout} s later") from None

    def kill(self):
        """Ends this run only: the process the suite started, by its id."""
        if self.running():
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait()


def write_dictionary(path, entries):
    """A dictionary as the program reads it: UTF-16LE, no byte-order mark, CR LF ends."""
    text = "".join(";".join(e) + "\r\n" for e in entries)
    with open(path, "wb") as f:
        f.write(text.encode("utf-16-le"))


def make_run_folder(parent, exe, pictures, entries, lists=None, files=None):
    """lists: further word lists beside jap_dic_uni.txt, by file name; files: other files
    to put beside the program, by their name there and the file to copy."""
    folder = tempfile.mkdtemp(prefix="run-", dir=parent)
    for name, source in (files or {}).items():
        shutil.copy(source, os.path.join(folder, name))
    shutil.copy(exe, os.path.join(folder, "Orvela.exe"))
    for name in ("BackPic.png", "Talk.png"):
        shutil.copy(pictures[name], os.path.join(folder, name))
    write_dictionary(os.path.join(folder, "jap_dic_uni.txt"), entries)
    for name, words in (lists or {}).items():
        write_dictionary(os.path.join(folder, name), words)
    return folder
