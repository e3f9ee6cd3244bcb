"""Web pages: the service's login page, the maker's site and the analytics collector."""

import time
from html import escape
from urllib.parse import quote

from .web import Response

DENSITIES = ("160", "240", "320")
ANALYTICS_TYPES = ("page", "event")
FAILURE_NOTICE = ("The Vandry demo service is up. If signing in keeps failing, restart the "
                  "application; your queues are not affected.")
# The pages the credits open, by path below the maker's site.
CREDIT_PAGES = {
    "/": ("Tarnwick Labs", "We make small, careful apps for people who rent and stream films."),
    "/blog": ("The Tarnwick blog", "Notes on building Vandry. Questions and comments welcome."),
    "/articles/vandry": ("Vandry release notes", "What changed in each version of Vandry."),
    "/projects/api-client": ("The API client library",
                             "The open client library that Vandry uses to talk to the service."),
}


def register(router):
    router.add({"GET", "POST"}, r"/web/oauth/login", login)
    router.add({"GET"}, r"/maker/vandry/loginComplete\.html", login_complete)
    router.add({"GET"}, r"/maker/vandry/failresponse\.xml", failure_notice)
    router.add({"GET"}, r"/maker/vandry/android/(160|240|320)dpi(-adsense)?\.html",
               advertisement)
    router.add({"GET"}, r"/maker/promo/(phone|tablet)-(160|240|320)\.html", promotion)
    router.add({"GET"}, r"/maker(/|/blog|/articles/vandry|/projects/api-client)", credits_page)
    router.add({"GET", "POST"}, r"/analytics/collect", collect)


def _page(title, content):
    return Response.html(f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{escape(title)}</title>
<style>body{{font-family:sans-serif;margin:1.5em;background:#141414;color:#eee}}
a{{color:#f0a030}} input{{display:block;margin:.4em 0 1em;padding:.4em;width:16em}}
.error{{color:#ff8a80}}</style></head>
<body><h1>{escape(title)}</h1>
{content}
</body></html>
""")


def _login_form(token, callback, error=""):
    message = f'<p class="error">{escape(error)}</p>' if error else ""
    hidden_callback = (f'<input type="hidden" name="oauth_callback" value="{escape(callback)}">'
                       if callback else "")
    return f"""{message}<form method="post" action="/web/oauth/login">
<input type="hidden" name="oauth_token" value="{escape(token)}">
{hidden_callback}
<label>Name <input type="text" name="login" autocomplete="username" autofocus></label>
<label>Password <input type="password" name="password" autocomplete="current-password"></label>
<button type="submit">Sign in</button>
</form>"""


def login(standin, request, match):
    token = request.param("oauth_token") or ""
    callback = request.param("oauth_callback") or None
    if standin.oauth.request_token(token) is None:
        return _page("Sign in", "<p>This sign-in link is no longer valid. Start the sign-in "
                                "again from the application.</p>").with_status(400)
    if callback is not None and not callback.startswith(("http://", "https://")):
        return _page("Sign in", "<p>The application gave no usable return address.</p>") \
            .with_status(400)
    if request.method == "GET":
        return _page("Sign in", _login_form(token, callback))

    account = standin.account_by_login(request.param("login") or "")
    if account is None or account.password != request.param("password"):
        return _page("Sign in", _login_form(token, callback, "The name or password is not right."))
    standin.oauth.authorize(token, account.user_id, callback)
    if callback is None:
        return _page("Signed in", "<p>You are signed in. Return to the application.</p>")
    # The client compares this token with the one it asked for.
    separator = "&" if "?" in callback else "?"
    return Response.redirect(f"{callback}{separator}oauth_token={quote(token, safe='')}")


def login_complete(standin, request, match):
    return _page("Signed in", "<p>You are signed in to Vandry. One moment…</p>")


def failure_notice(standin, request, match):
    return Response.xml(f"""<?xml version="1.0" encoding="utf-8"?>
<notice><title>Vandry service notice</title><description>{escape(FAILURE_NOTICE)}</description>
</notice>""")


def advertisement(standin, request, match):
    density, device = match[1], "phone" if match[2] else "tablet"
    target = f"{standin.base('maker')}/promo/{device}-{density}.html"
    # A banner: the link fills the top line, so it shows in a strip of any height.
    return Response.html(f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Vandry {density}</title>
<style>html,body{{margin:0;height:100%;background:#2a1416;font-family:sans-serif}}
a{{display:block;padding:.6em 1em;color:#f0a030;font-weight:bold;text-decoration:none}}</style></head>
<body><a id="promo" href="{escape(target)}">Rate more films, get better picks: read how</a></body></html>
""")


def promotion(standin, request, match):
    return _page("Better picks", "<p>The more films you rate, the better your picks get.</p>")


def credits_page(standin, request, match):
    title, text = CREDIT_PAGES[match[1]]
    return _page(title, f"<p>{escape(text)}</p>")


def collect(standin, request, match):
    fields = dict(request.params)
    if fields.get("type") not in ANALYTICS_TYPES:
        return Response.text("type must be page or event", 400)
    standin.add_hit({"time": time.time(), **fields})
    return Response(204)
