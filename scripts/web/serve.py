#!/usr/bin/python3
"""Serves the built page (out/web) on 127.0.0.1 the way a web server would:
compressed with brotli or gzip as the browser accepts (Content-Encoding, with
Vary), and with the page's own types (application/wasm for the WebAssembly,
which browsers compile while it downloads only when it has that type).

A file is compressed once and kept until it changes; with --precompress the
build writes NAME.br and NAME.gz beside each file, which the server sends as
they are. A browser asking again for a file it has gets "not modified" when
the file has not changed since.

Usage: serve.py [--port N] [--directory DIR]     serve (port 0: any free one;
                                                  the address goes to stdout)
       serve.py --precompress DIR                write the compressed copies
"""

import argparse
import email.utils
import gzip
import http.server
import os
import sys
import threading

import brotli

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
}
# Brotli first: it makes the WebAssembly a fifth smaller than gzip does.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def compress(encoding, body):
    if encoding == "br":
        return brotli.compress(body, quality=11)
    return gzip.compress(body, compresslevel=9, mtime=0)


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = params.strip()
        if quality.startswith("q=") and float(quality[2:] or 0) == 0:
            continue
        allowed.add(name.strip().lower())
    return allowed


def precompress(directory):
    for name in sorted(os.listdir(directory)):
        path = os.path.join(directory, name)
        if not os.path.isfile(path) or name.endswith(tuple(s for _, s in ENCODINGS)):
            continue
        with open(path, "rb") as f:
            body = f.read()
        for encoding, suffix in ENCODINGS:
            with open(path + suffix, "wb") as out:
                out.write(compress(encoding, body))


class Handler(http.server.BaseHTTPRequestHandler):
    # Connections kept open between requests: every answer says its length.
    protocol_version = "HTTP/1.1"
    directory = "."
    # (path, encoding) -> (mtime, size, compressed body)
    kept = {}
    lock = threading.Lock()

    def log_message(self, fmt, *args):
        pass

    def body_for(self, path, encoding, suffix):
        stat = os.stat(path)
        ready = path + suffix
        if os.path.isfile(ready) and os.stat(ready).st_mtime >= stat.st_mtime:
            with open(ready, "rb") as f:
                return f.read()
        key = (path, encoding)
        with self.lock:
            hit = self.kept.get(key)
            if hit and hit[0] == stat.st_mtime and hit[1] == stat.st_size:
                return hit[2]
        with open(path, "rb") as f:
            body = compress(encoding, f.read())
        with self.lock:
            self.kept[key] = (stat.st_mtime, stat.st_size, body)
        return body

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def answer(self, with_body):
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        if name == "/":
            name = "/index.html"
        root = os.path.realpath(self.directory)
        path = os.path.realpath(os.path.join(root, name.lstrip("/")))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        # A returning player's browser asks whether its copy is still good.
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        try:
            fresh = since is not None and email.utils.parsedate_to_datetime(since).timestamp() >= modified
        except (TypeError, ValueError):
            fresh = False
        if fresh:
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return
        allowed = accepted(self.headers.get("Accept-Encoding"))
        encoding = next(((e, s) for e, s in ENCODINGS if e in allowed), None)
        if encoding:
            body = self.body_for(path, *encoding)
        else:
            with open(path, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding[0])
        self.send_header("Vary", "Accept-Encoding")
        # The page's files change with every build: the browser asks again,
        # and keeps its copy when the file has not changed since.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--directory", default="out/web")
    parser.add_argument("--precompress", metavar="DIR")
    args = parser.parse_args()
    if args.precompress:
        precompress(args.precompress)
        return
    Handler.directory = args.directory
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
