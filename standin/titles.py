"""Catalog titles in the two answer versions, the title search, autocomplete, and a title with its
expansions below /api/catalog/titles.

A title's links are always present; what they inline (box art, synopsis, cast, formats, ...)
only when the request's `expand` names it. Links carry both `rel` and `title`, since version 2
readers tell them apart by relation and version 1 readers by title.
"""

import xml.etree.ElementTree as ET

from . import api, people
from .api import add, category, link
from .oauth import Signing
from .web import Refused

BOX_ART_WIDTHS = (38, 64, 88, 110, 124, 150)    # the sizes the REST answers name
_AUDIO = {"DVD": ("Dolby Digital 5.1", "Dolby Digital 2.0"),
          "Blu-ray": ("DTS-HD Master Audio 5.1", "Dolby Digital 5.1"), "instant": ("Stereo",)}
_EXTRA_LANGUAGES = (("Spanish", "es"), ("French", "fr"), ("German", "de"))
ASPECTS = ("1.33:1", "1.78:1", "1.85:1", "2.35:1")


def register(router):
    router.add({"GET"}, r"/api/catalog/titles", search, Signing.CATALOG)
    router.add({"GET"}, r"/api/catalog/titles/autocomplete", autocomplete, Signing.CATALOG)
    router.add({"GET"}, r"/api/catalog/titles/((?:movies|series|discs)/\d+|series/\d+/seasons/\d+)"
               r"(?:/(\w+))?", title_or_expansion, Signing.CATALOG)


# -- what a title is made of -------------------------------------------------------------------

def series_of(catalog, title):
    """The series a season or disc belongs to, or None."""
    while title.parent is not None:
        title = catalog.titles[title.parent]
    return title if title.kind == "series" else None


def discs_of(catalog, title):
    if title.kind == "season":
        return list(title.children)
    if title.kind == "series":
        return [d for s in title.children for d in catalog.titles[s].children]
    return []


def languages(title):
    """(label, code, native) of the spoken languages; English is every title's own."""
    if title.id % 2 == 0:
        return [("English", "en", True)]
    label, code = _EXTRA_LANGUAGES[title.id // 2 % len(_EXTRA_LANGUAGES)]
    return [("English", "en", True), (label, code, False)]


def screen_formats(title):
    """(format label, screen format label) for each disc format of the title."""
    aspect = ASPECTS[title.id % len(ASPECTS)]
    shape = "Full Screen" if aspect == "1.33:1" else "Widescreen"
    return [(a.format, f"{shape} {aspect}") for a in title.formats if a.format != "instant"]


def rating_scheme(title):
    return "tv_ratings" if title.rating.startswith("TV-") else "mpaa_ratings"


def box_art_url(standin, title, width):
    return f"{standin.origin}/boxart/{width}pix_w/{title.id}.png"


def web_page(standin, title):
    return f"{standin.base('web_site')}/titles/{title.id}"


# -- catalog titles ----------------------------------------------------------------------------

def catalog_title(standin, title, expand, version="2.0"):
    """A `catalog_title` element. Version 1 puts the box art in attributes and names its
    categories under the REST base only. Titles do not change, so each is built once per set of
    expansions and shared by the answers that hold it; nobody changes it afterwards."""
    cache = standin.__dict__.setdefault("_catalog_titles", {})
    key = (title.id, version, frozenset(expand), standin.origin)
    if key not in cache:
        cache[key] = api.fixed(_catalog_title(standin, title, expand, version))
    return cache[key]


def _catalog_title(standin, title, expand, version):
    v2 = version == "2.0"
    url = api.title_url(standin, title)
    root = ET.Element("catalog_title")
    add(root, "id", text=url)
    add(root, "title", {"short": title.short_name, "regular": title.name})
    if v2:
        art = link(root, f"{url}/box_art", api.rel(standin, "catalog/titles/box_art"), "box art")
        if "box_art" in expand:
            sizes = add(art, "box_art")
            for width in BOX_ART_WIDTHS:
                link(sizes, box_art_url(standin, title, width),
                     api.rel(standin, f"catalog/titles/box_art/{width}pix_w"),
                     f"box art {width} pixels wide")
    else:
        add(root, "box_art", {"small": box_art_url(standin, title, 38),
                              "medium": box_art_url(standin, title, 64),
                              "large": box_art_url(standin, title, 110)})
    add(root, "release_year", text=title.year)
    add(root, "runtime", text=title.runtime_s)
    add(root, "average_rating", text=title.average_rating)
    if v2 and title.season_number is not None:
        add(root, "season_number", text=title.season_number)
    if v2 and title.sequence is not None:
        add(root, "sequence", text=title.sequence)
    category(root, api.scheme(standin, rating_scheme(title)), title.rating)
    if v2:
        category(root, api.scheme(standin, "maturity_level", second=True),
                 str(title.maturity_level))
    for name in title.genres:
        category(root, api.scheme(standin, "genres"), name)

    synopsis = link(root, f"{url}/synopsis", api.rel(standin, "catalog/titles/synopsis"),
                    "synopsis")
    if "synopsis" in expand:
        add(synopsis, "synopsis", text=title.synopsis)
    if v2:
        short = link(root, f"{url}/short_synopsis",
                     api.rel(standin, "catalog/titles/synopsis.short"), "short synopsis")
        if "short_synopsis" in expand:
            add(short, "short_synopsis", text=title.short_synopsis)
    for name, crew in (("cast", title.cast), ("directors", title.directors)):
        held = link(root, f"{url}/{name}", api.rel(standin, f"catalog/people.{name}"), name)
        if name in expand:
            names = add(held, "people")
            for pid in crew:
                link(names, api.person_url(standin, pid), api.rel(standin, "catalog/person"),
                     standin.catalog.people[pid].name)
    formats = link(root, f"{url}/formats", api.rel(standin, "catalog/titles/format_availability"),
                   "formats")
    if "formats" in expand:
        formats.append(delivery_formats(standin, title, expand, version))
    if screen_formats(title):
        # The relation is the screen-format category scheme, which is what readers compare.
        held = link(root, f"{url}/screen_formats", api.scheme(standin, "screen_formats"),
                    "screen formats")
        if "screen_formats" in expand:
            held.append(screen_formats_element(standin, title))
    related = []
    if title.similars:
        related.append(("similars", "catalog/titles.similars", title.similars))
    if title.kind == "series":
        related.append(("seasons", "catalog/titles.seasons", title.children))
    if title.kind in ("series", "season"):
        related.append(("discs", "catalog/titles.discs", discs_of(standin.catalog, title)))
    for name, relation, ids in related:
        held = link(root, f"{url}/{name}", api.rel(standin, relation), name)
        if name in expand:
            listed = add(held, "catalog_titles")
            for tid in ids:
                other = standin.catalog.titles[tid]
                link(listed, api.title_url(standin, other), api.rel(standin, "catalog/title"),
                     other.name)
    series = series_of(standin.catalog, title)
    if series is not None and series is not title:
        link(root, api.title_url(standin, series), api.rel(standin, "catalog/titles.series"),
             series.name)
    link(root, web_page(standin, title), "alternate", "web page")
    return root


def delivery_formats(standin, title, expand, version="2.0"):
    root = ET.Element("delivery_formats")
    for available in title.formats:
        attrs = {"available_from": available.available_from}
        if available.available_until is not None:
            attrs["available_until"] = available.available_until
        entry = add(root, "availability", attrs)
        kind = category(entry, api.scheme(standin, "title_formats"), available.format)
        if version == "2.0":
            category(kind, api.scheme(standin, rating_scheme(title)), title.rating)
            quality = "HD" if available.format == "Blu-ray" or (
                available.format == "instant" and title.id % 2) else "SD"
            category(kind, api.scheme(standin, "title_formats/quality", second=True), quality)
            audio = link(kind, f"{api.title_url(standin, title)}/formats/{available.format}"
                               f"/languages_and_audio",
                         api.rel(standin, "catalog/titles/languages_and_audio"),
                         "languages and audio")
            if "languages_and_audio" in expand:
                audio.append(languages_and_audio(standin, title, available.format))
            add(entry, "runtime", text=title.runtime_s)
    return root


def languages_and_audio(standin, title, format_label):
    root = ET.Element("language_audio_format")
    native = None
    for label, code, is_native in languages(title):
        if is_native != native:
            category(root, api.scheme(standin, "is_language_native"), str(is_native).lower())
            native = is_native
        language = category(root, api.scheme(standin, "languages"), label, code)
        for audio in _AUDIO[format_label]:
            category(language, api.scheme(standin, "audio_formats"), audio)
    return root


def screen_formats_element(standin, title):
    root = ET.Element("screen_formats")
    for format_label, shape in screen_formats(title):
        entry = add(root, "screen_format")
        category(entry, api.scheme(standin, "title_formats"), format_label)
        category(entry, api.scheme(standin, "screen_formats"), shape)
    return root


def entry(standin, tag, entry_id, title, expand):
    """A version 2 list entry: its own id, the title inlined in its title link, and the series
    link that names the group. Callers append the entry's own elements."""
    root = ET.Element(tag)
    add(root, "id", text=entry_id)
    add(root, "runtime", text=title.runtime_s)
    held = link(root, api.title_url(standin, title), api.rel(standin, "catalog/title"), title.name)
    held.append(catalog_title(standin, title, expand))
    series = series_of(standin.catalog, title)
    if series is not None and series is not title:
        link(root, api.title_url(standin, series), api.rel(standin, "catalog/titles.series"),
             series.name)
    return root


# -- the catalog search ------------------------------------------------------------------------

def _term(request):
    term = (request.param("term") or "").strip()
    if not term:
        raise Refused(400, "term is required")
    return term.casefold()


def _format_filter(standin, request):
    """The formats `filters` allows (title-format category addresses, comma-separated)."""
    text = request.param("filters") or ""
    prefix = api.scheme(standin, "title_formats") + "/"
    labels = set()
    for item in filter(None, (part.strip() for part in text.split(","))):
        label = item[len(prefix):] if item.startswith(prefix) else None
        if label not in ("instant", "DVD", "Blu-ray"):
            raise Refused(400, f"unknown filter {item}")
        labels.add(label)
    return labels


def matching(catalog, term):
    """Top-level titles whose name holds the term: the exact name first, then by name."""
    found = [t for t in catalog.top_level() if term in t.name.casefold()]
    return sorted(found, key=lambda t: (t.name.casefold() != term,
                                        not t.name.casefold().startswith(term), t.name, t.id))


def search(standin, request, match):
    term = _term(request)
    version = api.version(request)
    start, count = api.paging(request)
    expand = api.expansions(request)
    formats = _format_filter(standin, request)
    found = [t for t in matching(standin.catalog, term)
             if not formats or any(t.has_format(f) for f in formats)]
    root = api.paged("catalog_titles", len(found), start, count)
    for title in found[start:start + count]:
        if version == "2.0":
            root.append(entry(standin, "catalog_item", api.title_url(standin, title), title,
                              expand))
        else:
            root.append(catalog_title(standin, title, expand, version))
    return api.answer(root)


def autocomplete(standin, request, match):
    term = _term(request)
    start, count = api.paging(request)
    found = [t for t in standin.catalog.top_level()
             if any(word.startswith(term) for word in t.name.casefold().split())
             or t.name.casefold().startswith(term)]
    found.sort(key=lambda t: (t.short_name, t.id))
    root = api.paged("autocomplete", len(found), start, count)
    for title in found[start:start + count]:
        add(add(root, "autocomplete_item"), "title", {"short": title.short_name})
    return api.answer(root)


# -- one title and its expansions --------------------------------------------------------------

def title_or_expansion(standin, request, match):
    tid = api.title_id(standin, api.rest(standin, f"catalog/titles/{match[1]}"))
    if tid is None:
        raise Refused(404, "Title not found")
    title = standin.catalog.titles[tid]
    expand = api.expansions(request)
    part = match[2]
    if part is None:
        return api.answer(entry(standin, "catalog_item", api.title_url(standin, title), title,
                                expand))
    start, count = api.paging(request)
    if part == "synopsis":
        root = ET.Element("synopsis")
        root.text = title.synopsis
    elif part == "formats":
        root = delivery_formats(standin, title, expand)
    elif part == "screen_formats" and screen_formats(title):
        root = screen_formats_element(standin, title)
    elif part in ("cast", "directors"):
        ids = title.cast if part == "cast" else title.directors
        root = api.paged("people", len(ids), start, count)
        root.extend(people.person(standin, standin.catalog.people[p]) for p in ids[start:start + count])
    elif part == "similars" and title.similars:
        ids = title.similars
        root = api.paged("similars", len(ids), start, count)
        for sid in ids[start:start + count]:
            other = standin.catalog.titles[sid]
            root.append(entry(standin, "similars_item", api.title_url(standin, other), other,
                              expand))
    elif (part == "seasons" and title.kind == "series") or (
            part == "discs" and title.kind in ("series", "season")):
        ids = title.children if part == "seasons" else discs_of(standin.catalog, title)
        root = api.paged(part, len(ids), start, count)
        for cid in ids[start:start + count]:
            add(root, part[:-1]).append(catalog_title(standin, standin.catalog.titles[cid],
                                                      expand))
    else:
        raise Refused(404, f"{title.name} has no {part}")
    return api.answer(root)
