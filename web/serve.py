#!/usr/bin/env python3
"""Serves the built page on this machine only and prints the one address to open.

    web/serve.py PAGE_DIR [PORT]

PORT 0 takes any free port (the browser test does that); the default is 8080, or the next
free one after it. Nothing is cached, so a rebuilt page is what the next reload gets.
"""
import functools
import http.server
import socketserver
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",  # streaming compilation needs exactly this type
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # one line at start-up is all a player needs to see


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    page = sys.argv[1]
    wanted = int(sys.argv[2]) if len(sys.argv) > 2 else None
    handler = functools.partial(PageHandler, directory=page)
    ports = [wanted] if wanted is not None else range(8080, 8100)
    for port in ports:
        try:
            server = Server(("127.0.0.1", port), handler)
            break
        except OSError:
            continue
    else:
        where = f"port {wanted}" if wanted is not None else "a free port between 8080 and 8099"
        print(f"serve: cannot listen on 127.0.0.1, {where}", file=sys.stderr)
        return 1
    print(f"Lexidrop: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
