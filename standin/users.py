"""The subscriber record below /api/users/{id} and the per-user lists that are not queues or
ratings: recommendations, title states, feeds, discs at home and the rental history."""

import xml.etree.ElementTree as ET

from . import api, queues, titles
from .api import add, category, link
from .oauth import Signing

_USER = r"/api/users/([A-Za-z0-9]+)"
# The relation of each per-user resource, after the schema base, and its path after the user.
RESOURCES = ("queues", "rental_history", "recommendations", "title_states", "ratings", "reviews",
             "at_home", "feeds")


def register(router):
    router.add({"GET"}, _USER, user, Signing.ACCESS_TOKEN)
    router.add({"GET"}, _USER + r"/recommendations", recommendations, Signing.ACCESS_TOKEN)
    router.add({"GET"}, _USER + r"/title_states", title_states, Signing.ACCESS_TOKEN)
    router.add({"GET"}, _USER + r"/feeds", feeds, Signing.ACCESS_TOKEN)
    router.add({"GET"}, _USER + r"/at_home", at_home, Signing.ACCESS_TOKEN)
    router.add({"GET"}, _USER + r"/rental_history/(shipped|watched|returned)", rental_history,
               Signing.ACCESS_TOKEN)


def user(standin, request, match):
    with standin.account_lock:
        account = api.subscriber(standin, request, match[1])
    url = api.user_url(standin, account.user_id)
    root = ET.Element("user")
    add(root, "user_id", text=account.user_id)
    add(root, "first_name", text=account.first_name)
    add(root, "last_name", text=account.last_name)
    add(root, "nickname", text=account.nickname)
    add(root, "is_account_owner", text=str(account.is_account_owner).lower())
    add(root, "can_instant_watch", text=str(account.can_instant_watch).lower())
    add(root, "can_instant_watch_on_device",
        text=str(account.can_instant_watch_on_device).lower())
    add(root, "account_max_number_of_discs", text=account.max_discs)
    # Each preference also stands under the second category base, which a reader of the
    # subscriber record must pass over.
    for second in (False, True):
        held = add(root, "preferred_formats")
        for label in account.preferred_formats:
            category(held, api.scheme(standin, "title_formats", second), label)
        category(add(root, "max_maturity"), api.scheme(standin, "maturity_level", second),
                 str(account.maturity_level))
        held = add(root, "languages")
        for label in account.languages:
            category(held, api.scheme(standin, "languages", second), label)
    for name in RESOURCES:
        link(root, f"{url}/{name}", api.rel(standin, name), name.replace("_", " "))
    return api.answer(root)


def _list(standin, request, match, tag, item_tag, rows):
    """A paged list of entries; rows(account) gives (entry address, title id, extra) triples,
    extra adding the entry's own elements."""
    start, count = api.paging(request)
    expand = api.expansions(request)
    with standin.account_lock:
        account = api.subscriber(standin, request, match[1])
        found = rows(account)
        root = api.paged(tag, len(found), start, count)
        for entry_url, tid, extra in found[start:start + count]:
            item = titles.entry(standin, item_tag, entry_url, standin.catalog.titles[tid], expand)
            extra(item)
            root.append(item)
    return api.answer(root)


def recommendations(standin, request, match):
    def rows(account):
        base = f"{api.user_url(standin, account.user_id)}/recommendations"
        return [(f"{base}/{tid}", tid, lambda item: None) for tid in account.recommendations]
    return _list(standin, request, match, "recommendations", "recommendation", rows)


def _dates(rental):
    def extra(item):
        add(item, "shipped_date", text=rental.shipped)
        add(item, "estimated_arrival_date", text=rental.estimated_arrival)
        if rental.returned is not None:
            add(item, "returned_date", text=rental.returned)
        if rental.watched is not None:
            add(item, "watched_date", text=rental.watched)
            add(item, "viewed_time", text=rental.viewed_time)
    return extra


def at_home(standin, request, match):
    def rows(account):
        base = f"{api.user_url(standin, account.user_id)}/at_home"
        return [(f"{base}/{r.title_id}", r.title_id, _dates(r)) for r in account.at_home]
    return _list(standin, request, match, "at_home", "at_home_item", rows)


def rental_history(standin, request, match):
    kind = match[2]

    def rows(account):
        if kind == "shipped":       # every disc sent, the ones at home too, newest first
            chosen = sorted(account.at_home + account.rental_history, key=lambda r: -r.shipped)
        elif kind == "watched":
            chosen = sorted((r for r in account.rental_history if r.watched is not None),
                            key=lambda r: -r.watched)
        else:
            chosen = sorted((r for r in account.rental_history if r.returned is not None),
                            key=lambda r: -r.returned)
        base = f"{api.user_url(standin, account.user_id)}/rental_history/{kind}"
        return [(f"{base}/{r.title_id}", r.title_id, _dates(r)) for r in chosen]
    return _list(standin, request, match, "rental_history", "rental_history_item", rows)


def feeds(standin, request, match):
    with standin.account_lock:
        api.subscriber(standin, request, match[1])
    root = ET.Element("feeds")
    rss = standin.base("rss")
    for href, name, title in ((f"{rss}/Top100RSS", "top100", "Top 100"),
                              (f"{rss}/NewReleasesRSS", "new_releases", "New Releases"),
                              (f"{standin.base('web_site')}/NewWatchInstantlyRSS", "new_instant",
                               "New Instant")):
        link(root, href, api.rel(standin, f"feeds.{name}"), title)
    return api.answer(root)


# -- title states ------------------------------------------------------------------------------

def title_state(standin, account, title, now):
    """What the subscriber can do with the title. The state's own link is the title's address,
    so a reader can tell which title it belongs to whatever the order of the answer."""
    root = ET.Element("title_state")
    link(root, api.title_url(standin, title), api.rel(standin, "catalog/title"), title.name)
    disc_formats = [f for f in ("DVD", "Blu-ray") if title.has_format(f)]
    if disc_formats:
        states = []
        queued = next((e for e in account.disc_queue if e.title_id == title.id), None)
        if any(r.title_id == title.id for r in account.at_home):
            states.append("At Home")
        if queued is not None:
            states.append("In Queue")
        elif account.max_discs > 0:
            states.append("Add")
        _state_item(standin, account, root, "disc", queued, now,
                    [("DVD", "DVD", states)] + [("Blu-ray", "Blu-ray", [])
                                                for _ in disc_formats[1:]])
    if title.has_format("instant"):
        states = []
        queued = next((e for e in account.instant_queue if e.title_id == title.id), None)
        states.append("In Queue" if queued is not None else "Add")
        if account.can_instant_watch and queues.is_out(title, "instant", now):
            states.append("Play")
        _state_item(standin, account, root, "instant", queued, now,
                    [("instant", "Instant", states)])
    return root


def _state_item(standin, account, root, kind, queued, now, formats):
    item = add(root, "title_state_item")
    if queued is not None:
        # The only link whose relation holds "item": its address removes the entry.
        link(item, queues.entry_url(standin, account, kind, queued, now),
             api.rel(standin, f"queues.{kind}.item"), f"{kind} queue entry")
    else:
        link(item, queues.queue_url(standin, account, kind), api.rel(standin, f"queues.{kind}"),
             f"{kind} queue")
    for label, term, states in formats:
        held = add(item, "format")
        category(held, api.scheme(standin, "title_formats"), label, term)
        for state in states:
            category(held, api.scheme(standin, "title_states"), state)


def title_states(standin, request, match):
    start, count = api.paging(request)
    refs = api.title_refs(standin, request)
    now = standin.oauth.now()
    with standin.account_lock:
        account = api.subscriber(standin, request, match[1])
        root = api.paged("title_states", len(refs), start, count)
        for tid in refs[start:start + count]:
            root.append(title_state(standin, account, standin.catalog.titles[tid], now))
    return api.answer(root)
