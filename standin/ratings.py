"""A subscriber's ratings below /api/users/{id}/ratings/title: the ratings of titles (own and
predicted), the predicted or the own ones alone, and setting one.

A rating's address is .../ratings/title/{title id}; its first "title" is the segment a change
rewrites to "title/actual", and nothing before it holds that word (user ids lack a "t").
A rating is created by a POST of .../title/actual and changed by a PUT of
.../title/actual/{title id}; a POST for a rated title answers 422, a PUT for an unrated one 404.
"""

import xml.etree.ElementTree as ET

from . import api, titles
from .api import add
from .oauth import Signing
from .web import Refused

_BASE = r"/api/users/([A-Za-z0-9]+)/ratings/title"
# Values of the `rating` parameter; "no_opinion" takes a rating away.
_VALUES = {"not_interested": -1, "1": 1, "2": 2, "3": 3, "4": 4, "5": 5, "no_opinion": None}


def register(router):
    router.add({"GET"}, _BASE, lambda s, r, m: ratings(s, r, m, own=True, predicted=True),
               Signing.ACCESS_TOKEN)
    router.add({"GET"}, _BASE + r"/predicted",
               lambda s, r, m: ratings(s, r, m, own=False, predicted=True), Signing.ACCESS_TOKEN)
    router.add({"GET"}, _BASE + r"/actual",
               lambda s, r, m: ratings(s, r, m, own=True, predicted=False), Signing.ACCESS_TOKEN)
    router.add({"POST"}, _BASE + r"/actual", create, Signing.ACCESS_TOKEN)
    router.add({"PUT"}, _BASE + r"/actual/(\d+)", change, Signing.ACCESS_TOKEN)


def rating_url(standin, account, title_id):
    return f"{api.user_url(standin, account.user_id)}/ratings/title/{title_id}"


def ratings_item(standin, account, title_id, expand, own=True, predicted=True):
    title = standin.catalog.titles[title_id]
    root = titles.entry(standin, "ratings_item", rating_url(standin, account, title_id), title,
                        expand)
    stars = account.ratings.get(title_id)
    if own and stars == -1:
        add(root, "user_rating", {"value": "not_interested"}, "not_interested")
    elif own and stars is not None:
        add(root, "user_rating", text=stars)
    if predicted:
        add(root, "predicted_rating",
            text=standin.catalog.predicted_rating(account.user_id, title_id))
    return root


def ratings(standin, request, match, own, predicted):
    start, count = api.paging(request)
    expand = api.expansions(request)
    # The entries follow the order of title_refs: callers pair them with their titles by place.
    refs = api.title_refs(standin, request)
    with standin.account_lock:
        account = api.subscriber(standin, request, match[1])
        root = api.paged("ratings", len(refs), start, count)
        for tid in refs[start:start + count]:
            root.append(ratings_item(standin, account, tid, expand, own, predicted))
    return api.answer(root)


def _value(request):
    text = request.param("rating")
    if text not in _VALUES:
        raise Refused(400, "rating must be 1 to 5, not_interested or no_opinion")
    return _VALUES[text]


def _set(standin, request, account, title_id, value, status, message):
    if value is None:
        account.ratings.pop(title_id, None)
    else:
        account.ratings[title_id] = value
    item = ratings_item(standin, account, title_id, api.expansions(request))
    holder = ET.Element("resources_created" if status == 201 else "resource")
    holder.append(item)
    return api.status_answer(status, message, holder)


def create(standin, request, match):
    value = _value(request)
    tid = api.title_id(standin, request.param("title_ref") or "")
    with standin.account_lock:
        account = api.subscriber(standin, request, match[1])
        if tid is None:
            raise Refused(404, "Title not found")
        if tid in account.ratings:
            raise Refused(422, "Title has already been rated")
        if value is None:
            return _set(standin, request, account, tid, None, 200, "No rating given")
        return _set(standin, request, account, tid, value, 201, "Rating created")


def change(standin, request, match):
    value = _value(request)
    tid = int(match[2])
    with standin.account_lock:
        account = api.subscriber(standin, request, match[1])
        if tid not in standin.catalog.titles:
            raise Refused(404, "Title not found")
        if tid not in account.ratings:
            raise Refused(404, "The title has no rating to change")
        return _set(standin, request, account, tid, value, 200,
                    "Rating removed" if value is None else "Rating changed")
