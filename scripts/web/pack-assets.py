#!/usr/bin/python3
"""Packs the game's assets for the page in the order it needs them:

  broody-title.data  what the title and its dialogs draw, play and read, and
                     the cut-down font: downloaded before the first frame
  broody-rest.data   every other 1x file: downloaded while the title shows
  broody-2x.data,    the art of a density, when the build was asked for it:
  broody-3x.data     downloaded with the rest on a screen of that density

Every picture goes in as lossless WebP under its own name (under half the
download of the PNG files, the same pixels; tools/web/picture-formats.py compares the
formats), decoded in the page by SDL2_image's WebP loader. A converted
picture is kept in OUT/pictures and made again only when its PNG changes.

A pack is a little-endian 32-bit length, that many bytes of JSON
({"files": [[PATH, SIZE], ...]}, paths in the page's file system; the
title's adds "densities": [2, 3], those packed, and "sizes": {PACK: BYTES}
of the others), then the files' bytes one after the other (pre.js unpacks
them).

Usage: pack-assets.py ASSETS FONT OUT TITLE_LIST [DENSITY...]
"""

import concurrent.futures
import fnmatch
import json
import os
import struct
import subprocess
import sys


def picture(source, kept):
    """The WebP file for a PNG, made when missing or older than it."""
    if not os.path.isfile(kept) or os.stat(kept).st_mtime < os.stat(source).st_mtime:
        os.makedirs(os.path.dirname(kept), exist_ok=True)
        # -exact keeps the colour under see-through pixels, so that the
        # decoded pixels are the PNG's, byte for byte.
        subprocess.run(["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", source, "-o", kept + ".part"], check=True)
        os.replace(kept + ".part", kept)
    return kept


def write_pack(path, files, more=None):
    """files: [(page path, file on disk)]; more: what else the header says."""
    header = {"files": [(name, os.path.getsize(disk)) for name, disk in files]}
    header.update(more or {})
    header = json.dumps(header, separators=(",", ":")).encode()
    with open(path + ".part", "wb") as out:
        out.write(struct.pack("<I", len(header)))
        out.write(header)
        for _, disk in files:
            with open(disk, "rb") as f:
                out.write(f.read())
    os.replace(path + ".part", path)


def main():
    assets, font, out, title_list = sys.argv[1:5]
    densities = sys.argv[5:]
    with open(title_list) as f:
        title = [line.split("#")[0].strip() for line in f]
    title = [p for p in title if p]

    names = []
    for folder, dirs, files in os.walk(assets):
        dirs.sort()
        for name in sorted(files):
            names.append(os.path.relpath(os.path.join(folder, name), assets))
    packs = {"title": [], "rest": []}
    for d in densities:
        packs[f"{d}x"] = []
    sources = {}
    for name in names:
        top = name.split(os.sep)[0]
        if top in ("2x", "3x"):
            pack = top if top in packs else None
        else:
            pack = "title" if any(fnmatch.fnmatchcase(name, p) for p in title) else "rest"
        if pack:
            packs[pack].append(name)
            sources[name] = os.path.join(assets, name)
    unused = [p for p in title if not any(fnmatch.fnmatchcase(n, p) for n in names)]
    if unused:
        sys.exit(f"pack-assets: {title_list} names what the assets lack: {' '.join(unused)}")

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        made = {
            name: pool.submit(picture, disk, os.path.join(out, "pictures", name))
            for name, disk in sources.items()
            if name.endswith(".png")
        }
        for name, job in made.items():
            sources[name] = job.result()

    # The title's pack last: it names the others' sizes, for the page's
    # progress bar.
    sizes = {}
    for pack, members in sorted(packs.items(), key=lambda p: p[0] == "title"):
        files = [("/assets/" + name.replace(os.sep, "/"), sources[name]) for name in members]
        path = os.path.join(out, f"broody-{pack}.data")
        if pack == "title":
            files.append(("/fonts/NotoSansCJK-game.otf", font))
            write_pack(path, files, {"densities": [int(d) for d in densities], "sizes": sizes})
        else:
            write_pack(path, files)
            sizes[os.path.basename(path)] = os.path.getsize(path)


if __name__ == "__main__":
    main()
