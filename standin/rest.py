"""The REST API below /api/: the sign-in calls and the clock; and the box-art pictures."""

from urllib.parse import quote

from . import catalog
from .oauth import Signing
from .web import Response

APPLICATION_NAME = "Vandry"


def register(router):
    router.add({"GET"}, r"/api/oauth/request_token", request_token, Signing.CONSUMER_ONLY,
               bare_timestamp=True)
    router.add({"GET"}, r"/api/oauth/access_token", access_token, Signing.REQUEST_TOKEN,
               bare_timestamp=True)
    router.add({"GET"}, r"/api/oauth/clock/time", clock, Signing.CLOCK)
    router.add({"GET"}, r"/boxart/(\d+)pix_w/(\d+)\.png", box_art)


def _pairs(**values):
    return "&".join(f"{name}={value}" for name, value in values.items())


def request_token(standin, request, match):
    token = standin.oauth.issue_request_token()
    # The client appends "&application_name=..." and more to the login address, so it must
    # already hold a query; encoded whole, since the client splits the answer at "=" and "&".
    login = f"{standin.base('web_site')}/oauth/login?oauth_token={token.key}"
    return Response.text(_pairs(oauth_token=token.key, oauth_token_secret=token.secret,
                                application_name=quote(APPLICATION_NAME, safe=""),
                                login_url=quote(login, safe="")))


def access_token(standin, request, match):
    access = standin.oauth.exchange(request.verdict.token.key)
    if access is None:
        return Response.text("Request token not authorized", 401)
    return Response.text(_pairs(oauth_token=access.key, oauth_token_secret=access.secret,
                                user_id=access.user_id))


def clock(standin, request, match):
    return Response.xml(f'<?xml version="1.0" standalone="yes"?>\n'
                        f'<server_time>{int(standin.oauth.now())}</server_time>')


def box_art(standin, request, match):
    width, title_id = int(match[1]), int(match[2])
    if width not in catalog.BOX_ART_WIDTHS or title_id not in standin.catalog.titles:
        return Response.text("Not found", 404)
    title = standin.catalog.titles[title_id]
    return Response(200, catalog.box_art_png(title_id, width, title.name, title.year), "image/png",
                    {"Cache-Control": "max-age=86400"})
