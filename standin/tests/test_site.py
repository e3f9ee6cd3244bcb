import re
import unittest
import urllib.parse
import xml.etree.ElementTree as ET

from standin.tests.support import StandInTest, http


class Site(StandInTest):
    def test_advertisements_have_one_outbound_link(self):
        for density in ("160", "240", "320"):
            for suffix in ("dpi-adsense.html", "dpi.html"):
                page_url = self.s.url(f"/maker/vandry/android/{density}{suffix}")
                with self.subTest(page=page_url):
                    page = http(page_url)
                    self.assertEqual(page.status, 200)
                    links = re.findall(r'href="([^"]+)"', page.text)
                    self.assertEqual(len(links), 1)
                    self.assertNotEqual(links[0], page_url)
                    self.assertTrue(links[0].startswith(self.s.origin))
                    self.assertEqual(http(links[0]).status, 200)
        self.assertEqual(http(self.s.url("/maker/vandry/android/200dpi.html")).status, 404)

    def test_maker_pages(self):
        for path in ("/maker/", "/maker/blog", "/maker/articles/vandry",
                     "/maker/projects/api-client", "/maker/vandry/loginComplete.html"):
            with self.subTest(path=path):
                page = http(self.s.url(path))
                self.assertEqual(page.status, 200)
                self.assertIn("text/html", page.headers["Content-Type"])

    def test_failure_notice(self):
        notice = ET.fromstring(http(self.s.url("/maker/vandry/failresponse.xml")).body)
        self.assertTrue(notice.find("description").text.strip())

    def test_analytics_hits_recorded(self):
        page = urllib.parse.urlencode({"type": "page", "property": "VA-4729351-2",
                                       "path": "/Main Menu"}, quote_via=urllib.parse.quote)
        event = urllib.parse.urlencode({"type": "event", "property": "VA-4729351-2",
                                        "category": "Login View", "action": "login",
                                        "label": "successfulLogin", "value": "1"})
        self.assertEqual(http(self.s.url("/analytics/collect?" + page)).status, 204)
        self.assertEqual(http(self.s.url("/analytics/collect"), event).status, 204)
        self.assertEqual(http(self.s.url("/analytics/collect?type=click")).status, 400)
        hits = self.s.control("analytics").json()
        self.assertEqual([(h["type"], h.get("path"), h.get("label")) for h in hits],
                         [("page", "/Main Menu", None), ("event", None, "successfulLogin")])
        self.assertEqual(hits[1]["category"], "Login View")

    def test_box_art_served(self):
        title_id = next(iter(self.s.standin.catalog.titles))
        art = http(self.s.url(f"/boxart/64pix_w/{title_id}.png"))
        self.assertEqual((art.status, art.headers["Content-Type"]), (200, "image/png"))
        self.assertEqual(http(self.s.url(f"/boxart/65pix_w/{title_id}.png")).status, 404)
        self.assertEqual(http(self.s.url("/boxart/64pix_w/1.png")).status, 404)


if __name__ == "__main__":
    unittest.main()


class OneWrite(unittest.TestCase):
    """An answer leaves in one write, so no part of it waits for the client's acknowledgement."""

    def test_headers_and_body_leave_together(self):
        import socket
        import threading

        from standin.server import Handler, Server, StandIn

        writes = []

        class Counted(Handler):
            def setup(self):
                super().setup()
                real = self.wfile

                class Writer:
                    def write(self, data):
                        writes.append(bytes(data))
                        return real.write(data)

                    def flush(self):
                        real.flush()

                self.wfile = Writer()

        server = Server(StandIn())
        server.RequestHandlerClass = Counted
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            with socket.create_connection(server.server_address, timeout=10) as client:
                client.sendall(b"GET /maker/vandry/failresponse.xml HTTP/1.1\r\nHost: x\r\n"
                               b"Connection: close\r\n\r\n")
                answer = b""
                while chunk := client.recv(65536):
                    answer += chunk
            self.assertTrue(answer.startswith(b"HTTP/1.1 200"))
            self.assertEqual(len(writes), 1)
            self.assertEqual(writes[0], answer)
        finally:
            server.shutdown()
            server.server_close()
