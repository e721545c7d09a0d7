"""Serves the page's folder on 127.0.0.1 (scripts/serve-web runs it).

With the cross-origin isolation headers unless --no-isolation: a page so
served may share memory with its workers, which the core's threads need;
without them it renders on one thread, as on a plain static host. Prints
the address once it listens, then serves until interrupted.
"""

import argparse
import functools
import http.server
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".wasm": "application/wasm",
    }

    def __init__(self, *args, isolated, **kwargs):
        self.isolated = isolated
        super().__init__(*args, **kwargs)

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        # A page rebuilt is a page reloaded: nothing is kept stale.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        # Only what failed: a request answered is no news.
        if len(args) >= 2 and str(args[1]).startswith(("4", "5")):
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="the page's files")
    parser.add_argument("--port", type=int, default=8000, help="the port, 0 for any free one (default: 8000)")
    parser.add_argument("--no-isolation", action="store_true", help="serve without the cross-origin isolation headers")
    options = parser.parse_args()
    handler = functools.partial(PageHandler, directory=options.folder, isolated=not options.no_isolation)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    except OSError as problem:
        sys.exit(f"serve-web: cannot listen on 127.0.0.1 port {options.port}: {problem.strerror}")
    isolation = "without" if options.no_isolation else "with"
    print(f"Serving the page on http://127.0.0.1:{server.server_address[1]}/ ({isolation} cross-origin isolation); Ctrl+C ends it",
          flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
