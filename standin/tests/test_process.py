import configparser
import os
import re
import signal
import subprocess
import tempfile
import unittest
import urllib.request
from pathlib import Path

from standin.server import Server, StandIn
from standin.tests.support import WAIT_S

ROOT = Path(__file__).resolve().parents[2]


class Process(unittest.TestCase):
    def start(self, *args):
        return subprocess.Popen(["/usr/bin/python3", "-m", "standin", *args], cwd=ROOT,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_start_config_and_sigterm(self):
        with tempfile.TemporaryDirectory() as work:
            config = os.path.join(work, "vandry.ini")
            process = self.start("--port", "0", "--app-config", config)
            try:
                line = process.stdout.readline()
                match = re.fullmatch(r"listening on (http://127\.0\.0\.1:(\d+))\n", line)
                self.assertIsNotNone(match, line)
                origin = match[1]
                self.assertEqual(os.stat(config).st_mode & 0o777, 0o600)
                ini = configparser.ConfigParser(interpolation=None)
                ini.read(config)
                api = ini["api"]
                self.assertEqual(api["rest_base"], origin + "/api/")
                self.assertEqual((api["odata_base"], api["rss_base"]),
                                 (origin + "/odata", origin + "/rss"))
                self.assertRegex(api["consumer_key"], r"^[a-z0-9]{24}$")
                self.assertRegex(api["consumer_secret"], r"^[A-Za-z]{10}$")
                self.assertTrue(re.search(r"[a-z]", api["consumer_secret"]) and
                                re.search(r"[A-Z]", api["consumer_secret"]))
                for section in ini.sections():
                    for key, value in ini[section].items():
                        if value.startswith("http"):
                            self.assertTrue(value.startswith(origin), (key, value))
                with urllib.request.urlopen(ini["site"]["maker_home_url"], timeout=WAIT_S) as page:
                    self.assertEqual(page.status, 200)
                process.send_signal(signal.SIGTERM)
                self.assertEqual(process.wait(timeout=WAIT_S), 0)
            finally:
                process.kill()
                process.wait()
                process.stdout.close()
                process.stderr.close()

    def test_non_loopback_refused(self):
        for host in ("0.0.0.0", "192.168.1.5", "::"):
            with self.subTest(host=host):
                process = self.start("--host", host, "--port", "0")
                out, err = process.communicate(timeout=WAIT_S)
                self.assertNotEqual(process.returncode, 0)
                self.assertEqual(out, "")
                self.assertIn("refusing", err)
        self.assertRaises(ValueError, Server, StandIn(), 0, "0.0.0.0")


if __name__ == "__main__":
    unittest.main()
