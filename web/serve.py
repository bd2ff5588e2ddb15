#!/usr/bin/env python3
"""Serves the browser page for a person to open: serve.py DIR [PORT], on 127.0.0.1 only. Only the
page's own files are served (not the build folder's other contents), with the types browsers insist
on (application/wasm for streaming compilation) and no caching of the page and its worker, so a new
build is seen on the next reload."""
import http.server
import sys
from functools import partial

PAGE = {"index.html", "tagfield.js", "tagfield.wasm", "tagfield.data", "sw.js", "manifest.webmanifest",
        "icon-192.png", "icon-512.png"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
                      ".png": "image/png", "": "application/octet-stream"}

    def do_GET(self):
        name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
        if name not in PAGE:
            self.send_error(404, "not part of the page")
            return
        self.path = "/" + name
        super().do_GET()

    def end_headers(self):
        if self.path in ("/index.html", "/sw.js"):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # a request log line per file would bury the address


def main() -> int:
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), partial(PageHandler, directory=folder))
    print(f"Tagfield is at http://127.0.0.1:{server.server_port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
