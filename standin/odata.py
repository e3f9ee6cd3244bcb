"""The OData catalog below /odata/v2/Catalog: the titles of a genre and the title query, answered
in Atom with the OData metadata and data-services namespaces.

`$filter` and `$orderby` are parsed into a small tree and evaluated over each title's
properties; nothing a caller sends is ever executed. String tests ignore case, as a catalog
search does. Unsigned.
"""

import re
import xml.etree.ElementTree as ET
from datetime import datetime, timezone
from urllib.parse import unquote

from . import api, titles
from .web import Response

ATOM = "http://www.w3.org/2005/Atom"
DATA = "http://schemas.microsoft.com/ado/2007/08/dataservices"
META = DATA + "/metadata"
XML_NS = "http://www.w3.org/XML/1998/namespace"
MAX_TOP = 500
EXPANDABLE = {"ScreenFormats"}
FORMATS = (("Instant", "instant"), ("Dvd", "DVD"), ("BluRay", "Blu-ray"))
SYSTEM_OPTIONS = {"$filter", "$orderby", "$top", "$skip", "$inlinecount", "$expand"}

# Atom is the default namespace of every answer here; no other answer uses these namespaces.
ET.register_namespace("", ATOM)
ET.register_namespace("d", DATA)
ET.register_namespace("m", META)


def register(router):
    router.add({"GET"}, r"/odata/v2/Catalog/Genres\((.*)\)/Titles/?", genre_titles)
    router.add({"GET"}, r"/odata/v2/Catalog/Titles", title_query)


class ODataError(Exception):
    pass


# -- expressions -------------------------------------------------------------------------------

_TOKEN = re.compile(r"""
    \s*(?:
      (?P<datetime>datetime'(?P<dt>[^']*)')
    | (?P<string>'(?:[^']|'')*')
    | (?P<number>\d+(?:\.\d+)?(?:[eE][+-]?\d+)?)[mMdDfFlL]?
    | (?P<name>[A-Za-z_][A-Za-z0-9_]*)
    | (?P<punct>[(),/-])
    )""", re.VERBOSE)
_COMPARE = {"eq", "ne", "gt", "ge", "lt", "le"}
_ARITH = {"add", "sub", "mul", "div", "mod"}


def tokens(text):
    """(kind, value) pairs; a string literal's value is its text with doubled quotes undone."""
    out, at = [], 0
    while at < len(text):
        if text[at:].strip() == "":
            break
        match = _TOKEN.match(text, at)
        if match is None or match.end() == at:
            raise ODataError(f"unexpected text at {at}: {text[at:at + 20]!r}")
        at = match.end()
        if match["datetime"]:
            out.append(("lit", _datetime(match["dt"])))
        elif match["string"]:
            out.append(("lit", match["string"][1:-1].replace("''", "'")))
        elif match["number"]:
            number = match["number"]
            out.append(("lit", float(number) if re.search(r"[.eE]", number) else int(number)))
        elif match["name"]:
            out.append(("name", match["name"]))
        else:
            out.append(("punct", match["punct"]))
    return out


def _datetime(text):
    try:
        moment = datetime.fromisoformat(text.rstrip("Z"))
    except ValueError:
        raise ODataError(f"not a datetime: {text!r}") from None
    return moment.replace(tzinfo=timezone.utc) if moment.tzinfo is None else moment


class _Parser:
    def __init__(self, text):
        self.tokens = tokens(text)
        self.at = 0

    def peek(self, kind=None, value=None):
        if self.at >= len(self.tokens):
            return None
        token = self.tokens[self.at]
        if (kind and token[0] != kind) or (value is not None and token[1] != value):
            return None
        return token

    def take(self, kind=None, value=None):
        token = self.peek(kind, value)
        if token is None:
            found = self.tokens[self.at][1] if self.at < len(self.tokens) else "the end"
            raise ODataError(f"expected {value or kind}, found {found!r}")
        self.at += 1
        return token

    def done(self):
        return self.at >= len(self.tokens)

    def expression(self):
        node = self.conjunction()
        while self.peek("name", "or"):
            self.take()
            node = ("or", node, self.conjunction())
        return node

    def conjunction(self):
        node = self.negation()
        while self.peek("name", "and"):
            self.take()
            node = ("and", node, self.negation())
        return node

    def negation(self):
        if self.peek("name", "not"):
            self.take()
            return ("not", self.negation())
        return self.comparison()

    def comparison(self):
        node = self.additive()
        token = self.peek("name")
        if token and token[1] in _COMPARE:
            self.take()
            node = ("compare", token[1], node, self.additive())
        return node

    def additive(self):
        node = self.multiplicative()
        while (token := self.peek("name")) and token[1] in ("add", "sub"):
            self.take()
            node = ("arith", token[1], node, self.multiplicative())
        return node

    def multiplicative(self):
        node = self.unary()
        while (token := self.peek("name")) and token[1] in ("mul", "div", "mod"):
            self.take()
            node = ("arith", token[1], node, self.unary())
        return node

    def unary(self):
        if self.peek("punct", "-"):
            self.take()
            return ("neg", self.unary())
        return self.primary()

    def primary(self):
        if self.peek("punct", "("):
            self.take()
            node = self.expression()
            self.take("punct", ")")
            return node
        if self.peek("lit"):
            return ("lit", self.take()[1])
        name = self.take("name")[1]
        if name in ("true", "false"):
            return ("lit", name == "true")
        if name == "null":
            return ("lit", None)
        if name in _COMPARE | _ARITH | {"and", "or", "not", "asc", "desc"}:
            raise ODataError(f"unexpected {name!r}")
        if self.peek("punct", "("):
            self.take()
            args = []
            if not self.peek("punct", ")"):
                args.append(self.expression())
                while self.peek("punct", ","):
                    self.take()
                    args.append(self.expression())
            self.take("punct", ")")
            if name not in _FUNCTIONS:
                raise ODataError(f"unknown function {name}")
            return ("call", name, args)
        path = [name]
        while self.peek("punct", "/"):
            self.take()
            path.append(self.take("name")[1])
        return ("member", tuple(path))


def parse_filter(text):
    parser = _Parser(text)
    node = parser.expression()
    if not parser.done():
        raise ODataError(f"unexpected {parser.tokens[parser.at][1]!r}")
    return node


def parse_order(text):
    """[(expression, descending)] of an $orderby."""
    parser = _Parser(text)
    order = []
    while True:
        node = parser.expression()
        descending = False
        if (token := parser.peek("name")) and token[1] in ("asc", "desc"):
            parser.take()
            descending = token[1] == "desc"
        order.append((node, descending))
        if parser.done():
            return order
        parser.take("punct", ",")


def _text(value):
    if not isinstance(value, str):
        raise ODataError("a text is needed")
    return value


def _moment(value):
    if not isinstance(value, datetime):
        raise ODataError("a datetime is needed")
    return value


_FUNCTIONS = {
    "substringof": lambda a, b: _text(a).casefold() in _text(b).casefold(),
    "startswith": lambda a, b: _text(a).casefold().startswith(_text(b).casefold()),
    "endswith": lambda a, b: _text(a).casefold().endswith(_text(b).casefold()),
    "indexof": lambda a, b: _text(a).casefold().find(_text(b).casefold()),
    "tolower": lambda a: _text(a).lower(),
    "toupper": lambda a: _text(a).upper(),
    "trim": lambda a: _text(a).strip(),
    "length": lambda a: len(_text(a)),
    "concat": lambda a, b: _text(a) + _text(b),
    "substring": lambda a, start, length=None: _text(a)[start:None if length is None
                                                        else start + length],
    "year": lambda a: _moment(a).year,
    "month": lambda a: _moment(a).month,
    "day": lambda a: _moment(a).day,
}


def _comparable(a, b):
    if isinstance(a, str) and isinstance(b, str):
        return a.casefold(), b.casefold()
    numbers = (int, float)
    if (isinstance(a, numbers) and isinstance(b, numbers) and not isinstance(a, bool)
            and not isinstance(b, bool)) or type(a) is type(b):
        return a, b
    raise ODataError(f"cannot compare {type(a).__name__} with {type(b).__name__}")


def evaluate(node, row):
    kind = node[0]
    if kind == "lit":
        return node[1]
    if kind == "member":
        value = row
        for name in node[1]:
            if not isinstance(value, dict) or name not in value:
                raise ODataError(f"unknown property {'/'.join(node[1])}")
            value = value[name]
        return value
    if kind == "not":
        return not evaluate(node[1], row)
    if kind in ("and", "or"):
        left = evaluate(node[1], row) is True
        if kind == "and" and not left:
            return False
        if kind == "or" and left:
            return True
        return evaluate(node[2], row) is True
    if kind == "neg":
        value = evaluate(node[1], row)
        if value is None or isinstance(value, (int, float)) and not isinstance(value, bool):
            return None if value is None else -value
        raise ODataError("only a number can be negated")
    if kind == "call":
        args = [evaluate(a, row) for a in node[2]]
        if None in args:
            return None
        try:
            return _FUNCTIONS[node[1]](*args)
        except TypeError:
            raise ODataError(f"wrong arguments for {node[1]}") from None
    left, right = evaluate(node[2], row), evaluate(node[3], row)
    op = node[1]
    if kind == "compare":
        if left is None or right is None:
            return (left is right) if op == "eq" else (left is not right) if op == "ne" else False
        a, b = _comparable(left, right)
        return {"eq": a == b, "ne": a != b, "gt": a > b, "ge": a >= b, "lt": a < b,
                "le": a <= b}[op]
    if left is None or right is None:
        return None
    try:
        return {"add": lambda: left + right, "sub": lambda: left - right,
                "mul": lambda: left * right, "div": lambda: left / right,
                "mod": lambda: left % right}[op]()
    except (TypeError, ZeroDivisionError) as error:
        raise ODataError(str(error)) from None


# -- titles as OData rows ----------------------------------------------------------------------

def _utc(seconds):
    return None if seconds is None else datetime.fromtimestamp(seconds, timezone.utc)


def row(standin, title, now):
    """The properties of a title, as the filter and the Atom entry see them."""
    art = {name: titles.box_art_url(standin, title, width) for name, width in
           (("SmallUrl", 38), ("MediumUrl", 64), ("LargeUrl", 110), ("HighDefinitionUrl", 284))}
    values = {
        "Id": str(title.id), "Name": title.name, "ShortName": title.short_name,
        "Synopsis": title.synopsis, "ShortSynopsis": title.short_synopsis,
        "AverageRating": title.average_rating, "ReleaseYear": title.year,
        "Runtime": title.runtime_s, "Rating": title.rating,
        "Type": "Series" if title.kind == "series" else "Movie",
        "Url": titles.web_page(standin, title), "NetflixApiId": api.title_url(standin, title),
        "BoxArt": art,
    }
    for name, label in FORMATS:
        held = next((a for a in title.formats if a.format == label), None)
        values[name] = {
            "Available": held is not None and held.available_from <= now and (
                held.available_until is None or now < held.available_until),
            "AvailableFrom": _utc(held and held.available_from),
            "AvailableTo": _utc(held and held.available_until),
            "Runtime": title.runtime_s if held else None,
            "Rating": title.rating if held else None,
        }
        if name == "Instant":
            values[name]["HighDefinitionAvailable"] = held is not None and title.id % 2 == 1
    return values


# -- answers -----------------------------------------------------------------------------------

def _q(namespace, tag):
    return f"{{{namespace}}}{tag}"


def _stamp(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


def _property(parent, name, value):
    element = ET.SubElement(parent, _q(DATA, name))
    if isinstance(value, dict):
        for inner, inner_value in value.items():
            _property(element, inner, inner_value)
    elif value is None:
        element.set(_q(META, "null"), "true")
    elif isinstance(value, bool):
        element.set(_q(META, "type"), "Edm.Boolean")
        element.text = str(value).lower()
    elif isinstance(value, int):
        element.set(_q(META, "type"), "Edm.Int32")
        element.text = str(value)
    elif isinstance(value, float):
        element.set(_q(META, "type"), "Edm.Double")
        element.text = repr(value)
    elif isinstance(value, datetime):
        element.set(_q(META, "type"), "Edm.DateTime")
        element.text = _stamp(value)
    else:
        element.text = value


def _feed(standin, feed_id, title, updated):
    base = f"{standin.base('odata')}/v2/Catalog/"
    root = ET.Element(_q(ATOM, "feed"), {_q(XML_NS, "base"): base})
    ET.SubElement(root, _q(ATOM, "title"), {"type": "text"}).text = title
    ET.SubElement(root, _q(ATOM, "id")).text = base + feed_id
    ET.SubElement(root, _q(ATOM, "updated")).text = updated
    ET.SubElement(root, _q(ATOM, "link"), {"rel": "self", "title": title, "href": feed_id})
    return root


def _entry(standin, title, values, updated, expand):
    key = f"Titles('{title.id}')"
    entry = ET.Element(_q(ATOM, "entry"))
    ET.SubElement(entry, _q(ATOM, "id")).text = f"{standin.base('odata')}/v2/Catalog/{key}"
    ET.SubElement(entry, _q(ATOM, "title"), {"type": "text"}).text = title.name
    ET.SubElement(entry, _q(ATOM, "summary"), {"type": "html"}).text = title.synopsis
    ET.SubElement(entry, _q(ATOM, "updated")).text = updated
    ET.SubElement(ET.SubElement(entry, _q(ATOM, "author")), _q(ATOM, "name"))
    ET.SubElement(entry, _q(ATOM, "link"), {"rel": "edit", "title": "Title", "href": key})
    nav = ET.SubElement(entry, _q(ATOM, "link"), {
        "rel": f"{DATA}/related/ScreenFormats", "type": "application/atom+xml;type=feed",
        "title": "ScreenFormats", "href": f"{key}/ScreenFormats"})
    if "ScreenFormats" in expand:
        inner = _feed(standin, f"{key}/ScreenFormats", "ScreenFormats", updated)
        for number, (format_label, shape) in enumerate(titles.screen_formats(title)):
            item = ET.SubElement(inner, _q(ATOM, "entry"))
            ET.SubElement(item, _q(ATOM, "id")).text = (
                f"{standin.base('odata')}/v2/Catalog/TitleScreenFormats({title.id}L,{number})")
            ET.SubElement(item, _q(ATOM, "title"), {"type": "text"})
            ET.SubElement(item, _q(ATOM, "updated")).text = updated
            props = ET.SubElement(item, _q(META, "properties"))
            _property(props, "Format", format_label)
            _property(props, "ScreenFormat", shape)
        ET.SubElement(nav, _q(META, "inline")).append(inner)
    ET.SubElement(entry, _q(ATOM, "category"), {"term": "Catalog.Title",
                                                "scheme": f"{DATA}/scheme"})
    # A media-link entry: the picture is the content, so the properties stand beside it.
    ET.SubElement(entry, _q(ATOM, "content"), {"type": "image/png",
                                               "src": values["BoxArt"]["HighDefinitionUrl"]})
    props = ET.SubElement(entry, _q(META, "properties"))
    for name, value in values.items():
        _property(props, name, value)
    return entry


def _xml(root, status=200):
    text = ET.tostring(root, encoding="unicode")
    return Response(status, ('<?xml version="1.0" encoding="utf-8" standalone="yes"?>\n' + text)
                    .encode(), "application/atom+xml; charset=utf-8")


def _error(message):
    root = ET.Element(_q(META, "error"))
    ET.SubElement(root, _q(META, "code"))
    ET.SubElement(root, _q(META, "message"), {_q(XML_NS, "lang"): "en-US"}).text = message
    text = ET.tostring(root, encoding="unicode")
    return Response(400, ('<?xml version="1.0" encoding="utf-8" standalone="yes"?>\n' + text)
                    .encode(), "application/xml; charset=utf-8")


def _count(request, name, default):
    text = request.param(name)
    if text is None:
        return default
    if not text.isdigit():
        raise ODataError(f"{name} must be a whole number of 0 or more")
    return int(text)


def query(standin, request, found, feed_id):
    """Filters, orders and pages the titles by the request's system query options."""
    unknown = {name for name, _ in request.params if name.startswith("$")} - SYSTEM_OPTIONS
    if unknown:
        raise ODataError(f"unknown query options: {', '.join(sorted(unknown))}")
    now = standin.oauth.now()
    rows = [(t, row(standin, t, now)) for t in sorted(found, key=lambda t: t.id)]
    if text := request.param("$filter"):
        test = parse_filter(text)
        kept = []
        for title, values in rows:
            verdict = evaluate(test, values)
            if verdict not in (True, False, None):
                raise ODataError("$filter must be a test")
            if verdict:
                kept.append((title, values))
        rows = kept
    if text := request.param("$orderby"):
        for node, descending in reversed(parse_order(text)):
            keyed = [(evaluate(node, pair[1]), pair) for pair in rows]
            present = [k for k in keyed if k[0] is not None]
            absent = [k for k in keyed if k[0] is None]
            present.sort(key=lambda k: _comparable(k[0], k[0])[0], reverse=descending)
            rows = [pair for _, pair in (present + absent if descending else absent + present)]
    inline = request.param("$inlinecount")
    if inline not in (None, "none", "allpages"):
        raise ODataError("$inlinecount must be allpages or none")
    expand = {name.strip() for name in (request.param("$expand") or "").split(",")
              if name.strip()}
    if expand - EXPANDABLE:
        raise ODataError(f"cannot expand {', '.join(sorted(expand - EXPANDABLE))}")
    skip = _count(request, "$skip", 0)
    top = min(_count(request, "$top", MAX_TOP), MAX_TOP)
    updated = _stamp(_utc(standin.catalog.epoch))
    root = _feed(standin, feed_id, "Titles", updated)
    if inline == "allpages":
        ET.SubElement(root, _q(META, "count")).text = str(len(rows))
    for title, values in rows[skip:skip + top]:
        root.append(_entry(standin, title, values, updated, expand))
    return _xml(root)


def _answer(run):
    try:
        return run()
    except ODataError as error:
        return _error(str(error))


def genre_titles(standin, request, match):
    def run():
        key = tokens(unquote(match[1]))
        if len(key) != 1 or key[0][0] != "lit" or not isinstance(key[0][1], str):
            raise ODataError("the genre key must be one string literal")
        genre = key[0][1]
        # A genre the catalog has no titles of is an empty page, not a missing resource.
        found = [standin.catalog.titles[t] for t in standin.catalog.by_genre.get(genre, ())]
        return query(standin, request, found, f"Genres('{genre.replace(chr(39), chr(39) * 2)}')"
                                              f"/Titles")
    return _answer(run)


def title_query(standin, request, match):
    return _answer(lambda: query(standin, request, standin.catalog.top_level(), "Titles"))
