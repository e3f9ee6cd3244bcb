import json
import time
import unittest
import urllib.parse
import xml.etree.ElementTree as ET

from standin import oauth
from standin.tests.support import CALLBACK_PATH, StandInTest, http


class SignIn(StandInTest):
    def setUp(self):
        super().setUp()
        self.avery = next(a for a in self.s.control("accounts").json() if a["login"] == "avery")

    def authorization_url(self, answer):
        """The login page's address, built as the client builds it from the answer."""
        callback = urllib.parse.quote(self.s.url(CALLBACK_PATH), safe="")
        return (urllib.parse.unquote_plus(answer["login_url"]) +
                f"&application_name={answer['application_name']}"
                f"&oauth_consumer_key={oauth.CONSUMER_KEY}&oauth_callback={callback}")

    def test_whole_sign_in(self):
        answer = self.s.request_token()
        self.assertEqual(set(answer), {"oauth_token", "oauth_token_secret", "application_name",
                                       "login_url"})
        login_url = urllib.parse.unquote_plus(answer["login_url"])
        self.assertTrue(login_url.startswith(self.s.url("/web/oauth/login?oauth_token=")))

        page = http(self.authorization_url(answer))
        self.assertEqual(page.status, 200)
        self.assertIn('<form method="post"', page.text)
        self.assertIn(f'value="{self.s.url(CALLBACK_PATH)}"', page.text)

        wrong = self.s.login(answer["oauth_token"], "avery", "not-the-password")
        self.assertEqual(wrong.status, 200)
        self.assertIn("not right", wrong.text)
        self.assertFalse(self.s.control("state").json()["request_tokens"][0]["authorized"])

        done = self.s.login(answer["oauth_token"], "avery", self.avery["password"])
        self.assertEqual(done.status, 302)
        self.assertEqual(done.headers["Location"],
                         self.s.url(CALLBACK_PATH) + "?oauth_token=" + answer["oauth_token"])
        self.assertEqual(http(done.headers["Location"]).status, 200)

        request_token = (answer["oauth_token"], answer["oauth_token_secret"])
        exchanged = self.s.signed("/api/oauth/access_token", request_token)
        self.assertEqual(exchanged.status, 200, exchanged.text)
        access = dict(p.split("=", 1) for p in exchanged.text.split("&"))
        self.assertEqual(access["user_id"], self.avery["user_id"])
        self.assertTrue(access["oauth_token"] and access["oauth_token_secret"])
        # Asking again, as the client may, gives the same access token.
        self.assertEqual(self.s.signed("/api/oauth/access_token", request_token).text,
                         exchanged.text)

        clock = self.s.signed("/api/oauth/clock/time",
                              (access["oauth_token"], access["oauth_token_secret"]))
        self.assertEqual(clock.status, 200)

    def test_access_token_refused_without_authorization(self):
        answer = self.s.request_token()
        cases = [("not authorized", (answer["oauth_token"], answer["oauth_token_secret"])),
                 ("unknown token", ("f" * 24, answer["oauth_token_secret"]))]
        for name, token in cases:
            with self.subTest(name):
                self.assertEqual(self.s.signed("/api/oauth/access_token", token).status, 401)

    def test_login_page_refuses_unknown_token(self):
        self.assertEqual(http(self.s.url("/web/oauth/login?oauth_token=nothing")).status, 400)
        self.assertEqual(self.s.login("nothing", "avery", self.avery["password"]).status, 400)

    def test_one_wrong_byte_refused_and_logged_without_secrets(self):
        good = self.s.signed("/api/oauth/request_token")
        self.assertEqual(good.status, 200)
        client_url = self.s.url("/api/oauth/request_token?oauth_consumer_key=" +
                                oauth.CONSUMER_KEY + "&oauth_nonce=1&oauth_signature_method="
                                "HMAC-SHA1&oauth_timestamp=" + str(int(time.time())))
        params = urllib.parse.parse_qsl(urllib.parse.urlsplit(client_url).query)
        signature = oauth.sign("GET", self.s.url("/api/oauth/request_token"), params,
                               oauth.CONSUMER_SECRET)
        wrong = signature[:5] + ("A" if signature[5] != "A" else "B") + signature[6:]
        answer = http(client_url + "&oauth_signature=" + urllib.parse.quote(wrong, safe=""))
        self.assertEqual(answer.status, 401)
        right = http(client_url.replace("nonce=1", "nonce=2") + "&oauth_signature=" +
                     urllib.parse.quote(oauth.sign(
                         "GET", self.s.url("/api/oauth/request_token"),
                         [(k, "2" if k == "oauth_nonce" else v) for k, v in params],
                         oauth.CONSUMER_SECRET), safe=""))
        self.assertEqual(right.status, 200, right.text)

        log = self.s.log()
        self.assertEqual([e["signature"] for e in log], ["verified", "failed", "verified"])
        self.assertEqual(log[1]["outcome"], "bad-signature")
        self.assertEqual(log[1]["params"]["oauth_signature"], "(redacted)")
        dumped = json.dumps(log)
        for secret in (oauth.CONSUMER_SECRET, oauth.CONSUMER_KEY, wrong, signature):
            self.assertNotIn(secret, dumped)
        token_secret = good.text.split("oauth_token_secret=")[1].split("&")[0]
        self.assertNotIn(token_secret, dumped)

    def test_login_password_not_logged(self):
        answer = self.s.request_token()
        self.s.login(answer["oauth_token"], "avery", self.avery["password"])
        self.assertNotIn(self.avery["password"], json.dumps(self.s.log()))

    def test_repeated_nonce_refused(self):
        now = int(time.time())
        first = self.s.signed("/api/oauth/request_token", nonce="1700000000001", timestamp=now)
        again = self.s.signed("/api/oauth/request_token", nonce="1700000000001", timestamp=now)
        self.assertEqual((first.status, again.status), (200, 401))
        self.assertEqual(self.s.log()[-1]["outcome"], "repeated-nonce")

    def test_clock_answers_the_skewed_time_even_to_a_stale_request(self):
        self.s.control("settings", {"clock_skew_s": 7200})
        answer = self.s.signed("/api/oauth/clock/time", timestamp=int(time.time()) - 86400)
        self.assertEqual(answer.status, 200)
        self.assertAlmostEqual(int(ET.fromstring(answer.body).text), time.time() + 7200, delta=5)

    def test_stale_timestamp(self):
        stale = int(time.time()) - 400
        cases = [  # (path, switch status, expected status, expected body)
            ("/api/oauth/request_token", 200, 200, b"Timestamp Is Invalid"),
            ("/api/oauth/request_token", 401, 401, b"Timestamp Is Invalid"),
        ]
        for path, switch, status, body in cases:
            with self.subTest(switch=switch):
                self.s.control("settings", {"timestamp_invalid_status": switch})
                answer = self.s.signed(path, timestamp=stale)
                self.assertEqual((answer.status, answer.body), (status, body))
        self.assertEqual(self.s.log()[-1]["outcome"], "timestamp-invalid")

    def test_skewed_clock_moves_the_window(self):
        self.s.control("settings", {"clock_skew_s": -1000})
        self.assertEqual(self.s.signed("/api/oauth/request_token").body, b"Timestamp Is Invalid")
        corrected = self.s.signed("/api/oauth/request_token", timestamp=int(time.time()) - 1000)
        self.assertEqual(corrected.status, 200)
        self.assertIn(b"oauth_token=", corrected.body)

    def test_get_naming_another_method_is_routed_as_that_method(self):
        # The sign-in calls are GET only; a GET that names another method is not one of them.
        answer = self.s.signed("/api/oauth/request_token", params={"method": "delete"})
        self.assertEqual(answer.status, 405)


if __name__ == "__main__":
    unittest.main()
