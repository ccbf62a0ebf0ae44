#!/usr/bin/env python3
"""Writes the release's manifests for winget, Windows' package manager, in its multi-file
form: the version manifest, the installer manifest, the default locale (ko-KR, the
program's language) and an English locale. scripts/package runs it; the package suite
reads what it wrote.

  package/winget.py --version V --installer SETUP.exe --url BASE --license LICENSE --out DIR

BASE is the address of the folder the release files are published in; the installer's
address is BASE/SETUP.exe. An empty BASE writes a placeholder that says it was not set, so
that such a manifest can never pass for a real one.
"""

import argparse
import hashlib
import os
import re
import sys

MANIFEST_VERSION = "1.12.0"
IDENTIFIER = "OrvelaTeam.Orvela"
PUBLISHER = "Orvela 팀"
PLACEHOLDER_BASE = "https://ORVELA-RELEASE-URL-NOT-SET.invalid"

SHORT = {
    "ko-KR": "바탕화면의 캐릭터가 말풍선으로 일본어 한자 단어를 몇 초마다 하나씩 보여 주는 프로그램",
    "en-US": "A desktop character whose speech bubble shows one Japanese kanji word every few seconds",
}
DESCRIPTION = {
    "ko-KR": ("Orvela는 화면 아래쪽에 선 캐릭터가 말풍선으로 일본어 한자 단어(한자, 읽는 법, 한국어 뜻)를 "
              "몇 초마다 하나씩 보여 주는 작은 프로그램입니다. 외운 단어를 표시하면 1일, 3일, 7일 뒤처럼 "
              "날짜를 두고 다시 보여 주며, 단어장은 직접 만들어 넣을 수 있습니다. 지금 사용자에게만 설치되고 "
              "관리자 권한은 필요 없습니다."),
    "en-US": ("Orvela is a small companion for memorising Japanese kanji, with a Korean user interface. "
              "A character stands on the bottom edge of the screen; its speech bubble shows one word "
              "(headword, kana reading, Korean meaning) and moves on every few seconds. Words marked as "
              "known come back for review after days, and word lists of one's own can be added. It "
              "installs for the current user and needs no administrator rights."),
}
TAGS = ["japanese", "kanji", "korean", "vocabulary", "flashcards"]


def quoted(text):
    """A YAML double-quoted scalar: every value is written quoted, so none is read as a
    number, a date or a flag."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def document(kind, fields):
    lines = [f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{MANIFEST_VERSION}.schema.json", ""]
    lines += fields
    lines += [f"ManifestType: {kind}", f"ManifestVersion: {MANIFEST_VERSION}", ""]
    return "\n".join(lines)


def licence_name(path):
    with open(path, encoding="utf-8") as f:
        first = f.readline().strip()
    found = re.fullmatch(r"(.+) License", first)
    if not found:
        raise SystemExit(f"winget: {path} does not begin with a licence's name")
    return found.group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--version", required=True)
    parser.add_argument("--installer", required=True)
    parser.add_argument("--url", default="")
    parser.add_argument("--license", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    with open(args.installer, "rb") as f:
        sha256 = hashlib.sha256(f.read()).hexdigest().upper()
    base = args.url.rstrip("/") or PLACEHOLDER_BASE
    url = f"{base}/{os.path.basename(args.installer)}"
    head = [f"PackageIdentifier: {IDENTIFIER}", f"PackageVersion: {quoted(args.version)}"]
    files = {
        f"{IDENTIFIER}.yaml": document("version", head + ["DefaultLocale: ko-KR"]),
        f"{IDENTIFIER}.installer.yaml": document("installer", head + [
            "InstallerType: nullsoft",
            "Scope: user",
            "InstallModes:",
            "- interactive",
            "- silent",
            "- silentWithProgress",
            "InstallerSwitches:",
            "  Silent: /S",
            "  SilentWithProgress: /S",
            "  InstallLocation: /D=<INSTALLPATH>",
            "UpgradeBehavior: install",
            # The uninstall entry's key: how winget knows an installed Orvela.
            "ProductCode: Orvela",
            "Installers:",
            "- Architecture: x64",
            f"  InstallerUrl: {quoted(url)}",
            f"  InstallerSha256: {sha256}",
        ]),
    }
    licence = licence_name(args.license)
    for locale, kind in (("ko-KR", "defaultLocale"), ("en-US", "locale")):
        fields = head + [f"PackageLocale: {locale}", f"Publisher: {quoted(PUBLISHER)}", "PackageName: Orvela",
                         f"License: {quoted(licence)}", f"ShortDescription: {quoted(SHORT[locale])}",
                         f"Description: {quoted(DESCRIPTION[locale])}"]
        if kind == "defaultLocale":
            fields += ["Moniker: orvela", "Tags:"] + [f"- {tag}" for tag in TAGS]
        files[f"{IDENTIFIER}.locale.{locale}.yaml"] = document(kind, fields)

    os.makedirs(args.out, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if not args.url:
        print(f"winget: ORVELA_RELEASE_URL is not set; the installer manifest names {url}", file=sys.stderr)


if __name__ == "__main__":
    main()
