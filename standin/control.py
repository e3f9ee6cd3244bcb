"""The control address for tests, below /_control/: JSON in and out, never faulted or logged."""

from . import faults
from .web import Response


def register(router):
    router.add({"POST"}, r"/_control/reset", reset)
    router.add({"GET", "POST"}, r"/_control/faults", fault_list)
    router.add({"GET", "POST"}, r"/_control/settings", settings)
    router.add({"GET"}, r"/_control/log", request_log)
    router.add({"GET"}, r"/_control/analytics", analytics)
    router.add({"GET"}, r"/_control/state", state)
    router.add({"GET"}, r"/_control/accounts", accounts)


def _body(request):
    try:
        return request.json()
    except (ValueError, UnicodeDecodeError) as error:
        raise ValueError(f"the body is no JSON: {error}") from None


def _bad(error):
    return Response.json({"error": str(error)}, 400)


def reset(standin, request, match):
    standin.reset()
    standin.keep()
    return Response.json({"ok": True})


def fault_list(standin, request, match):
    if request.method == "POST":
        try:
            body = _body(request)
            given = [faults.Fault.from_json(s) for s in (body if isinstance(body, list) else [body])]
        except (ValueError, TypeError) as error:
            return _bad(error)
        for fault in given:
            standin.faults.add(fault)
    return Response.json(standin.faults.pending())


def _settings(standin):
    return {"clock_skew_s": standin.oauth.skew_s,
            "timestamp_invalid_status": standin.timestamp_invalid_status}


def settings(standin, request, match):
    if request.method == "POST":
        try:
            body = _body(request)
            if not isinstance(body, dict) or set(body) - set(_settings(standin)):
                raise ValueError("settings are clock_skew_s and timestamp_invalid_status")
            skew = body.get("clock_skew_s", standin.oauth.skew_s)
            status = body.get("timestamp_invalid_status", standin.timestamp_invalid_status)
            if isinstance(skew, bool) or not isinstance(skew, (int, float)):
                raise ValueError("clock_skew_s must be a number of seconds")
            if status not in (200, 401):
                raise ValueError("timestamp_invalid_status must be 200 or 401")
        except ValueError as error:
            return _bad(error)
        standin.oauth.skew_s = float(skew)
        standin.timestamp_invalid_status = status
    return Response.json(_settings(standin))


def request_log(standin, request, match):
    return Response.json(standin.snapshot()[0])


def analytics(standin, request, match):
    return Response.json(standin.snapshot()[1])


def state(standin, request, match):
    tokens = [{"oauth_token": t.key, "authorized": t.user_id is not None, "user_id": t.user_id,
               "callback": t.callback} for t in standin.oauth.request_tokens()]
    return Response.json({"request_tokens": tokens, "settings": _settings(standin),
                          "faults": standin.faults.pending()})


def accounts(standin, request, match):
    return Response.json([
        {"login": a.login, "password": a.password, "user_id": a.user_id,
         "max_discs": a.max_discs, "disc_queue": len(a.disc_queue),
         "instant_queue": len(a.instant_queue)}
        for a in standin.accounts])
