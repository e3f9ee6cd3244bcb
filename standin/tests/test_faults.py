import http.client
import time
import unittest
import urllib.error
import xml.etree.ElementTree as ET

from standin.tests.support import StandInTest, http as get

TOKEN = "/api/oauth/request_token"
CLOCK = "/api/oauth/clock/time"


class Faults(StandInTest):
    def inject(self, **spec):
        answer = self.s.control("faults", spec)
        self.assertEqual(answer.status, 200, answer.text)

    def test_bodies(self):
        def error_element(body):
            root = ET.fromstring(body)
            self.assertNotEqual(root.tag, "Error")
            self.assertEqual(root.find("Error/Message").text, "Queue is busy")

        def error_root(body):
            root = ET.fromstring(body)
            self.assertEqual(root.tag, "Error")
            self.assertIsNone(root.find("Error"))

        def malformed(body):
            self.assertRaises(ET.ParseError, ET.fromstring, body)

        cases = [
            (TOKEN, "error-element", error_element),
            (TOKEN, "error-root", error_root),
            (TOKEN, "malformed", malformed),
            (TOKEN, "empty", lambda body: self.assertEqual(body, b"")),
            (TOKEN, "timestamp-invalid",
             lambda body: self.assertEqual(body, b"Timestamp Is Invalid")),
            (CLOCK, "timestamp-invalid",
             lambda body: self.assertEqual(ET.fromstring(body).text, "Timestamp Is Invalid")),
        ]
        for path, kind, check in cases:
            with self.subTest(path=path, body=kind):
                self.inject(path=path, body=kind, message="Queue is busy")
                answer = self.s.signed(path)
                self.assertEqual(answer.status, 200)
                check(answer.body)
                self.assertEqual(self.s.log()[-1]["outcome"], "fault")

    def test_status_with_and_without_body(self):
        self.inject(path=TOKEN, status=503)
        self.inject(path=TOKEN, status=412, body="error-element")
        first, second = self.s.signed(TOKEN), self.s.signed(TOKEN)
        self.assertEqual((first.status, first.body), (503, b""))
        self.assertEqual(second.status, 412)
        self.assertIn(b"<Error>", second.body)

    def test_count_then_normal_and_other_paths_untouched(self):
        self.inject(path=TOKEN, count=2, status=500)
        self.assertEqual(self.s.signed(CLOCK).status, 200)
        statuses = [self.s.signed(TOKEN).status for _ in range(3)]
        self.assertEqual(statuses, [500, 500, 200])
        self.assertEqual(self.s.control("faults").json(), [])

    def test_delay_keeps_the_answer(self):
        self.inject(path=TOKEN, delay_ms=400)
        started = time.monotonic()
        answer = self.s.signed(TOKEN)
        self.assertGreaterEqual(time.monotonic() - started, 0.4)
        self.assertIn(b"oauth_token=", answer.body)

    def test_dropped_connection(self):
        self.inject(path=TOKEN, drop=True)
        with self.assertRaises((urllib.error.URLError, http.client.HTTPException,
                                ConnectionError)):
            self.s.signed(TOKEN)
        self.assertEqual(self.s.log()[-1]["outcome"], "dropped")
        self.assertEqual(self.s.signed(TOKEN).status, 200)

    def test_site_pages_can_fail_too(self):
        self.inject(path="/maker/vandry/failresponse.xml", status=404)
        self.assertEqual(get(self.s.url("/maker/vandry/failresponse.xml")).status, 404)

    def test_invalid_specs_refused(self):
        cases = [{"path": TOKEN}, {"path": "api", "status": 500},
                 {"path": TOKEN, "body": "garbage"}, {"path": TOKEN, "count": 0, "status": 500},
                 {"path": TOKEN, "status": "500"}, {"path": TOKEN, "drop": 1},
                 {"path": TOKEN, "colour": "red", "status": 500}]
        for spec in cases:
            with self.subTest(spec=spec):
                self.assertEqual(self.s.control("faults", spec).status, 400)
        self.assertEqual(self.s.control("faults").json(), [])

    def test_reset_clears_faults_settings_and_log(self):
        self.inject(path=TOKEN, status=500)
        self.s.control("settings", {"clock_skew_s": 50, "timestamp_invalid_status": 401})
        self.s.signed(CLOCK)
        self.s.control("reset", {})
        state = self.s.control("state").json()
        self.assertEqual(state["faults"], [])
        self.assertEqual(state["settings"], {"clock_skew_s": 0.0, "timestamp_invalid_status": 200})
        self.assertEqual(self.s.log(), [])

    def test_invalid_settings_refused(self):
        for body in ({"clock_skew_s": "10"}, {"timestamp_invalid_status": 500}, {"skew": 1}):
            with self.subTest(body=body):
                self.assertEqual(self.s.control("settings", body).status, 400)


if __name__ == "__main__":
    unittest.main()
