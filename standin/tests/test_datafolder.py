import os
import re
import socket
import subprocess
import tempfile
import unittest
from pathlib import Path

from standin.datafolder import STATE_FILE, DataFolder
from standin.server import StandIn
from standin.tests.support import WAIT_S, Running, access, xml

ROOT = Path(__file__).resolve().parents[2]


def disc_queue(running, user, token):
    root = xml(running.signed(f"/api/users/{user}/queues/disc/available", token,
                              params={"max_results": "500"}))
    # Title paths: each run here listens on a port of its own.
    return root.find("etag").text, [i.find("link").get("href")[len(running.origin):]
                                    for i in root.findall("queue_item")]


class KeptState(unittest.TestCase):
    def setUp(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        self.folder = work.name

    def run_once(self, edit=None):
        """Starts a stand-in on the folder, makes the edit, gives back the disc queue it serves."""
        running = Running(data=DataFolder(self.folder))
        try:
            user, token = access(running, "avery")
            if edit:
                edit(running, user, token)
            return disc_queue(running, user, token)[1]
        finally:
            running.stop()

    def test_an_edit_outlives_the_run_and_a_reset_brings_back_the_demo(self):
        demo = self.run_once()

        def move_sixth_to_top(running, user, token):
            etag, titles = disc_queue(running, user, token)
            xml(running.signed(f"/api/users/{user}/queues/disc", token, "POST",
                               {"title_ref": running.url(titles[5]), "etag": etag, "position": "1"}))

        moved = self.run_once(move_sixth_to_top)
        self.assertEqual(moved[0], demo[5])
        self.assertEqual(self.run_once(), moved, "the next run serves the queue as it was left")

        running = Running(data=DataFolder(self.folder))
        try:
            running.control("reset", {})
            self.assertEqual(disc_queue(running, *access(running, "avery"))[1], demo)
        finally:
            running.stop()
        self.assertEqual(self.run_once(), demo, "the reset is kept as well")

    def test_an_unreadable_state_gives_the_demo_data(self):
        demo = self.run_once()
        for damage in ("", "{not json", '{"version": 1, "accounts": {"avery": {"disc_queue": 3}}}',
                       '{"version": 99, "accounts": {}}'):
            with self.subTest(damage=damage):
                Path(self.folder, STATE_FILE).write_text(damage)
                self.assertEqual(self.run_once(), demo)

    def test_without_a_folder_nothing_is_written(self):
        StandIn()
        self.assertEqual(os.listdir(self.folder), [])


class KeptPort(unittest.TestCase):
    def start(self, folder):
        process = subprocess.Popen(["/usr/bin/python3", "-m", "standin", "--port", "0", "--data-dir", folder],
                                   cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(process.wait)
        self.addCleanup(process.stdout.close)
        self.addCleanup(process.kill)
        match = re.fullmatch(r"listening on http://127\.0\.0\.1:(\d+)\n", process.stdout.readline())
        self.assertIsNotNone(match)
        process.terminate()
        process.wait(timeout=WAIT_S)
        return int(match[1])

    def test_the_port_is_taken_again_while_free_else_a_free_one_is_remembered(self):
        with tempfile.TemporaryDirectory() as folder:
            first = self.start(folder)
            self.assertEqual(self.start(folder), first)
            with socket.socket() as taken:
                taken.bind(("127.0.0.1", first))
                taken.listen()
                other = self.start(folder)
            self.assertNotEqual(other, first)
            self.assertEqual(DataFolder(folder).port(), other)


if __name__ == "__main__":
    unittest.main()
