"""The public RSS feeds: top 100, new releases, new to watch instantly and the top 25 of a genre.

Unsigned. Each item's link is the title's REST address, so that a page of a feed resolves through
the signed predicted-ratings call.
"""

import xml.etree.ElementTree as ET

from . import api
from .api import add
from .web import Refused, Response

FEED_SIZE = 100
# The genre numbers of the browse tree's "Top Rated" entries; the "Music & Musicals" group
# browses the catalog genre "Musicals".
GENRE_FEEDS = {
    296: "Action & Adventure", 302: "Children & Family Movies", 306: "Classic Movies",
    307: "Comedies", 315: "Dramas", 330: "Gay & Lesbian Movies", 338: "Horror Movies",
    343: "Independent Movies", 371: "Romantic Movies", 373: "Sci-Fi & Fantasy", 387: "Thrillers",
    623: "Anime", 864: "Documentaries", 2108: "Faith and Spirituality", 2190: "Sports & Fitness",
    2197: "TV Shows", 2223: "Special Interest", 2310: "Musicals", 2514: "Foreign Movies",
}


def register(router):
    router.add({"GET"}, r"/rss/Top100RSS", top100)
    router.add({"GET"}, r"/rss/NewReleasesRSS", new_releases)
    router.add({"GET"}, r"/web/NewWatchInstantlyRSS", new_instant)
    router.add({"GET"}, r"/rss/Top25RSS", top25)


def best_rated(titles):
    return sorted(titles, key=lambda t: (-t.average_rating, t.id))


def newest(titles, formats, now):
    def start(title):
        return max((a.available_from for a in title.formats
                    if a.format in formats and a.available_from <= now), default=None)
    out = [t for t in titles if start(t) is not None]
    return sorted(out, key=lambda t: (-start(t), t.id))


def feed(standin, name, found, numbered=True):
    root = ET.Element("rss", {"version": "2.0"})
    channel = add(root, "channel")
    add(channel, "title", text=name)
    add(channel, "link", text=standin.base("web_site"))
    add(channel, "description", text=f"{name} in the demo catalog")
    for rank, title in enumerate(found, 1):
        item = add(channel, "item")
        add(item, "title", text=f"{rank}- {title.name}" if numbered else title.name)
        url = api.title_url(standin, title)
        add(item, "link", text=url)
        add(item, "guid", {"isPermaLink": "false"}, url)
        add(item, "description", text=title.short_synopsis)
    return Response(200, (api.DECLARATION + ET.tostring(root, encoding="unicode")).encode(),
                    "application/rss+xml; charset=utf-8")


def top100(standin, request, match):
    return feed(standin, "Top 100", best_rated(standin.catalog.top_level())[:100])


def new_releases(standin, request, match):
    found = newest(standin.catalog.top_level(), ("DVD", "Blu-ray"), standin.oauth.now())
    return feed(standin, "New Releases", found[:FEED_SIZE], numbered=False)


def new_instant(standin, request, match):
    found = newest(standin.catalog.top_level(), ("instant",), standin.oauth.now())
    return feed(standin, "New to Watch Instantly", found[:FEED_SIZE], numbered=False)


def top25(standin, request, match):
    gid = request.param("gid")
    if gid is None:
        return feed(standin, "Top 25", best_rated(standin.catalog.top_level())[:25])
    genre = GENRE_FEEDS.get(int(gid)) if gid.isdigit() else None
    if genre is None:
        raise Refused(404, f"No feed for genre {gid}")
    found = [standin.catalog.titles[t] for t in standin.catalog.by_genre.get(genre, ())]
    return feed(standin, f"Top 25 {genre}", best_rated(found)[:25])
