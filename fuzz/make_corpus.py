#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into fuzz/corpus/ (run again after the
fixtures or the load's steps change). The data seeds are the small fixture
files, each behind the byte that picks its load step; the save seeds are a few
saves of the game's own form."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FIXTURES = os.path.join(ROOT, "tests", "data", "fixtures")


def steps():
    """The first file of each load step, in the load's order (TemplateDataManager.cpp)."""
    text = open(os.path.join(ROOT, "src", "data", "TemplateDataManager.cpp"), encoding="utf-8").read()
    return [files.split(",")[0] for files in re.findall(r'\{"([^"]+)", &', text)]


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    data = os.path.join(HERE, "corpus", "data")
    names = steps()
    for i, name in enumerate(names):
        with open(os.path.join(FIXTURES, "minimal", name), "rb") as f:
            write(data, name, bytes([i]) + f.read())
    n = len(names)
    write(data, "map.xml",
          bytes([n]) + b'<?xml version="1.0" encoding="utf-8"?><MapData>'
          b"<map><ArrayOfTileInfo><TileInfo><spriteName>grass</spriteName><flip>1</flip></TileInfo>"
          b"</ArrayOfTileInfo></map><areaData><ArrayOfInt><int>0</int><int>-1</int></ArrayOfInt></areaData>"
          b"<buildings>100210,1,2</buildings></MapData>")
    for offset, name in ((1, "gameconfig.txt"), (2, "heronames.txt")):
        with open(os.path.join(FIXTURES, name), "rb") as f:
            write(data, name, bytes([n + offset]) + f.read())

    save = os.path.join(HERE, "corpus", "save")
    write(save, "empty-city", b'{"buildings":[],"roadList":[]}|{"goldCoin":50000,"diamond":200}')
    write(save, "fail", b"fail")
    write(save, "player-only", b'|{"goldCoin":7,"bag":{"extendLevel":1}}')
    write(save, "bar-in-name",
          b'{"buildings":[{"mapX":30,"mapY":30,"instanceId":1,"id":100210,"name":"a|b\\u84B8"}],'
          b'"roadList":[{"mapX":31,"mapY":30,"resourceName":"road_0000"}]}|{"goldCoin":-5,"diamond":1.5}')


if __name__ == "__main__":
    main()
