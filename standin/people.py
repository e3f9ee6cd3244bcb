"""People of the catalog below /api/catalog/people: the search, one person and a filmography."""

import xml.etree.ElementTree as ET

from . import api, titles
from .api import add, link
from .oauth import Signing
from .web import Refused


def register(router):
    router.add({"GET"}, r"/api/catalog/people", search, Signing.CATALOG)
    router.add({"GET"}, r"/api/catalog/people/(\d+)", one, Signing.CATALOG)
    router.add({"GET"}, r"/api/catalog/people/(\d+)/filmography", filmography, Signing.CATALOG)


def person(standin, who):
    url = api.person_url(standin, who.id)
    root = ET.Element("person")
    add(root, "id", text=url)
    add(root, "name", text=who.name)
    add(root, "bio", text=who.bio)
    link(root, f"{url}/filmography", api.rel(standin, "catalog/titles.filmography"),
         "filmography")
    return root


def _person(standin, match):
    who = standin.catalog.people.get(int(match[1]))
    if who is None:
        raise Refused(404, "Person not found")
    return who


def search(standin, request, match):
    term = (request.param("term") or "").strip().casefold()
    if not term:
        raise Refused(400, "term is required")
    api.version(request)
    start, count = api.paging(request)
    found = sorted((p for p in standin.catalog.people.values() if term in p.name.casefold()),
                   key=lambda p: (p.name.casefold() != term, p.name, p.id))
    root = api.paged("people", len(found), start, count)
    root.extend(person(standin, p) for p in found[start:start + count])
    return api.answer(root)


def one(standin, request, match):
    return api.answer(person(standin, _person(standin, match)))


def filmography(standin, request, match):
    who = _person(standin, match)
    start, count = api.paging(request)
    expand = api.expansions(request)
    base = f"{api.person_url(standin, who.id)}/filmography"
    root = api.paged("filmography", len(who.filmography), start, count)
    for tid in who.filmography[start:start + count]:
        root.append(titles.entry(standin, "filmography_item", f"{base}/{tid}",
                                 standin.catalog.titles[tid], expand))
    return api.answer(root)
