"""The review site's web API under the configured reviews base (".../api/public/v1.0").

Plain GETs whose query begins with the site's key; a wrong or missing key answers the site's error
form. Every other movie of the demo catalog is known here, with the catalog's title and year; every
third of them has a namesake of another year listed first, so a match must check the year. Movie
ids are digits; the ids "notjson" and "unrecognized" answer the two bodies that are no JSON.
Answers carry "link_template" with the configured base exactly.
"""

import datetime
import random
from urllib.parse import quote

from . import appconfig
from .web import Response

PATH = "/reviews/api/public/v1.0"
MOVIE = r"/movies/(\w+)"

SEARCH_TEMPLATE = "/movies.json?q={search-term}&page_limit={results-per-page}&page={page-number}"
REVIEWS_TEMPLATE = ("/movies/{movie-id}/reviews.json?review_type={top_critic|all|dvd}"
                    "&page_limit={results-per-page}&page={page-number}&country={country-code}")
SIMILAR_TEMPLATE = "/movies/{movie-id}/similar.json?limit={num-results}"
# name: (path, link template, query keys of its paging, with "total" or not)
LISTS = {
    "opening": ("/lists/movies/opening.json",
                "/lists/movies/opening.json?limit={num_results}&country={country-code}", False),
    "upcoming": ("/lists/movies/upcoming.json",
                 "/lists/movies/upcoming.json?page_limit={results_per_page}&page={page_number}"
                 "&country={country-code}", True),
    "in_theaters": ("/lists/movies/in_theaters.json",
                    "/lists/movies/in_theaters.json?page_limit={results_per_page}&page={page_number}"
                    "&country={country-code}", True),
    "box_office": ("/lists/movies/box_office.json",
                   "/lists/movies/box_office.json?limit={num-results}&country={country-code}", False),
    "top_rentals": ("/lists/dvds/top_rentals.json",
                    "/lists/dvds/top_rentals.json?limit={num-results}&country={country-code}", False),
    "new_releases": ("/lists/dvds/new_releases.json",
                     "/lists/dvds/new_releases.json?page_limit={results-per-page}"
                     "&page={page-number}&country={country-code}", True),
    "current_releases": ("/lists/dvds/current_releases.json",
                         "/lists/dvds/current_releases.json?page_limit={results-per-page}"
                         "&page={page-number}&country={country-code}", True),
    "dvd_upcoming": ("/lists/dvds/upcoming.json",
                     "/lists/dvds/upcoming.json?page_limit={results-per-page}&page={page-number}"
                     "&country={country-code}", True),
}
NOT_JSON = "Service temporarily unavailable. Please try again later."
UNRECOGNIZED = "<html><body><h1>403 Developer Inactive</h1><p>Unrecognized domain</p></body></html>"
CRITICS = ("Mara Quillfeather", "Dov Entwhistle", "Ines Korvalo", "Teodor Brassfield", "Lune Ashcombe",
           "Pim Vanterpool", "Greta Holloway-Finch", "Osric Deal", "Yara Munford", "Caspian Threlkeld")
PUBLICATIONS = ("The Lantern Review", "Harbour Weekly", "Cinema Ledger", "The Northgate Post",
                "Reel Almanac")
QUOTES = ("A quiet film that earns every minute.", "Handsome to look at, hollow at the centre.",
          "The cast lifts a thin script.", "Odd, warm and very funny.", "Too long by half an hour.",
          "A small triumph of mood over plot.", "It never quite finds its footing.")
SCORES = ("3/5", "4/5", "2/5", "B+", "C-", "A", "7/10", "2.5/4", "", "59/100")


def register(router):
    router.add({"GET"}, PATH + r"/movies\.json", search)
    for name, (path, _, _) in LISTS.items():
        router.add({"GET"}, PATH + path.replace(".", r"\."), lambda s, r, m, name=name: movie_list(s, r, name))
    router.add({"GET"}, PATH + MOVIE + r"\.json", movie)
    router.add({"GET"}, PATH + MOVIE + r"/cast\.json", cast)
    router.add({"GET"}, PATH + MOVIE + r"/clips\.json", clips)
    router.add({"GET"}, PATH + MOVIE + r"/similar\.json", similar)
    router.add({"GET"}, PATH + MOVIE + r"/reviews\.json", reviews)


# -- the site's movies -------------------------------------------------------------------------

def rated(catalog):
    """The catalog's movies the review site knows, in id order."""
    return [t for t in sorted(catalog.top_level(), key=lambda t: t.id) if t.kind == "movie"][::2]


def imdb_id(title):
    """The film database's number of a known movie (without "tt"); every fifth has none."""
    return "" if title.id % 5 == 0 else str(title.id - 70000000)


def by_imdb_id(catalog, number):
    return next((t for t in rated(catalog) if imdb_id(t) and int(imdb_id(t)) == int(number)), None)


def _entries(catalog):
    """(site id, title, year, catalog title) of every movie, namesakes first."""
    out = []
    for index, title in enumerate(rated(catalog)):
        if index % 3 == 0:
            out.append((f"{title.id}9", title.name, title.year - 7, None))
        out.append((str(title.id), title.name, title.year, title))
    return out


def _find(catalog, site_id):
    return next((e for e in _entries(catalog) if e[0] == site_id), None)


def _base(standin):
    return standin.base("reviews")


def _day(year, rng):
    return datetime.date(year, rng.randint(1, 12), rng.randint(1, 28)).isoformat()


def _movie_json(standin, entry, full=False):
    site_id, name, year, title = entry
    rng = random.Random(int(site_id))
    base = _base(standin)
    own = f"{base}/movies/{site_id}"
    critics, audience = rng.randint(-1, 100), rng.randint(20, 99)
    people = standin.catalog.people
    record = {
        "id": site_id, "title": name, "year": year,
        "mpaa_rating": title.rating if title else "Unrated",
        "runtime": title.runtime_s // 60 if title else "",
        "critics_consensus": "" if rng.random() < 0.3 else "Charming, if slight.",
        "release_dates": {"theater": _day(year, rng), "dvd": _day(year + 1, rng)},
        "ratings": {"critics_rating": "Fresh" if critics > 59 else "Rotten", "critics_score": critics,
                    "audience_rating": "Upright" if audience > 59 else "Spilled",
                    "audience_score": audience},
        "synopsis": title.synopsis if title else "",
        "posters": {k: f"{base}/posters/{site_id}_{k[:3]}.jpg"
                    for k in ("thumbnail", "profile", "detailed", "original")},
        "abridged_cast": [{"name": people[p].name, "id": str(p), "characters": [f"Role {i + 1}"]}
                          for i, p in enumerate((title.cast if title else ())[:5])],
        "links": {"self": own + ".json", "alternate": f"{standin.origin}/reviews/m/{site_id}",
                  "cast": own + "/cast.json", "clips": own + "/clips.json",
                  "reviews": own + "/reviews.json", "similar": own + "/similar.json"},
    }
    if title and imdb_id(title):
        record["alternate_ids"] = {"imdb": imdb_id(title)}
    if full:
        record["genres"] = list(title.genres) if title else []
        record["abridged_directors"] = [{"name": people[p].name} for p in (title.directors if title else ())]
        record["studio"] = "Tarn Valley Pictures"
    return record


# -- answers -----------------------------------------------------------------------------------

def _refused(request):
    """The site's error form for a wrong key, else None."""
    if request.param("apikey") != appconfig.REVIEWS_API_KEY:
        return Response.json({"error": "Account Inactive"})
    return None


def _number(request, name, default):
    try:
        return max(int(request.param(name, default)), 1)
    except ValueError:
        return default


def _page_of(items, limit, page):
    return items[(page - 1) * limit:page * limit]


def _self(base, path, request):
    return base + path + "?" + "&".join(f"{k}={quote(v, safe='')}" for k, v in request.params if k != "apikey")


def search(standin, request, match):
    refused = _refused(request)
    if refused:
        return refused
    term = request.param("q", "").strip().lower()
    limit, page = _number(request, "page_limit", 30), _number(request, "page", 1)
    found = [e for e in _entries(standin.catalog) if term and term in e[1].lower()]
    base = _base(standin)
    return Response.json({
        "total": len(found),
        "movies": [_movie_json(standin, e) for e in _page_of(found, limit, page)],
        "links": {"self": _self(base, "/movies.json", request)},
        "link_template": base + SEARCH_TEMPLATE,
    })


def movie_list(standin, request, name):
    refused = _refused(request)
    if refused:
        return refused
    path, template, with_total = LISTS[name]
    entries = [e for e in _entries(standin.catalog) if e[3] is not None]
    order = random.Random(name).sample(entries, len(entries))[:60]
    limit = _number(request, "page_limit" if request.param("page_limit") is not None else "limit", 16)
    page = _number(request, "page", 1)
    base = _base(standin)
    answer = {"movies": [_movie_json(standin, e) for e in _page_of(order, limit, page)],
              "links": {"self": _self(base, path, request)}, "link_template": base + template}
    if with_total:
        answer["total"] = len(order)
    return Response.json(answer)


def _movie_answer(standin, request, site_id):
    """(entry, None) for a known movie, or (None, the answer to give instead)."""
    refused = _refused(request)
    if refused:
        return None, refused
    if site_id == "notjson":
        return None, Response.text(NOT_JSON)
    if site_id == "unrecognized":
        return None, Response.html(UNRECOGNIZED)
    entry = _find(standin.catalog, site_id)
    if entry is None:
        return None, Response.json({"error": "Could not find a movie with the specified id"})
    return entry, None


def movie(standin, request, match):
    entry, other = _movie_answer(standin, request, match.group(1))
    return other or Response.json(_movie_json(standin, entry, full=True))


def cast(standin, request, match):
    entry, other = _movie_answer(standin, request, match.group(1))
    if other:
        return other
    people = standin.catalog.people
    title = entry[3]
    return Response.json({
        "cast": [{"id": str(p), "name": people[p].name, "characters": [f"Role {i + 1}"]}
                 for i, p in enumerate(title.cast if title else ())],
        "links": {"rel": f"{_base(standin)}/movies/{entry[0]}.json"}})


def clips(standin, request, match):
    entry, other = _movie_answer(standin, request, match.group(1))
    if other:
        return other
    rng = random.Random(int(entry[0]) + 1)
    return Response.json({
        "clips": [{"title": f"{entry[1]}: clip {n}", "duration": str(rng.randint(30, 180)),
                   "thumbnail": f"{_base(standin)}/clips/{entry[0]}_{n}.jpg",
                   "links": {"alternate": f"{standin.origin}/reviews/clip/{entry[0]}/{n}"}}
                  for n in range(1, rng.randint(1, 4) + 1)],
        "links": {"self": f"{_base(standin)}/movies/{entry[0]}/clips.json"}})


def similar(standin, request, match):
    entry, other = _movie_answer(standin, request, match.group(1))
    if other:
        return other
    known = {str(t.id) for t in rated(standin.catalog)}
    picked = [e for e in _entries(standin.catalog)
              if entry[3] and str(e[0]) in known and int(e[0]) in entry[3].similars][:5]
    base = _base(standin)
    return Response.json({"movies": [_movie_json(standin, e) for e in picked],
                          "links": {"self": f"{base}/movies/{entry[0]}/similar.json"},
                          "link_template": base + SIMILAR_TEMPLATE})


def movie_reviews(entry):
    """Every review of a movie, each with whether a top critic wrote it and whether it is a DVD review."""
    rng = random.Random(int(entry[0]) + 2)
    out = []
    for n in range(rng.randint(0, 37)):
        review = {"critic": rng.choice(CRITICS), "date": _day(max(entry[2], 1990), rng),
                  "freshness": rng.choice(("fresh", "rotten")), "publication": rng.choice(PUBLICATIONS),
                  "quote": rng.choice(QUOTES),
                  "links": {"review": f"https://critics.invalid/{entry[0]}/{n}"}}
        score = rng.choice(SCORES)
        if score:
            review["original_score"] = score
        out.append((n % 3 == 0, n % 4 == 1, review))
    return out


def reviews(standin, request, match):
    entry, other = _movie_answer(standin, request, match.group(1))
    if other:
        return other
    kind = request.param("review_type", "top_critic")
    chosen = [r for top, dvd, r in movie_reviews(entry)
              if kind == "all" or (kind == "dvd" and dvd) or (kind == "top_critic" and top)]
    limit, page = _number(request, "page_limit", 20), _number(request, "page", 1)
    base = _base(standin)
    return Response.json({
        "total": len(chosen),
        "reviews": _page_of(chosen, limit, page),
        "links": {"self": _self(base, f"/movies/{entry[0]}/reviews.json", request),
                  "rel": f"{base}/movies/{entry[0]}.json"},
        "link_template": base + REVIEWS_TEMPLATE,
    })
