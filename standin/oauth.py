"""OAuth 1.0 HMAC-SHA1 checks, spoken the way the Vandry client signs.

The signature functions come from oauthlib; the parameter string does not, because the client sorts
whole "name=value" pairs while RFC 5849 sorts by name and then by value (see README.md).
"""

import enum
import hashlib
import hmac
import secrets
import threading
import time
from dataclasses import dataclass
from types import SimpleNamespace

from oauthlib.oauth1.rfc5849 import signature, utils

CONSUMER_KEY = "q7m2vd9xk4trb8nc6wjp3hza"
CONSUMER_SECRET = "VmQtRzLpWa"
WINDOW_S = 300
REQUIRED = ("oauth_consumer_key", "oauth_nonce", "oauth_signature", "oauth_signature_method",
            "oauth_timestamp")


class Signing(enum.Enum):
    """Which token a signed call must carry."""
    CONSUMER_ONLY = "consumer-only"   # the request token call
    REQUEST_TOKEN = "request-token"   # the access token call
    ACCESS_TOKEN = "access-token"     # every per-user and catalog call
    CLOCK = "clock"                   # the access token or none; signed before the offset is known
    CATALOG = "catalog"               # the access token or none: the catalog needs no subscriber


def parameter_string(params):
    """The client's parameter string: "name=encoded value" pairs sorted as whole texts."""
    return "&".join(sorted(f"{name}={utils.escape(value)}" for name, value in params))


def base_string(method, url, params):
    # The client signs the address exactly as configured, so it is not normalised here.
    return signature.signature_base_string(method, url, parameter_string(params))


def sign(method, url, params, consumer_secret, token_secret=""):
    """The Base64 HMAC-SHA1 signature of the request; params exclude oauth_signature."""
    keys = SimpleNamespace(client_secret=consumer_secret, resource_owner_secret=token_secret)
    return signature.sign_hmac_sha1_with_client(base_string(method, url, params), keys)


def collect(query, body):
    """All parameters of a request as (name, value) pairs, oauth_signature included."""
    return signature.collect_parameters(uri_query=query, body=body, exclude_oauth_signature=False)


@dataclass
class RequestToken:
    key: str
    secret: str
    callback: str | None = None
    user_id: str | None = None


@dataclass(frozen=True)
class AccessToken:
    key: str
    secret: str
    user_id: str


@dataclass(frozen=True)
class Verdict:
    outcome: str            # "verified" or the reason of the refusal
    user_id: str | None = None
    token: object = None

    @property
    def ok(self):
        return self.outcome == "verified"


def access_token_for(user_id):
    # Derived from the account, so that a client that kept its token across a restart of the
    # stand-in still signs in.
    digest = hashlib.sha256(f"vandry-standin/access/{user_id}".encode()).hexdigest()
    return AccessToken(key=digest[:24], secret=digest[24:40], user_id=user_id)


class OAuthState:
    """Tokens, seen nonces and the stand-in's clock, shared by all request threads."""

    def __init__(self, user_ids, wall_clock=time.time):
        self._wall_clock = wall_clock
        self._lock = threading.Lock()
        self._access = {t.key: t for t in map(access_token_for, user_ids)}
        self.reset()

    def reset(self):
        with self._lock:
            self._request_tokens = {}
            self._nonces = set()
            self.skew_s = 0.0

    def now(self):
        return self._wall_clock() + self.skew_s

    def issue_request_token(self):
        token = RequestToken(key=secrets.token_hex(12), secret=secrets.token_hex(8))
        with self._lock:
            self._request_tokens[token.key] = token
        return token

    def request_token(self, key):
        with self._lock:
            return self._request_tokens.get(key)

    def request_tokens(self):
        with self._lock:
            return list(self._request_tokens.values())

    def authorize(self, key, user_id, callback):
        with self._lock:
            token = self._request_tokens.get(key)
            if token is None:
                return False
            token.user_id = user_id
            token.callback = callback
            return True

    def exchange(self, key):
        """The access token for an authorized request token; asking again gives the same one,
        since the client may repeat the call when the login page reports twice."""
        with self._lock:
            token = self._request_tokens.get(key)
            if token is None or token.user_id is None:
                return None
        return access_token_for(token.user_id)

    def verify(self, method, url, params, signing):
        """Checks a signed request. params: (name, value) pairs as collected."""
        values = dict(params)
        if len(values) != len(params):
            return Verdict("duplicate-parameter")
        if any(name not in values for name in REQUIRED):
            return Verdict("missing-parameter")
        if values["oauth_signature_method"] != "HMAC-SHA1":
            return Verdict("bad-signature-method")
        if not hmac.compare_digest(values["oauth_consumer_key"], CONSUMER_KEY):
            return Verdict("unknown-consumer")

        token_key = values.get("oauth_token")
        token = None
        if signing is Signing.CONSUMER_ONLY:
            if token_key is not None:
                return Verdict("bad-token")
        elif signing is Signing.REQUEST_TOKEN:
            token = self.request_token(token_key) if token_key else None
            if token is None:
                return Verdict("bad-token")
        elif token_key is not None or signing is Signing.ACCESS_TOKEN:
            token = self._access.get(token_key) if token_key else None
            if token is None:
                return Verdict("bad-token")

        unsigned = [(k, v) for k, v in params if k != "oauth_signature"]
        expected = sign(method, url, unsigned, CONSUMER_SECRET, token.secret if token else "")
        if not hmac.compare_digest(expected, values["oauth_signature"]):
            return Verdict("bad-signature")

        try:
            timestamp = int(values["oauth_timestamp"])
        except ValueError:
            return Verdict("bad-timestamp")
        pair = (values["oauth_nonce"], values["oauth_timestamp"])
        with self._lock:
            if pair in self._nonces:
                return Verdict("repeated-nonce")
            self._nonces.add(pair)
        if signing is not Signing.CLOCK and abs(timestamp - self.now()) > WINDOW_S:
            return Verdict("timestamp-invalid")
        return Verdict("verified", user_id=getattr(token, "user_id", None), token=token)
