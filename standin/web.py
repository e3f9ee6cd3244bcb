"""Requests, responses and the route table shared by the modules that answer."""

import json
import re
from dataclasses import dataclass, field
from xml.sax.saxutils import escape

from . import oauth


@dataclass
class Request:
    method: str             # as it travelled
    path: str               # without the query, exactly as received
    query: str
    headers: dict
    body: bytes
    form: str | None        # the body, when it is form-encoded
    params: list            # decoded (name, value) pairs of the query and the form
    verdict: oauth.Verdict | None = None    # set for signed routes

    @property
    def effective_method(self):
        # A PUT or delete travels as a signed GET that names its method.
        if self.method == "GET":
            named = self.param("method")
            if named is not None:
                return named.upper()
        return self.method

    def param(self, name, default=None):
        for key, value in self.params:
            if key == name:
                return value
        return default

    def json(self):
        return json.loads(self.body or b"null")


@dataclass
class Response:
    status: int = 200
    body: bytes = b""
    content_type: str = "text/plain; charset=utf-8"
    headers: dict = field(default_factory=dict)

    @classmethod
    def text(cls, text, status=200):
        return cls(status, text.encode())

    @classmethod
    def xml(cls, text, status=200):
        return cls(status, text.encode(), "application/xml; charset=utf-8")

    @classmethod
    def html(cls, text, status=200):
        return cls(status, text.encode(), "text/html; charset=utf-8")

    @classmethod
    def json(cls, value, status=200):
        return cls(status, json.dumps(value).encode(), "application/json")

    @classmethod
    def redirect(cls, location):
        return cls(302, b"", headers={"Location": location})

    def with_status(self, status):
        self.status = status
        return self


class Refused(Exception):
    """Raised by a handler for an answer other than 200; the server turns it into a response."""

    def __init__(self, status, message):
        super().__init__(message)
        self.status = status
        self.message = message

    def response(self):
        return Response.xml(f'<?xml version="1.0" standalone="yes"?>\n<status><status_code>'
                            f'{self.status}</status_code><message>{escape(self.message)}'
                            f'</message></status>', self.status)


@dataclass(frozen=True)
class Route:
    methods: frozenset
    pattern: re.Pattern
    handler: object         # (standin, request, match) -> Response
    signing: oauth.Signing | None
    bare_timestamp: bool    # sign-in calls answer a stale timestamp with the bare text


class Router:
    def __init__(self):
        self._routes = []

    def add(self, methods, pattern, handler, signing=None, bare_timestamp=False):
        """pattern: a regular expression matched against the whole path."""
        self._routes.append(Route(frozenset(methods), re.compile(pattern), handler, signing,
                                  bare_timestamp))

    def match(self, path):
        """The routes whose pattern matches, with their matches."""
        return [(r, m) for r in self._routes if (m := r.pattern.fullmatch(path))]
