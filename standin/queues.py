"""The disc and instant queues below /api/users/{id}/queues: listings with their ETag, add and
move by a POST that carries the ETag, and remove by the entry's own address.

A queue is one ordered list. An entry whose format is out now is "available", any other
"saved"; positions count within the entry's part, 1 at the top. Entry addresses name the part
and the title, so they stay the same when the entry moves.
"""

import time
import xml.etree.ElementTree as ET
import zlib

from . import api, titles
from .api import add, category
from .catalog import QueueEntry
from .oauth import Signing
from .web import Refused

SORTS = ("queue_sequence", "date_added", "alphabetical")
_USER = r"/api/users/([A-Za-z0-9]+)/queues/(disc|instant)"


def register(router):
    router.add({"GET"}, _USER + r"(?:/(available|saved))?", listing, Signing.ACCESS_TOKEN)
    router.add({"POST"}, _USER, add_or_move, Signing.ACCESS_TOKEN)
    router.add({"DELETE"}, _USER + r"/(available|saved)/(\d+)", remove, Signing.ACCESS_TOKEN)


def queue_url(standin, account, kind):
    return f"{api.user_url(standin, account.user_id)}/queues/{kind}"


def entries(account, kind):
    return account.disc_queue if kind == "disc" else account.instant_queue


def etag(account, kind):
    version = account.queue_versions[kind]
    return f"{kind[0]}{version}-{zlib.crc32(f'{account.user_id}/{kind}/{version}'.encode()):08x}"


def is_out(title, format_label, now):
    return any(a.format == format_label and a.available_from <= now and
               (a.available_until is None or now < a.available_until) for a in title.formats)


def part(standin, entry, now):
    return ("available" if is_out(standin.catalog.titles[entry.title_id], entry.format, now)
            else "saved")


def entry_url(standin, account, kind, entry, now):
    return f"{queue_url(standin, account, kind)}/{part(standin, entry, now)}/{entry.title_id}"


def positions(standin, queue, now):
    """Each entry's position within its part, by title id."""
    counts = {"available": 0, "saved": 0}
    placed = {}
    for entry in queue:
        which = part(standin, entry, now)
        counts[which] += 1
        placed[entry.title_id] = counts[which]
    return placed


def _check_account(account, kind):
    if kind == "disc" and account.max_discs == 0:
        raise Refused(400, "This account has no disc plan")


def queue_item(standin, account, kind, entry, position, now, expand):
    title = standin.catalog.titles[entry.title_id]
    which = part(standin, entry, now)
    root = titles.entry(standin, "queue_item", entry_url(standin, account, kind, entry, now),
                        title, expand)
    add(root, "position", text=position)
    add(root, "updated", text=entry.updated)
    label = "available now"
    if which == "saved":
        starts = [a.available_from for a in title.formats if a.format == entry.format]
        label = f"available {time.strftime('%m/%d/%y', time.gmtime(min(starts)))}"
    category(root, api.scheme(standin, "queue_availability", second=True), label)
    category(root, api.scheme(standin, "title_formats"), entry.format)
    return root


def listing(standin, request, match):
    user_id, kind, status = match.groups()
    sort = request.param("sort") or "queue_sequence"
    if sort not in SORTS:
        raise Refused(400, f"sort must be one of {', '.join(SORTS)}")
    updated_min = request.param("updated_min")
    try:
        since = int(updated_min) / 1000 if updated_min else None
    except ValueError:
        raise Refused(400, "updated_min must be milliseconds since 1970") from None
    start, count = api.paging(request)
    expand = api.expansions(request)
    now = standin.oauth.now()
    with standin.account_lock:
        account = api.subscriber(standin, request, user_id)
        queue = list(entries(account, kind))
        placed = positions(standin, queue, now)
        chosen = [e for e in queue if status is None or part(standin, e, now) == status]
        if since is not None:
            chosen = [e for e in chosen if e.updated >= since]
        if sort == "date_added":
            chosen.sort(key=lambda e: -e.updated)
        elif sort == "alphabetical":
            chosen.sort(key=lambda e: standin.catalog.titles[e.title_id].name)
        whole = {e.title_id: i for i, e in enumerate(queue, 1)}
        root = api.paged("queue", len(chosen), start, count)
        add(root, "etag", text=etag(account, kind))
        for entry in chosen[start:start + count]:
            position = placed[entry.title_id] if status else whole[entry.title_id]
            root.append(queue_item(standin, account, kind, entry, position, now, expand))
    return api.answer(root)


def _queued_titles(standin, kind, title):
    """The titles one add puts into the queue: a season or series goes into a disc queue as
    its discs."""
    if kind == "disc":
        ids = titles.discs_of(standin.catalog, title) or [title.id]
        ids = [t for t in ids if any(standin.catalog.titles[t].has_format(f)
                                     for f in ("DVD", "Blu-ray"))]
        if not ids:
            raise Refused(400, f"{title.name} is not available on disc")
        return ids
    if not title.has_format("instant"):
        raise Refused(400, f"{title.name} is not available to watch instantly")
    return [title.id]


def _format(request, kind, titles_queued, catalog):
    label = request.param("format")
    if kind == "instant":
        if label not in (None, "", "instant"):
            raise Refused(400, "the instant queue holds only the format instant")
        return "instant"
    if label in (None, ""):
        return None
    if label not in ("DVD", "Blu-ray"):
        raise Refused(400, "format must be DVD or Blu-ray")
    if not all(catalog.titles[t].has_format(label) for t in titles_queued):
        raise Refused(400, f"not available on {label}")
    return label


def _place(standin, queue, entry, position, now):
    """Puts the entry at the position within its part; 0 or past the end puts it last."""
    which = part(standin, entry, now)
    same = [i for i, e in enumerate(queue) if part(standin, e, now) == which]
    if 1 <= position <= len(same):
        queue.insert(same[position - 1], entry)
    else:
        queue.append(entry)


def add_or_move(standin, request, match):
    user_id, kind = match.groups()
    ref = request.param("title_ref") or ""
    try:
        position = int(request.param("position") or 0)
    except ValueError:
        raise Refused(400, "position must be a whole number") from None
    expand = api.expansions(request)
    now = standin.oauth.now()
    with standin.account_lock:
        account = api.subscriber(standin, request, user_id)
        _check_account(account, kind)
        if request.param("etag") != etag(account, kind):
            raise Refused(412, "The queue has changed since this ETag was issued")
        tid = api.title_id(standin, ref)
        if tid is None:
            raise Refused(404, "Title not found")
        queued = _queued_titles(standin, kind, standin.catalog.titles[tid])
        label = _format(request, kind, queued, standin.catalog)
        queue = entries(account, kind)
        added = moved = 0
        changed = []
        for offset, title_id in enumerate(queued):
            old = next((e for e in queue if e.title_id == title_id), None)
            entry = old or QueueEntry(title_id, label or "DVD", int(now))
            if label:
                entry.format = label
            if old is not None:
                moved += 1
                if position < 1 and not label:
                    changed.append(entry)
                    continue
                queue.remove(old)
            else:
                added += 1
            entry.updated = int(now)
            _place(standin, queue, entry, position + offset if position >= 1 else 0, now)
            changed.append(entry)
        account.queue_versions[kind] += 1
        placed = positions(standin, queue, now)
        items = [queue_item(standin, account, kind, e, placed[e.title_id], now, expand)
                 for e in changed]
        tag = etag(account, kind)
    if added and moved:
        status, message = 201, "Only some titles in series or disc set were added."
    elif added:
        status, message = 201, "Title added to queue"
    else:
        status, message = 200, "Move successful"
    element = ET.Element("etag")
    element.text = tag
    created = ET.Element("resources_created")
    created.extend(items)
    return api.status_answer(status, message, element, created)


def remove(standin, request, match):
    user_id, kind, which, tid = match.groups()
    now = standin.oauth.now()
    with standin.account_lock:
        account = api.subscriber(standin, request, user_id)
        queue = entries(account, kind)
        entry = next((e for e in queue if e.title_id == int(tid)), None)
        if entry is None or part(standin, entry, now) != which:
            raise Refused(404, "Not in the queue")
        # The ETag stays: the client keeps none from a remove, and its next add carries the
        # ETag of its last listing or add.
        queue.remove(entry)
    return api.status_answer(200, "Title deleted from queue")
