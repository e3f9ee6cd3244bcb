"""The HTTP side: one threaded server on loopback that plays every outside host.

Each module registers its routes with the router (`web.Router.add`); the request handler applies
injected faults, checks signatures for signed routes, calls the route and writes the request log.
"""

import socket
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl

from . import (appconfig, catalog, control, faults, imdb, oauth, odata, people, queues, ratings,
               rest, reviews, rss, site, titles, users, web)

LOOPBACK = "127.0.0.1"
REDACTED = "(redacted)"
# Never logged as they came: signing material, the login form's password and the review site's key.
_REDACTED_PARAMS = {"oauth_signature", "oauth_token", "oauth_consumer_key", "password", "apikey"}


class StandIn:
    """State shared by every request thread. The catalog never changes; the rest is reset."""

    def __init__(self, wall_clock=time.time, data=None):
        self.catalog = catalog.Catalog(epoch=int(wall_clock()))
        self.data = data                    # a DataFolder that outlives the run, or None
        self.origin = None
        self.router = web.Router()
        for module in (rest, titles, people, users, queues, ratings, odata, rss, site, control):
            module.register(self.router)
        for module in (reviews, imdb):      # the review site and the film database
            module.register(self.router)
        self.faults = faults.FaultBoard()
        self._lock = threading.Lock()
        # Held by the handlers that read or change an account's queues, ratings and lists.
        self.account_lock = threading.RLock()
        user_ids = [a.user_id for a in self.catalog.accounts()]
        self.oauth = oauth.OAuthState(user_ids, wall_clock)
        self.reset()
        if data is not None and not data.load(self.accounts):
            self.keep()

    def reset(self):
        with self._lock, self.account_lock:
            self.accounts = self.catalog.accounts()
            self.log = []
            self.analytics = []
            self.timestamp_invalid_status = 200
        self.faults.clear()
        self.oauth.reset()

    def keep(self):
        """Writes the subscribers' state to the data folder, when there is one."""
        if self.data is not None:
            with self.account_lock:
                self.data.save(self.accounts)

    def base(self, name):
        return appconfig.bases(self.origin)[name]

    def account_by_login(self, login):
        return next((a for a in self.accounts if a.login == login), None)

    def account_by_id(self, user_id):
        return next((a for a in self.accounts if a.user_id == user_id), None)

    def record(self, entry):
        with self._lock:
            entry["seq"] = len(self.log) + 1
            self.log.append(entry)

    def add_hit(self, hit):
        with self._lock:
            self.analytics.append(hit)

    def snapshot(self):
        with self._lock:
            return list(self.log), list(self.analytics)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VandryStandIn/1"
    # Headers and body leave in one write, and without waiting: an answer sent in two small
    # writes waits for the client's delayed acknowledgement before its second part goes.
    disable_nagle_algorithm = True

    def log_message(self, format, *args):
        pass                                # the request log at the control address replaces it

    def do_GET(self):
        self._serve()

    do_POST = do_PUT = do_DELETE = do_GET

    def _serve(self):
        standin = self.server.standin
        path, _, query = self.path.partition("?")
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        try:
            form = (body.decode() if self.headers.get_content_type() ==
                    "application/x-www-form-urlencoded" else None)
            params = parse_qsl(query, keep_blank_values=True) + \
                parse_qsl(form or "", keep_blank_values=True)
        except UnicodeDecodeError:
            return self._send(web.Response.text("Malformed form body", 400))
        request = web.Request(self.command, path, query, dict(self.headers), body, form, params)

        if path.startswith("/_control/"):
            return self._send(self._route(standin, request)[0])

        entry = {"time": time.time(), "method": request.method, "path": path,
                 "params": _redact(params), "signature": None}
        fault = standin.faults.take(path)
        if fault is not None:
            entry["fault"] = {k: v for k, v in vars(fault).items() if k not in ("path", "count")}
            if fault.delay_ms:
                time.sleep(fault.delay_ms / 1000)
            if fault.drop:
                entry.update(outcome="dropped", status=None)
                standin.record(entry)
                return self._drop()
            if fault.replaces_answer:
                bare = any(r.bare_timestamp for r, _ in standin.router.match(path))
                data, kind = faults.body(fault.body, fault.message, bare)
                entry.update(outcome="fault", status=fault.status or 200)
                standin.record(entry)
                return self._send(web.Response(fault.status or 200, data, kind))

        response, outcome, signature = self._route(standin, request)
        entry.update(outcome=outcome, status=response.status, signature=signature)
        standin.record(entry)
        if request.effective_method != "GET" and outcome == "ok":
            standin.keep()
        self._send(response)

    def _route(self, standin, request):
        """(response, outcome, signature check) of the route that serves the request."""
        matches = standin.router.match(request.path)
        if not matches:
            return web.Response.text("Not found", 404), "not-found", None
        chosen = next(((r, m) for r, m in matches if request.effective_method in r.methods), None)
        if chosen is None:
            return web.Response.text("Method not allowed", 405), "method-not-allowed", None
        route, match = chosen
        signature = "unsigned"
        if route.signing is not None:
            try:
                params = oauth.collect(request.query, request.form)
            except ValueError:
                return web.Response.text("malformed-parameters", 401), "malformed-parameters", \
                    "failed"
            verdict = standin.oauth.verify(request.method, standin.origin + request.path,
                                           params, route.signing)
            if verdict.outcome == "timestamp-invalid":
                data, kind = faults.timestamp_invalid(route.bare_timestamp)
                return web.Response(standin.timestamp_invalid_status, data, kind), \
                    verdict.outcome, "verified"
            if not verdict.ok:
                return web.Response.text(verdict.outcome, 401), verdict.outcome, "failed"
            request.verdict = verdict
            signature = "verified"
        try:
            response = route.handler(standin, request, match)
        except web.Refused as refusal:
            response = refusal.response()
        return response, "ok" if response.status < 400 else "refused", signature

    def _send(self, response):
        self.send_response(response.status)
        self.send_header("Content-Type", response.content_type)
        self.send_header("Content-Length", str(len(response.body)))
        if "Cache-Control" not in response.headers:
            self.send_header("Cache-Control", "no-store")
        for name, value in response.headers.items():
            self.send_header(name, value)
        self._headers_buffer.append(b"\r\n" + response.body)
        self.flush_headers()

    def _drop(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def _redact(params):
    return {name: REDACTED if name in _REDACTED_PARAMS else value for name, value in params}


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, standin, port=0, host=LOOPBACK):
        if host != LOOPBACK:
            raise ValueError(f"refusing to listen on {host}: the stand-in binds {LOOPBACK} only")
        super().__init__((host, port), Handler)
        self.standin = standin
        standin.origin = f"http://{LOOPBACK}:{self.server_address[1]}"
