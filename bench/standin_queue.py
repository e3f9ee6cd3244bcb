"""Writes a disc queue answer of N entries as the stand-in serves it, to stdout, for the queue
benchmark: the largest demo account's queue, repeated until it holds N entries, with the
expansions the application asks for:
    /usr/bin/python3 bench/standin_queue.py 500
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from standin import api, queues
from standin.server import StandIn

ORIGIN = "http://127.0.0.1:8765"  # the readers' default bases
EXPAND = {"queue_item", "title", "box_art", "formats", "languages_and_audio"}


def main():
    count = int(sys.argv[1])
    standin = StandIn()
    standin.origin = ORIGIN
    account = max(standin.accounts, key=lambda a: len(a.disc_queue))
    now = standin.oauth.now()
    root = api.paged("queue", count, 0, count)
    api.add(root, "etag", text=queues.etag(account, "disc"))
    for place in range(count):
        entry = account.disc_queue[place % len(account.disc_queue)]
        root.append(queues.queue_item(standin, account, "disc", entry, place + 1, now, EXPAND))
    sys.stdout.buffer.write(api.answer(root).body)


if __name__ == "__main__":
    main()
