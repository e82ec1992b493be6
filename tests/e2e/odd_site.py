#!/usr/bin/env python3
"""A site that is slow to answer or sends its pages where no page can be shown.

  odd_site.py PORT_FILE

Serves on a free port of 127.0.0.1, written to PORT_FILE once it listens, and logs each
request as the standard library's server does:
  /silent?s=N  answers only after N seconds, with a page on #3060a0 ground
  /to-data     redirects to a data: address
  /to-file     redirects to a local file
"""
import http.server
import sys
import time
import urllib.parse

PAGE = b'<!DOCTYPE html><html><body style="margin:0;background:#3060a0"></body></html>'
REDIRECTS = {
    "/to-data": 'data:text/html,<body style="background:#ffffff">sent away</body>',
    "/to-file": "file:///etc/hostname",
}


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path in REDIRECTS:
            self.send_response(302)
            self.send_header("Location", REDIRECTS[url.path])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if url.path == "/silent":
            seconds = float(urllib.parse.parse_qs(url.query).get("s", ["5"])[0])
            time.sleep(seconds)
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(PAGE)))
        self.end_headers()
        self.wfile.write(PAGE)

    def log_message(self, format, *args):
        sys.stderr.write('%s - - [%s] %s\n' % (self.address_string(),
                                               self.log_date_time_string(), format % args))


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(sys.argv[1], "w") as port_file:
        port_file.write(str(server.server_address[1]))
    server.serve_forever()


if __name__ == "__main__":
    main()
