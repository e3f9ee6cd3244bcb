"""Failures that tests ask for: for the next N requests to a path, answer differently."""

import threading
from dataclasses import asdict, dataclass
from xml.sax.saxutils import escape

TIMESTAMP_INVALID = "Timestamp Is Invalid"
BODY_KINDS = ("error-element", "error-root", "malformed", "empty", "timestamp-invalid")
DEFAULT_MESSAGE = "Injected failure"


def timestamp_invalid(bare):
    """The clock complaint: bare text for the sign-in calls, a root holding only it elsewhere."""
    if bare:
        return TIMESTAMP_INVALID.encode(), "text/plain; charset=utf-8"
    return (f'<?xml version="1.0" standalone="yes"?>\n<status>{TIMESTAMP_INVALID}</status>'
            .encode(), "application/xml; charset=utf-8")


def body(kind, message, bare_timestamp):
    """The body of an injected answer, with its content type."""
    xml = "application/xml; charset=utf-8"
    text = escape(message)
    if kind == "error-element":
        return (f'<?xml version="1.0" standalone="yes"?>\n<status><status_code>400</status_code>'
                f'<Error><Message>{text}</Message></Error></status>').encode(), xml
    if kind == "error-root":
        return (f'<?xml version="1.0" standalone="yes"?>\n<Error><Message>{text}</Message>'
                f'</Error>').encode(), xml
    if kind == "malformed":
        return b'<?xml version="1.0"?>\n<status><message>cut off</mess', xml
    if kind == "timestamp-invalid":
        return timestamp_invalid(bare_timestamp)
    return b"", "text/plain; charset=utf-8"


@dataclass
class Fault:
    path: str
    count: int = 1
    status: int | None = None
    body: str | None = None
    message: str = DEFAULT_MESSAGE
    delay_ms: int = 0
    drop: bool = False

    @classmethod
    def from_json(cls, spec):
        """Validates a fault given to the control address; raises ValueError."""
        if not isinstance(spec, dict):
            raise ValueError("a fault is a JSON object")
        unknown = set(spec) - set(cls.__dataclass_fields__)
        if unknown:
            raise ValueError(f"unknown fields: {', '.join(sorted(unknown))}")
        fault = cls(**spec)
        if not isinstance(fault.path, str) or not fault.path.startswith("/"):
            raise ValueError("path must be an absolute path such as /api/oauth/request_token")
        if not _is_int(fault.count) or fault.count < 1:
            raise ValueError("count must be a positive integer")
        if fault.status is not None and (not _is_int(fault.status) or
                                         not 100 <= fault.status <= 599):
            raise ValueError("status must be an HTTP status code")
        if fault.body is not None and fault.body not in BODY_KINDS:
            raise ValueError(f"body must be one of {', '.join(BODY_KINDS)}")
        if not isinstance(fault.message, str):
            raise ValueError("message must be a text")
        if not _is_int(fault.delay_ms) or fault.delay_ms < 0:
            raise ValueError("delay_ms must be a non-negative integer")
        if not isinstance(fault.drop, bool):
            raise ValueError("drop must be true or false")
        if fault.status is None and fault.body is None and not fault.delay_ms and not fault.drop:
            raise ValueError("a fault needs a status, a body, a delay or a drop")
        return fault

    @property
    def replaces_answer(self):
        return self.status is not None or self.body is not None


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


class FaultBoard:
    """Pending faults in the order they were given; the first one for a path is used first."""

    def __init__(self):
        self._lock = threading.Lock()
        self._faults = []

    def add(self, fault):
        with self._lock:
            self._faults.append(fault)

    def take(self, path):
        with self._lock:
            for fault in self._faults:
                if fault.path == path:
                    fault.count -= 1
                    if fault.count == 0:
                        self._faults.remove(fault)
                    return fault
        return None

    def pending(self):
        with self._lock:
            return [asdict(f) for f in self._faults]

    def clear(self):
        with self._lock:
            self._faults.clear()
