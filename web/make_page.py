#!/usr/bin/env python3
"""Finishes the browser page after the program is linked: names the program's files by content hash in
index.html and the service worker, and draws the app icons.

make_page.py SOURCE_DIR OUT_DIR   (OUT_DIR holds tagfield.js, tagfield.wasm and tagfield.data)
"""
import hashlib
import json
import math
import struct
import sys
import zlib
from pathlib import Path


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:16]


def png(width: int, height: int, pixel) -> bytes:
    """An RGB PNG whose colour at (x, y) is pixel(x, y)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind: bytes, body: bytes) -> bytes:
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + \
        chunk(b"IEND", b"")


def icon(size: int) -> bytes:
    """The field seen from above: a green pitch, the white tag ring, a gold runner fleeing a red chaser.
    Everything that matters lies inside the middle 80%, so a maskable crop keeps it."""
    background, pitch, line = (16, 24, 42), (47, 143, 78), (235, 235, 235)
    runner, chaser = (212, 177, 60), (214, 64, 52)

    def pixel(x, y):
        u, v = (x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5
        if max(abs(u), abs(v)) > 0.36:
            return background
        r = math.hypot(u, v)
        if math.hypot(u - 0.12, v + 0.10) < 0.075:
            return runner
        if math.hypot(u + 0.14, v - 0.12) < 0.075:
            return chaser
        if abs(r - 0.24) < 0.018:
            return line
        return pitch

    return png(size, size, pixel)


def main() -> int:
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    hashes = {name: digest((out / name).read_bytes()) for name in ("tagfield.js", "tagfield.wasm", "tagfield.data")}
    page = (source / "index.html").read_text()
    page = page.replace("@JS_HASH@", hashes["tagfield.js"]).replace("@WASM_HASH@", hashes["tagfield.wasm"]) \
        .replace("@DATA_HASH@", hashes["tagfield.data"])
    files = {"index.html": page.encode(), "manifest.webmanifest": (source / "manifest.webmanifest").read_bytes(),
             "icon-192.png": icon(192), "icon-512.png": icon(512)}
    for name, data in files.items():
        (out / name).write_bytes(data)
    build = digest(json.dumps(hashes, sort_keys=True).encode() + b"".join(files[n] for n in sorted(files)))
    cached = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"] + \
        [f"{name}?h={hashes[name]}" for name in ("tagfield.js", "tagfield.wasm", "tagfield.data")]
    worker = (source / "sw.js").read_text().replace("@BUILD_HASH@", build).replace("@FILES@", json.dumps(cached))
    (out / "sw.js").write_text(worker)
    return 0


if __name__ == "__main__":
    sys.exit(main())
