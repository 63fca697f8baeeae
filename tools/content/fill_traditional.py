#!/usr/bin/env python3
"""Authoring aid: fills the traditional Chinese of every T("cn", "en") in the sources.

Runs the simplified text through the system's opencc (Taiwan standard with phrases)
and rewrites the call as T("cn", "en", "ct"). Texts that already carry three
languages are left alone, so hand-corrected traditional texts stay as written.
Not part of the build: the generator only reads the finished sources.
"""
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
# Corrections of the converter's computer-speak and a few words it gets wrong for a game.
FIXES = [
    ("擴充套件", "擴展"), ("重新整理", "刷新"), ("透過關卡", "通過關卡"), ("透過的關卡", "通過的關卡"),
    ("開啟可獲得", "打開可獲得"), ("能開啟什麼", "能打開什麼"), ("指標總是", "指針總是"),
    ("執行的精巧", "運行的精巧"), ("佇列", "隊列"), ("高階", "高級"), ("鍊鋼", "煉鋼"), ("硝制", "硝製"),
    ("肉面", "肉麵"), ("點選", "點擊"), ("“", "「"), ("”", "」"),
]
TWO_ARGS = re.compile(r'T\(\s*"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"\s*\)')


def convert(lines):
    if not lines:
        return []
    out = subprocess.run(["opencc", "-c", "s2twp.json"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout
    result = out.split("\n")[: len(lines)]
    assert len(result) == len(lines)
    fixed = []
    for text in result:
        for wrong, right in FIXES:
            text = text.replace(wrong, right)
        fixed.append(text)
    return fixed


def main():
    for path in sorted((HERE / "src").glob("*.py")):
        source = path.read_text(encoding="utf-8")
        matches = list(TWO_ARGS.finditer(source))
        if not matches:
            continue
        traditional = convert([m.group(1) for m in matches])
        pieces, last = [], 0
        for match, ct in zip(matches, traditional):
            pieces.append(source[last:match.start()])
            pieces.append('T("%s", "%s", "%s")' % (match.group(1), match.group(2), ct))
            last = match.end()
        pieces.append(source[last:])
        path.write_text("".join(pieces), encoding="utf-8")
        print("%s: %d texts" % (path.name, len(matches)), file=sys.stderr)


if __name__ == "__main__":
    main()
