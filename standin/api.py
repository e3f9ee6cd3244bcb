"""What the REST answers share: addresses, XML building, paging, expansions and title references.

Answers are built from the configured bases (appconfig.bases), so every address carries the
stand-in's own port; none of them carries a query.
"""

import re
import xml.etree.ElementTree as ET

from .web import Refused, Response

MAX_RESULTS = 500           # the most one request may ask for
DEFAULT_RESULTS = 25
DECLARATION = '<?xml version="1.0" standalone="yes"?>\n'

_TITLE_PATH = re.compile(r"catalog/titles/(?:(movies|series|discs)/(\d+)|series/(\d+)/seasons/(\d+))")
_KIND_PART = {"movie": "movies", "series": "series", "disc": "discs"}


# -- addresses ---------------------------------------------------------------------------------

def rest(standin, path=""):
    return standin.base("rest") + path


def rel(standin, path):
    """A link relation: the schema base and a path."""
    return standin.base("schema") + path


def scheme(standin, path, second=False):
    """A category scheme under the REST base, or under the second category base."""
    return standin.base("category_2" if second else "rest") + "categories/" + path


def title_url(standin, title):
    if title.kind == "season":
        return rest(standin, f"catalog/titles/series/{title.parent}/seasons/{title.id}")
    return rest(standin, f"catalog/titles/{_KIND_PART[title.kind]}/{title.id}")


def person_url(standin, person_id):
    return rest(standin, f"catalog/people/{person_id}")


def user_url(standin, user_id):
    return rest(standin, f"users/{user_id}")


def title_id(standin, url):
    """The id of the title an address names, or None when it names none of the catalog."""
    base = rest(standin)
    if not url.startswith(base):
        return None
    match = _TITLE_PATH.fullmatch(url[len(base):])
    if match is None:
        return None
    kind_part, tid, series_id, season_id = match.groups()
    title = standin.catalog.titles.get(int(tid or season_id))
    if title is None:
        return None
    if kind_part is not None and _KIND_PART.get(title.kind) != kind_part:
        return None
    if season_id is not None and (title.kind != "season" or title.parent != int(series_id)):
        return None
    return title.id


def title_refs(standin, request):
    """The catalog ids of `title_refs` in their order; addresses the catalog lacks are left out."""
    text = request.param("title_refs") or ""
    ids = (title_id(standin, ref.strip()) for ref in text.split(",") if ref.strip())
    return [tid for tid in ids if tid is not None]


# -- request parameters ------------------------------------------------------------------------

def _int(request, name, default):
    value = request.param(name)
    if value is None or value == "":
        return default
    try:
        return int(value)
    except ValueError:
        raise Refused(400, f"{name} must be a whole number") from None


def paging(request):
    """(start_index, max_results); max_results above the most is served as the most."""
    start = _int(request, "start_index", 0)
    count = _int(request, "max_results", DEFAULT_RESULTS)
    if start < 0 or count < 1:
        raise Refused(400, "start_index must be 0 or more and max_results 1 or more")
    return start, min(count, MAX_RESULTS)


def expansions(request):
    """Every name of `expand`, nested ones included ("@formats/@languages_and_audio" gives both),
    with or without their "@" (version 1 sends them without)."""
    text = request.param("expand") or ""
    return {part.strip().lstrip("@") for item in text.split(",") for part in item.split("/")
            if part.strip()}


def version(request):
    value = request.param("v") or "2.0"
    if value not in ("1.0", "2.0"):
        raise Refused(400, "v must be 1.0 or 2.0")
    return value


# -- XML ---------------------------------------------------------------------------------------

def add(parent, tag, attrs=None, text=None):
    child = ET.SubElement(parent, tag, {k: str(v) for k, v in (attrs or {}).items()})
    if text is not None:
        child.text = str(text)
    return child


def link(parent, href, relation, title):
    return add(parent, "link", {"href": href, "rel": relation, "title": title})


def category(parent, scheme_uri, label, term=None):
    return add(parent, "category", {"scheme": scheme_uri, "label": label,
                                    "term": label if term is None else term})


def paged(tag, total, start, count):
    """A list root that opens with the three paging elements."""
    root = ET.Element(tag)
    add(root, "number_of_results", text=total)
    add(root, "start_index", text=start)
    add(root, "results_per_page", text=count)
    return root


# Elements that never change once built (a catalog title for one set of expansions), by id, with
# their text once written: a long list repeats them, and writing them is most of an answer's cost.
_FIXED = {}


def fixed(element):
    """Marks an element that nothing changes any more; the caller keeps it alive."""
    _FIXED.setdefault(id(element), [element, None])
    return element


class _NotPlain(Exception):
    """An element the plain writer leaves to ElementTree (namespaces, comments)."""


def _write(element, out):
    held = _FIXED.get(id(element))
    if held is not None and held[0] is element and held[1] is not None:
        out.append(held[1])
        return
    start = len(out)
    tag = element.tag
    if not isinstance(tag, str) or "{" in tag:
        raise _NotPlain()
    out.append("<" + tag)
    for key, value in element.items():
        if "{" in key:
            raise _NotPlain()
        out.append(f' {key}="{ET._escape_attrib(value)}"')
    if element.text or len(element):
        out.append(">")
        if element.text:
            out.append(ET._escape_cdata(element.text))
        for child in element:
            _write(child, out)
        out.append(f"</{tag}>")
    else:
        out.append(" />")
    if held is not None and held[0] is element:
        held[1] = "".join(out[start:])
    if element.tail:
        out.append(ET._escape_cdata(element.tail))


def to_text(root):
    """What ElementTree writes for root, faster for the plain elements of the REST answers."""
    out = []
    try:
        _write(root, out)
    except _NotPlain:
        return ET.tostring(root, encoding="unicode")
    return "".join(out)


def answer(root, status=200):
    return Response.xml(DECLARATION + to_text(root), status)


def status_answer(status, message, *extra):
    """A `status` root for the answers of changes, with further elements after the message."""
    root = ET.Element("status")
    add(root, "status_code", text=status)
    add(root, "message", text=message)
    root.extend(extra)
    return answer(root, status)


def subscriber(standin, request, user_id):
    """The account of a per-user address; only its own access token may read or change it."""
    account = standin.account_by_id(user_id)
    if account is None:
        raise Refused(404, "User not found")
    if request.verdict is None or request.verdict.user_id != user_id:
        raise Refused(403, "The access token belongs to another user")
    return account
