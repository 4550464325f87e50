#!/usr/bin/python3
"""Compares the formats the page could download its pictures in: the PNG
files as the generator writes them, the same recompressed losslessly
(optipng), palette PNG (pngquant, 256 colours), lossless WebP (what
scripts/web/pack-assets.py packs) and lossy WebP (quality 90). For each: the
bytes of every picture of a density, and how the decoded pixels differ from
the PNG's (premultiplied, so that the colour under a see-through pixel does
not count): pictures not identical, the largest difference of a channel, and
the peak signal-to-noise ratio over all the pixels (inf: identical).

Needs cwebp and dwebp (Debian's webp), pngquant, optipng, pngtopam (netpbm)
and numpy; `bash scripts/deps.sh web` installs them.

Usage: picture-formats.py [ASSETS_DIR] [--density 1|2|3] [--only PATTERN]
"""

import argparse
import concurrent.futures
import fnmatch
import math
import os
import subprocess
import tempfile

import numpy

FORMATS = [
    ("PNG as generated", None),
    ("PNG, optipng -o2", ["optipng", "-quiet", "-o2", "-out", "{out}", "{src}"]),
    ("palette PNG, pngquant", ["pngquant", "--speed", "1", "--strip", "--force", "--output", "{out}", "{src}"]),
    ("lossless WebP, -z 9 -exact", ["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", "{src}", "-o", "{out}"]),
    ("lossy WebP, -q 90", ["cwebp", "-quiet", "-q", "90", "-alpha_q", "100", "-m", "6", "{src}", "-o", "{out}"]),
]


def read_pam(data):
    """RGBA pixels of a PAM file (RGB and grey ones given an opaque alpha)."""
    fields = {}
    at = 0
    while True:
        end = data.index(b"\n", at)
        line = data[at:end].decode()
        at = end + 1
        if line == "ENDHDR":
            break
        if line and line[0] != "#" and " " in line:
            key, value = line.split(" ", 1)
            fields[key] = value
    w, h, depth = int(fields["WIDTH"]), int(fields["HEIGHT"]), int(fields["DEPTH"])
    pixels = numpy.frombuffer(data, numpy.uint8, w * h * depth, at).reshape(h, w, depth)
    if depth == 4:
        return pixels
    if depth == 2:
        pixels = numpy.dstack([pixels[:, :, 0]] * 3 + [pixels[:, :, 1]])
        return pixels
    rgb = pixels if depth == 3 else numpy.dstack([pixels[:, :, 0]] * 3)
    return numpy.dstack([rgb, numpy.full((h, w), 255, numpy.uint8)])


def decode(path):
    if path.endswith(".webp"):
        data = subprocess.run(["dwebp", "-quiet", "-pam", path, "-o", "-"], check=True, capture_output=True).stdout
    else:
        data = subprocess.run(["pngtopam", "-alphapam", path], check=True, capture_output=True).stdout
    return read_pam(data)


def premultiplied(rgba):
    p = rgba.astype(numpy.uint32)
    a = p[:, :, 3:4]
    return numpy.dstack([(p[:, :, :3] * a + 127) // 255, a]).astype(numpy.int32)


def measure(src, work):
    """For one picture: [(bytes, identical, largest difference, squared error sum, samples)]."""
    reference = premultiplied(decode(src))
    rows = []
    for i, (_, command) in enumerate(FORMATS):
        if command is None:
            rows.append((os.path.getsize(src), True, 0, 0, reference.size))
            continue
        out = os.path.join(work, f"{i}-{os.path.basename(src)}" + (".webp" if command[0] == "cwebp" else ""))
        done = subprocess.run([a.format(src=src, out=out) for a in command], capture_output=True)
        if done.returncode != 0 or not os.path.isfile(out):
            # pngquant gives up on a picture it cannot keep within its
            # quality: the PNG itself is what would be sent then.
            out = src
        pixels = premultiplied(decode(out))
        diff = numpy.abs(pixels - reference)
        rows.append((os.path.getsize(out), not diff.any(), int(diff.max()), int((diff * diff).sum()), reference.size))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("assets", nargs="?", default=os.path.join(os.path.dirname(__file__), "../../assets"))
    parser.add_argument("--density", type=int, default=1, choices=(1, 2, 3))
    parser.add_argument("--only", default="*.png")
    args = parser.parse_args()
    folder = args.assets if args.density == 1 else os.path.join(args.assets, f"{args.density}x")
    pictures = sorted(
        os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".png") and fnmatch.fnmatch(n, args.only)
    )
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        results = list(pool.map(lambda p: measure(p, work), pictures))

    print(f"{len(pictures)} pictures at {args.density}x in {os.path.relpath(folder)}")
    print(f"| format | bytes | of the PNG | pictures not identical | largest difference | PSNR dB |")
    print("|---|---|---|---|---|---|")
    base = sum(r[0][0] for r in results)
    for i, (name, _) in enumerate(FORMATS):
        size = sum(r[i][0] for r in results)
        changed = sum(0 if r[i][1] else 1 for r in results)
        largest = max(r[i][2] for r in results)
        error = sum(r[i][3] for r in results)
        samples = sum(r[i][4] for r in results)
        psnr = math.inf if error == 0 else 10 * math.log10(255 * 255 * samples / error)
        print(f"| {name} | {size:,} | {100 * size / base:.0f} % | {changed} | {largest} | {psnr:.1f} |")


if __name__ == "__main__":
    main()
