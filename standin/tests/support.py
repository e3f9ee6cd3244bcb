"""A stand-in on a free port inside the test process, and a client that signs like oauthlib."""

import json
import threading
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ET

from oauthlib.oauth1 import SIGNATURE_TYPE_BODY, SIGNATURE_TYPE_QUERY, Client

from standin import api, oauth
from standin.server import Server, StandIn

CALLBACK_PATH = "/maker/vandry/loginComplete.html"
# Seconds a test waits for an answer or a process that takes milliseconds when all is well: a
# machine with every core busy still meets it, and a passing wait ends when its event comes.
WAIT_S = 60


class _NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args):
        return None


_opener = urllib.request.build_opener(_NoRedirect)


class Answer:
    def __init__(self, status, body, headers):
        self.status, self.body, self.headers = status, body, headers

    @property
    def text(self):
        return self.body.decode()

    def json(self):
        return json.loads(self.body)


def http(url, data=None, content_type="application/x-www-form-urlencoded", method=None):
    if isinstance(data, str):
        data = data.encode()
    request = urllib.request.Request(url, data=data, method=method)
    if data is not None:
        request.add_header("Content-Type", content_type)
    try:
        with _opener.open(request, timeout=WAIT_S) as reply:
            return Answer(reply.status, reply.read(), reply.headers)
    except urllib.error.HTTPError as error:
        return Answer(error.code, error.read(), error.headers)


class Running:
    """Starts a server for a test class: `with Running() as s: ...`, or start()/stop()."""

    def __init__(self, wall_clock=time.time, data=None):
        self.standin = StandIn(wall_clock, data)
        self.server = Server(self.standin)
        self.origin = self.standin.origin
        self._thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()

    def url(self, path):
        return self.origin + path

    def control(self, name, body=None):
        data = None if body is None else json.dumps(body)
        return http(self.url(f"/_control/{name}"), data, "application/json")

    def signed(self, path, token=None, method="GET", params=None, nonce=None, timestamp=None):
        """A request signed by oauthlib's client (RFC 5849 rules), sent as the client sends it."""
        client = Client(oauth.CONSUMER_KEY, client_secret=oauth.CONSUMER_SECRET,
                        resource_owner_key=token[0] if token else None,
                        resource_owner_secret=token[1] if token else None,
                        signature_type=SIGNATURE_TYPE_BODY if method == "POST"
                        else SIGNATURE_TYPE_QUERY,
                        nonce=nonce, timestamp=None if timestamp is None else str(timestamp))
        url = self.url(path)
        if method == "POST":
            _, _, body = client.sign(url, "POST", body=params or {},
                                     headers={"Content-Type":
                                              "application/x-www-form-urlencoded"})
            return http(url, body)
        if params:
            url += "?" + urllib.parse.urlencode(params, quote_via=urllib.parse.quote)
        signed_url, _, _ = client.sign(url)
        return http(signed_url)

    def request_token(self):
        answer = self.signed("/api/oauth/request_token")
        assert answer.status == 200, answer.text
        return dict(pair.split("=", 1) for pair in answer.text.split("&"))

    def log(self):
        return self.control("log").json()

    def login(self, token, login, password, callback=None):
        callback = callback or self.url(CALLBACK_PATH)
        form = urllib.parse.urlencode({"oauth_token": token, "oauth_callback": callback,
                                       "login": login, "password": password})
        return http(self.url("/web/oauth/login"), form)


def access(running, login):
    """(user id, access token pair) of a demo account."""
    user_id = next(a["user_id"] for a in running.control("accounts").json() if a["login"] == login)
    token = oauth.access_token_for(user_id)
    return user_id, (token.key, token.secret)


def xml(answer, status=200):
    """The answer's root, after checking its status."""
    assert answer.status == status, (answer.status, answer.text[:500])
    return ET.fromstring(answer.body)


class StandInTest(unittest.TestCase):
    """One server for the test class, reset before each test."""

    @classmethod
    def setUpClass(cls):
        cls.s = Running()
        cls.catalog = cls.s.standin.catalog

    @classmethod
    def tearDownClass(cls):
        cls.s.stop()

    def setUp(self):
        self.s.control("reset", {})


class SubscriberTest(StandInTest):
    """Signed in as avery: self.user and self.token."""

    def setUp(self):
        super().setUp()
        self.user, self.token = access(self.s, "avery")

    def url(self, title_id):
        return api.title_url(self.s.standin, self.catalog.titles[title_id])
