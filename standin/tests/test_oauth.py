import unittest
import urllib.parse

from oauthlib.oauth1 import SIGNATURE_TYPE_BODY, SIGNATURE_TYPE_QUERY, Client
from oauthlib.oauth1.rfc5849 import signature as rfc

from standin import oauth
from standin.oauth import Signing

# Published example requests with their signatures: the OAuth Core 1.0 appendix and the three
# requests of RFC 5849 section 1.2.
PUBLISHED = [
    ("GET", "http://photos.example.net/photos", "pfkkdhi9sl3r4s00",
     [("file", "vacation.jpg"), ("size", "original"), ("oauth_consumer_key", "dpf43f3p2l4k3l03"),
      ("oauth_token", "nnch734d00sl2jdk"), ("oauth_signature_method", "HMAC-SHA1"),
      ("oauth_timestamp", "1191242096"), ("oauth_nonce", "kllo9940pd9333jh"),
      ("oauth_version", "1.0")],
     "tR3+Ty81lMeYAr/Fid0kMTYa/WM="),
    ("POST", "https://photos.example.net/initiate", "",
     [("oauth_consumer_key", "dpf43f3p2l4k3l03"), ("oauth_signature_method", "HMAC-SHA1"),
      ("oauth_timestamp", "137131200"), ("oauth_nonce", "wIjqoS"),
      ("oauth_callback", "http://printer.example.com/ready")],
     "74KNZJeDHnMBp0EMJ9ZHt/XKycU="),
    ("POST", "https://photos.example.net/token", "hdhd0244k9j7ao03",
     [("oauth_consumer_key", "dpf43f3p2l4k3l03"), ("oauth_token", "hh5s93j4hdidpola"),
      ("oauth_signature_method", "HMAC-SHA1"), ("oauth_timestamp", "137131201"),
      ("oauth_nonce", "walatlh"), ("oauth_verifier", "hfdp7dh39dks9884")],
     "gKgrFCywp7rO0OXSjdot/IHF7IU="),
    ("GET", "http://photos.example.net/photos", "pfkkdhi9sl3r4s00",
     [("file", "vacation.jpg"), ("size", "original"), ("oauth_consumer_key", "dpf43f3p2l4k3l03"),
      ("oauth_token", "nnch734d00sl2jdk"), ("oauth_signature_method", "HMAC-SHA1"),
      ("oauth_timestamp", "137131202"), ("oauth_nonce", "chapoH")],
     "MdpQcU8iPSUjWoN/UDMsK2sui9I="),
]
URL = "http://127.0.0.1:8080/api/users/T1/queues/disc"
NOW = 1_300_000_000


class Signatures(unittest.TestCase):
    def test_published_examples(self):
        for method, url, token_secret, params, expected in PUBLISHED:
            with self.subTest(url=url, expected=expected):
                self.assertEqual(oauth.sign(method, url, params, "kd94hf93k423kf44", token_secret),
                                 expected)

    def test_client_sorts_whole_pairs(self):
        # "=" sorts above digits, so the client puts "a1=" before "a="; RFC 5849 does the opposite.
        params = [("a", "x"), ("a1", "y")]
        self.assertEqual(oauth.parameter_string(params), "a1=y&a=x")
        self.assertEqual(rfc.normalize_parameters(params), "a=x&a1=y")

    def test_values_encoded_as_the_client_does(self):
        self.assertEqual(oauth.parameter_string([("expand", "@box_art,@cast"), ("q", "a b+é~")]),
                         "expand=%40box_art%2C%40cast&q=a%20b%2B%C3%A9~")


def _state(now=NOW):
    clock = [now]
    return oauth.OAuthState(["T1"], lambda: clock[0]), clock


def _oauthlib_signed(method, url, token=None, params=None, timestamp=NOW, nonce="n1"):
    """(query, body) of a request that oauthlib's client signed."""
    client = Client(oauth.CONSUMER_KEY, client_secret=oauth.CONSUMER_SECRET,
                    resource_owner_key=token.key if token else None,
                    resource_owner_secret=token.secret if token else None,
                    signature_type=SIGNATURE_TYPE_BODY if method == "POST" else SIGNATURE_TYPE_QUERY,
                    timestamp=str(timestamp), nonce=nonce)
    if method == "POST":
        _, _, body = client.sign(url, "POST", body=params or {},
                                 headers={"Content-Type": "application/x-www-form-urlencoded"})
        return "", body
    query = urllib.parse.urlencode(params or {}, quote_via=urllib.parse.quote)
    signed, _, _ = client.sign(url + ("?" + query if query else ""))
    return urllib.parse.urlsplit(signed).query, None


class Verification(unittest.TestCase):
    def verify(self, state, method, query, body, signing=Signing.ACCESS_TOKEN, url=URL):
        return state.verify(method, url, oauth.collect(query, body), signing).outcome

    def test_requests_signed_by_oauthlib_verify(self):
        token = oauth.access_token_for("T1")
        params = {"start_index": "0", "max_results": "25", "v": "2.0",
                  "expand": "@title,@box_art,@formats/@languages_and_audio", "title_ref": "a b"}
        for method in ("GET", "POST"):
            with self.subTest(method=method):
                state, _ = _state()
                query, body = _oauthlib_signed(method, URL, token, params)
                self.assertEqual(self.verify(state, method, query, body), "verified")

    def test_refusals(self):
        token = oauth.access_token_for("T1")
        other = oauth.AccessToken(token.key, token.secret[:-1] + "x", "T1")
        stranger = oauth.AccessToken("0" * 24, token.secret, "T1")

        def flipped(query):
            name, _, value = query.rpartition("oauth_signature=")
            return name + "oauth_signature=" + ("B" if value[0] != "B" else "C") + value[1:]

        cases = [
            ("one wrong byte in the signature", flipped(_oauthlib_signed("GET", URL, token)[0]),
             Signing.ACCESS_TOKEN, "bad-signature"),
            ("signed with a token secret one byte off", _oauthlib_signed("GET", URL, other)[0],
             Signing.ACCESS_TOKEN, "bad-signature"),
            ("unknown access token", _oauthlib_signed("GET", URL, stranger)[0],
             Signing.ACCESS_TOKEN, "bad-token"),
            ("no token where one is needed", _oauthlib_signed("GET", URL)[0],
             Signing.ACCESS_TOKEN, "bad-token"),
            ("a token on the request-token call", _oauthlib_signed("GET", URL, token)[0],
             Signing.CONSUMER_ONLY, "bad-token"),
            ("an access token on the access-token call", _oauthlib_signed("GET", URL, token)[0],
             Signing.REQUEST_TOKEN, "bad-token"),
            ("unknown consumer", _oauthlib_signed("GET", URL, token)[0].replace(
                oauth.CONSUMER_KEY, "x" * 24), Signing.ACCESS_TOKEN, "unknown-consumer"),
            ("no signature", "oauth_consumer_key=" + oauth.CONSUMER_KEY, Signing.ACCESS_TOKEN,
             "missing-parameter"),
        ]
        for name, query, signing, outcome in cases:
            with self.subTest(name):
                state, _ = _state()
                self.assertEqual(self.verify(state, "GET", query, None, signing), outcome)

    def test_signed_for_another_address_or_method(self):
        state, _ = _state()
        query, _ = _oauthlib_signed("GET", URL, oauth.access_token_for("T1"))
        self.assertEqual(self.verify(state, "GET", query, None, url=URL + "/available"),
                         "bad-signature")
        self.assertEqual(self.verify(state, "POST", query, None), "bad-signature")

    def test_repeated_nonce_refused(self):
        state, _ = _state()
        token = oauth.access_token_for("T1")
        first, _ = _oauthlib_signed("GET", URL, token, nonce="1300000000123")
        again, _ = _oauthlib_signed("GET", URL, token, {"v": "2.0"}, nonce="1300000000123")
        later, _ = _oauthlib_signed("GET", URL, token, timestamp=NOW + 1, nonce="1300000000123")
        self.assertEqual(self.verify(state, "GET", first, None), "verified")
        self.assertEqual(self.verify(state, "GET", again, None), "repeated-nonce")
        self.assertEqual(self.verify(state, "GET", later, None), "verified")

    def test_timestamp_window_and_skew(self):
        token = oauth.access_token_for("T1")
        cases = [  # (timestamp offset from the wall clock, skew, signing, outcome)
            (-300, 0, Signing.ACCESS_TOKEN, "verified"),
            (-301, 0, Signing.ACCESS_TOKEN, "timestamp-invalid"),
            (301, 0, Signing.ACCESS_TOKEN, "timestamp-invalid"),
            (0, 3600, Signing.ACCESS_TOKEN, "timestamp-invalid"),
            (3600, 3600, Signing.ACCESS_TOKEN, "verified"),
            (-86400, 0, Signing.CLOCK, "verified"),
        ]
        for offset, skew, signing, outcome in cases:
            with self.subTest(offset=offset, skew=skew, signing=signing):
                state, _ = _state()
                state.skew_s = skew
                query, _ = _oauthlib_signed("GET", URL, token, timestamp=NOW + offset)
                self.assertEqual(self.verify(state, "GET", query, None, signing), outcome)

    def test_clock_call_with_or_without_access_token(self):
        for token in (None, oauth.access_token_for("T1")):
            with self.subTest(token=token):
                state, _ = _state()
                query, _ = _oauthlib_signed("GET", URL, token)
                self.assertEqual(self.verify(state, "GET", query, None, Signing.CLOCK), "verified")


if __name__ == "__main__":
    unittest.main()
