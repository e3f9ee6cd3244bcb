import unittest

from standin.tests.support import SubscriberTest, access, xml


class Queues(SubscriberTest):
    def setUp(self):
        super().setUp()
        self.queue = f"/api/users/{self.user}/queues/disc"

    def account(self):
        return self.s.standin.account_by_id(self.user)

    def listing(self, path=None, **params):
        return xml(self.s.signed(path or self.queue + "/available", self.token, params=params))

    def post(self, title_url, etag, **params):
        return self.s.signed(self.queue, self.token, "POST",
                             {"title_ref": title_url, "etag": etag, **params})

    def available_titles(self):
        return [i.find("link").get("href") for i in self.listing(max_results="500")
                .findall("queue_item")]

    def test_listing_pages_with_etag_and_entry_addresses(self):
        root = self.listing(start_index="2", max_results="5", expand="@title,@box_art")
        self.assertEqual([root.find(n).text for n in
                          ("start_index", "results_per_page")], ["2", "5"])
        items = root.findall("queue_item")
        self.assertEqual([i.find("position").text for i in items], ["3", "4", "5", "6", "7"])
        self.assertTrue(root.find("etag").text)
        for item in items:
            entry_id, title_link = item.find("id").text, item.find("link")
            self.assertNotIn("?", entry_id)
            self.assertTrue(entry_id.startswith(self.s.origin + self.queue + "/available/"))
            self.assertEqual(title_link.get("rel"), self.s.origin + "/schema/catalog/title")
            self.assertIsNotNone(title_link.find("catalog_title/link/box_art"))

    def test_up_to_500_entries_per_request(self):
        user, token = access(self.s, "morgan")
        path = f"/api/users/{user}/queues/disc"
        root = xml(self.s.signed(path, token, params={"max_results": "1000"}))
        self.assertEqual(root.find("number_of_results").text, "540")
        self.assertEqual(root.find("results_per_page").text, "500")
        self.assertEqual(len(root.findall("queue_item")), 500)
        rest = xml(self.s.signed(path, token, params={"start_index": "500", "max_results": "500"}))
        self.assertEqual(len(rest.findall("queue_item")), 40)

    def test_available_and_saved_share_the_queue(self):
        whole = self.listing(self.queue)
        available = self.listing()
        saved = self.listing(self.queue + "/saved")
        self.assertEqual(int(whole.find("number_of_results").text),
                         int(available.find("number_of_results").text) +
                         int(saved.find("number_of_results").text))
        self.assertEqual(available.find("etag").text, saved.find("etag").text)
        for item in saved.findall("queue_item"):
            self.assertIn("/saved/", item.find("id").text)

    def test_add_move_and_remove_change_the_queue(self):
        etag = self.listing().find("etag").text
        queued = {e.title_id for e in self.account().disc_queue}
        new = next(t.id for t in self.s.standin.catalog.titles.values()
                   if t.kind == "movie" and t.has_format("DVD") and t.id not in queued and
                   t.formats[0].available_from < self.s.standin.oauth.now())

        answer = self.post(self.url(new), etag, position="2")
        root = xml(answer, 201)
        item = root.find("resources_created/queue_item")
        self.assertEqual(item.find("position").text, "2")
        self.assertEqual(self.available_titles()[1], self.url(new))

        moved = self.available_titles()[5]
        root = xml(self.post(moved, root.find("etag").text, position="1"))
        self.assertEqual(root.find("resources_created/queue_item/position").text, "1")
        self.assertEqual(self.available_titles()[0], moved)

        entry_id = root.find("resources_created/queue_item/id").text
        answer = self.s.signed(entry_id[len(self.s.origin):], self.token,
                               params={"method": "delete", "queueId": entry_id})
        xml(answer)
        self.assertNotIn(moved, self.available_titles())
        # The remove keeps the ETag, so the client's next add still goes through.
        self.assertEqual(self.listing().find("etag").text, root.find("etag").text)

    def test_stale_etag_is_412(self):
        etag = self.listing().find("etag").text
        title = self.url(self.account().disc_queue[4].title_id)
        self.assertEqual(self.post(title, etag, position="1").status, 200)
        answer = self.post(title, etag, position="2")
        self.assertEqual(answer.status, 412)
        self.assertEqual(self.s.log()[-1]["status"], 412)

    def test_season_goes_into_the_disc_queue_as_its_discs(self):
        catalog = self.s.standin.catalog
        season = next(t for t in catalog.titles.values() if t.kind == "season" and
                      len(t.children) >= 2 and all(catalog.titles[d].formats[0].available_from <
                                                   self.s.standin.oauth.now()
                                                   for d in t.children))
        etag = self.listing().find("etag").text
        root = xml(self.post(self.url(season.id), etag, position="1"), 201)
        positions = [i.find("position").text for i in root.iter("queue_item")]
        self.assertEqual(positions, [str(n) for n in range(1, len(season.children) + 1)])
        again = xml(self.post(self.url(season.id), root.find("etag").text, position="1"))
        self.assertEqual(again.find("message").text, "Move successful")

    def test_refusals(self):
        etag = self.listing().find("etag").text
        riley, riley_token = access(self.s, "riley")
        cases = [
            ("unknown title", self.post(self.s.origin + "/api/catalog/titles/movies/1", etag),
             404),
            ("other user's queue", self.s.signed(f"/api/users/{riley}/queues/disc", self.token),
             403),
            ("no disc plan", self.s.signed(f"/api/users/{riley}/queues/disc", riley_token, "POST",
                                           {"title_ref": self.url(self.account().disc_queue[0]
                                                                  .title_id), "etag": "x"}), 400),
            ("bad sort", self.s.signed(self.queue, self.token, params={"sort": "random"}), 400),
            ("not in the queue", self.s.signed(self.queue + "/available/1", self.token,
                                               params={"method": "delete"}), 404),
        ]
        for name, answer, status in cases:
            with self.subTest(name):
                self.assertEqual(answer.status, status, answer.text)


if __name__ == "__main__":
    unittest.main()
