"""The film database's pages of a title under the configured imdb base: its cast as JSON and its
picture gallery as an HTML page (a header, the pictures, a footer), for the movies the review site
names with an id. Title numbers are written with at least 7 digits after "tt".
"""

import random
from html import escape
from urllib.parse import urlsplit

from . import reviews
from .web import Response

PATH = "/imdb"
CHARACTERS = ("Harbour Master", "Nell", "The Inspector", "Young Tomas", "Radio Voice", "Aunt Iris",
              "Ferryman", "Dr. Allard", "Baker's Apprentice", "Himself")


def register(router):
    router.add({"GET"}, PATH + r"/title/json/tt(\d{7,8})/fullcredits/cast", cast)
    router.add({"GET"}, PATH + r"/title/tt(\d{7,8})/mediaindex", media_index)


def _title(standin, match):
    return reviews.by_imdb_id(standin.catalog, match.group(1))


def _media(standin, name):
    return f"{standin.base('imdb')}/media/{name}"


def cast(standin, request, match):
    title = _title(standin, match)
    if title is None:
        return Response.text("Not found", 404)
    rng = random.Random(title.id + 3)
    entries = []
    for n, pid in enumerate(title.cast):
        entry = {"detail": rng.choice(CHARACTERS), "extra": "(uncredited)" if n % 4 == 3 else "",
                 "title": standin.catalog.people[pid].name}
        if n % 3 != 1:                      # every third member has no picture
            entry["img"] = {"url": _media(standin, f"nm{pid}._V1._SX32_SY44_.jpg"),
                            "width": 32, "height": 44}
        entries.append(entry)
    return Response.json({"list": entries, "title": title.name})


def pictures(standin, title):
    """(address, width, height) of the gallery's pictures, in page order; the page writes the last
    one, the poster, relative to its own address."""
    rng = random.Random(title.id + 4)
    out = []
    for n in range(rng.randint(2, 6)):
        width, height = rng.choice(((90, 60), (90, 120), (90, 90)))
        out.append((_media(standin, f"tt{title.id}_{n}._V1._SS90_.jpg?crop=1&size=s"), width, height))
    out.append((_media(standin, f"tt{title.id}_poster._V1._SS90_.jpg?crop=1&size=s"), 60, 90))
    return out


def _as_written(address, last):
    """The last picture's address as the page writes it: its path and query alone."""
    if not last:
        return address
    parts = urlsplit(address)
    return f"{parts.path}?{parts.query}"


def media_index(standin, request, match):
    title = _title(standin, match)
    if title is None:
        return Response.text("Not found", 404)
    shown = pictures(standin, title)
    gallery = "\n".join(
        f'    <a href="/imdb/media/{n}"><img src="{escape(_as_written(src, n == len(shown) - 1))}" width="{w}" '
        f'height="{h}" alt="Still {n + 1}"></a>'
        for n, (src, w, h) in enumerate(shown))
    return Response.html(f"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>{escape(title.name)}: pictures</title></head>
<body>
<header><img src="{_media(standin, 'logo.png')}" width="64" height="32" alt="logo"></header>
<section class="gallery">
  <h1>{escape(title.name)} ({title.year})</h1>
{gallery}
</section>
<footer><img src="{_media(standin, 'footer.png')}" width="20" height="20" alt=""></footer>
</body></html>
""")
