"""A folder that keeps the stand-in's port and its subscribers' state from one run to the next.

Only `scripts/run` passes one (--data-dir): the tests and the control address's reset work on the
deterministic demo data. The state file holds what a subscriber can change (queues, ratings and
the lists behind them), by login; the catalog itself is made again from its seed on every start.
"""

import dataclasses
import json
import os
import tempfile

from .catalog import QueueEntry, RentalEntry

STATE_FILE = "state.json"
PORT_FILE = "port"
VERSION = 1

_ENTRY_LISTS = {"disc_queue": QueueEntry, "instant_queue": QueueEntry,
                "at_home": RentalEntry, "rental_history": RentalEntry}


class DataFolder:
    def __init__(self, path):
        self.path = os.path.abspath(path)
        os.makedirs(self.path, mode=0o700, exist_ok=True)

    def _file(self, name):
        return os.path.join(self.path, name)

    def _write(self, name, text):
        # Whole or not at all: a run stopped mid-write must not leave a half state behind.
        fd, temporary = tempfile.mkstemp(dir=self.path, prefix=f".{name}.")
        try:
            with os.fdopen(fd, "w", encoding="utf-8") as out:
                out.write(text)
            os.replace(temporary, self._file(name))
        except BaseException:
            os.unlink(temporary)
            raise

    def port(self):
        """The port of the last run, or None."""
        try:
            with open(self._file(PORT_FILE), encoding="utf-8") as given:
                port = int(given.read().strip())
        except (OSError, ValueError):
            return None
        return port if 0 < port < 65536 else None

    def remember_port(self, port):
        self._write(PORT_FILE, f"{port}\n")

    def load(self, accounts):
        """Puts the kept state into the accounts of the same login; False when nothing usable
        was kept (no file, another version, a damaged file), and the accounts stay as given."""
        try:
            with open(self._file(STATE_FILE), encoding="utf-8") as given:
                kept = json.load(given)
            if kept.get("version") != VERSION:
                return False
            restored = {login: _account_state(record) for login, record in kept["accounts"].items()}
        except (OSError, ValueError, KeyError, TypeError, AttributeError):
            return False
        for account in accounts:
            state = restored.get(account.login)
            if state is not None:
                for name, value in state.items():
                    setattr(account, name, value)
        return True

    def save(self, accounts):
        record = {"version": VERSION,
                  "accounts": {a.login: _account_record(a) for a in accounts}}
        self._write(STATE_FILE, json.dumps(record, indent=1))


def _account_record(account):
    record = {name: [dataclasses.asdict(e) for e in getattr(account, name)] for name in _ENTRY_LISTS}
    # JSON keys are texts; title ids are numbers.
    record["ratings"] = [[title_id, stars] for title_id, stars in account.ratings.items()]
    record["recommendations"] = list(account.recommendations)
    record["queue_versions"] = dict(account.queue_versions)
    return record


def _account_state(record):
    state = {name: [kind(**e) for e in record[name]] for name, kind in _ENTRY_LISTS.items()}
    state["ratings"] = {int(title_id): int(stars) for title_id, stars in record["ratings"]}
    state["recommendations"] = [int(t) for t in record["recommendations"]]
    versions = record["queue_versions"]
    state["queue_versions"] = {"disc": int(versions["disc"]), "instant": int(versions["instant"])}
    return state
