"""Writes seeds for the fuzz targets from the stand-in's own answers, each at most 64 KB.

    /usr/bin/python3 fuzz/seeds.py        (from the repository root)

The stand-in answers in process, past its signature checks; the answers are those a signed-in
client gets, with fewer results asked for where a page would not fit. Files go to
fuzz/corpus/<target>/standin-<name>.xml.
"""

import os
import sys
from urllib.parse import parse_qsl, urlsplit

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from standin import oauth, server, web  # noqa: E402

LIMIT = 64 * 1024
# The origin the readers know without a configuration.
ORIGIN = "http://127.0.0.1:8765"
EXPAND = ("@title,@box_art,@synopsis,@short_synopsis,@formats,@screen_formats,@cast,@directors,"
          "@languages_and_audio,@subtitle_languages,@seasons,@discs,@similars,@awards")


def answer(standin, user_id, address):
    parts = urlsplit(address)
    params = parse_qsl(parts.query, keep_blank_values=True)
    request = web.Request("GET", parts.path, parts.query, {}, b"", None, params,
                          oauth.Verdict("verified", user_id))
    route, match = standin.router.match(parts.path)[0]
    try:
        response = route.handler(standin, request, match)
    except web.Refused as refused:
        raise SystemExit(f"{address}: refused, {refused.status} {refused.message}")
    return response.body


def fitting(standin, user_id, address):
    """The answer, with fewer results asked for until it fits the fuzzers' limit."""
    while True:
        body = answer(standin, user_id, address)
        if len(body) <= LIMIT:
            return body
        parts = urlsplit(address)
        params = parse_qsl(parts.query, keep_blank_values=True)
        name = "$top" if "/odata/" in parts.path else "max_results"
        count = int(dict(params).get(name, "25"))
        if count <= 1:
            raise SystemExit(f"{address}: {len(body)} bytes, above the fuzzers' {LIMIT}")
        params = [(k, v) for k, v in params if k != name] + [(name, str(count // 2))]
        address = parts.path + "?" + "&".join(f"{k}={v}" for k, v in params)


def main():
    standin = server.StandIn()
    standin.origin = ORIGIN
    account = standin.accounts[0]
    user = f"/api/users/{account.user_id}"
    catalog = standin.catalog
    titles = sorted(catalog.titles.values(), key=lambda t: t.id)
    series = next(t for t in titles if t.kind == "series" and t.children)
    movies = [t for t in titles if t.kind == "movie"]
    refs = ",".join(f"{ORIGIN}/api/catalog/titles/movies/{t.id}" for t in movies[:12])
    person = next(iter(catalog.people))
    genre = next(iter(catalog.by_genre))

    seeds = {
        "XmlV2Fuzzer": {
            "user": user,
            "disc-queue": f"{user}/queues/disc/available?max_results=12&expand={EXPAND}",
            "disc-queue-long": f"{user}/queues/disc?max_results=80&expand=@title,@box_art",
            "instant-queue": f"{user}/queues/instant?max_results=40&expand=@title,@box_art,@formats",
            "saved-queue": f"{user}/queues/disc/saved?max_results=20&expand=@title",
            "ratings": f"{user}/ratings/title?title_refs={refs}&expand=@title",
            "title-states": f"{user}/title_states?title_refs={refs}",
            "at-home": f"{user}/at_home?expand=@title,@box_art",
            "shipped": f"{user}/rental_history/shipped?max_results=30&expand=@title",
            "watched": f"{user}/rental_history/watched?max_results=30",
            "recommendations": f"{user}/recommendations?max_results=40&expand=@title,@box_art",
            "search": f"/api/catalog/titles?term=the&max_results=10&expand={EXPAND}",
            "series": f"/api/catalog/titles/series/{series.id}?expand={EXPAND}",
            "people": "/api/catalog/people?term=a&max_results=25",
            "person": f"/api/catalog/people/{person}",
            "filmography": f"/api/catalog/people/{person}/filmography?max_results=40",
            "autocomplete": "/api/catalog/titles/autocomplete?term=th",
        },
        "XmlV1Fuzzer": {
            "search-v1": f"/api/catalog/titles?term=the&max_results=25&v=1.0&expand={EXPAND}",
        },
        "ODataFuzzer": {
            "genre-titles": f"/odata/v2/Catalog/Genres('{genre}')/Titles/?$top=40&$inlinecount=allpages",
            "title-query": "/odata/v2/Catalog/Titles?$top=25&$filter=Instant/Available%20eq%20true"
                           "&$inlinecount=allpages",
        },
        "RssFuzzer": {
            "top100": "/rss/Top100RSS",
            "new-instant": "/web/NewWatchInstantlyRSS",
        },
    }
    corpus = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    for target, addresses in seeds.items():
        for name, address in addresses.items():
            body = fitting(standin, account.user_id, address)
            path = os.path.join(corpus, target, f"standin-{name}.xml")
            with open(path, "wb") as out:
                out.write(body)
            print(f"{path}: {len(body)} bytes")


if __name__ == "__main__":
    main()
