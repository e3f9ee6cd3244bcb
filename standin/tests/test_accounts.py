"""The subscriber record, ratings, title states and the rental and recommendation lists."""

import unittest

from standin.tests.support import SubscriberTest, xml


class PerUser(SubscriberTest):
    def setUp(self):
        super().setUp()
        self.base = f"/api/users/{self.user}"
        self.account = self.s.standin.account_by_id(self.user)

    def get(self, path, **params):
        return self.s.signed(self.base + path, self.token, params=params)

    def test_user_record(self):
        root = xml(self.get(""))
        self.assertEqual(root.find("user_id").text, self.user)
        self.assertEqual(root.find("account_max_number_of_discs").text, "3")
        links = {link.get("rel"): link.get("href") for link in root.iter("link")}
        for name in ("queues", "rental_history", "recommendations", "title_states", "ratings",
                     "at_home", "feeds"):
            self.assertEqual(links[f"{self.s.origin}/schema/{name}"],
                             f"{self.s.origin}{self.base}/{name}")
        formats = [c.get("label") for c in root.iter("category")
                   if c.get("scheme") == f"{self.s.origin}/api/categories/title_formats"]
        self.assertEqual(formats, ["DVD", "Blu-ray"])
        schemes = {c.get("scheme") for c in root.iter("category")}
        self.assertIn(f"{self.s.origin}/nccp/categories/title_formats", schemes)

    def test_ratings_follow_the_order_of_the_request(self):
        rated = sorted(self.account.ratings)[:2]
        unrated = [t.id for t in self.catalog.top_level() if t.id not in self.account.ratings][:2]
        wanted = [unrated[0], rated[0], unrated[1], rated[1]]
        refs = ",".join([self.url(t) for t in wanted] + ["http://elsewhere.invalid/x"])
        cases = [("/ratings/title", True, True), ("/ratings/title/predicted", False, True),
                 ("/ratings/title/actual", True, False)]
        for path, own, predicted in cases:
            with self.subTest(path):
                root = xml(self.get(path, title_refs=refs, max_results=str(len(wanted))))
                items = root.findall("ratings_item")
                self.assertEqual([i.find("link").get("href") for i in items],
                                 [self.url(t) for t in wanted])
                self.assertEqual([i.find("user_rating") is not None for i in items],
                                 [False, own, False, own])
                self.assertEqual(all(i.find("predicted_rating") is not None for i in items),
                                 predicted)
        self.assertEqual(len(xml(self.get("/ratings/title", title_refs=refs, max_results="3"))
                             .findall("ratings_item")), 3)
        self.assertEqual(xml(self.get("/ratings/title")).findall("ratings_item"), [])

    def test_rating_is_created_by_post_and_changed_by_put_at_its_id(self):
        title = next(t.id for t in self.catalog.top_level() if t.id not in self.account.ratings)
        post = {"title_ref": self.url(title), "rating": "4"}
        root = xml(self.s.signed(self.base + "/ratings/title/actual", self.token, "POST", post),
                   201)
        rating_id = root.find(".//ratings_item/id").text
        self.assertEqual(self.account.ratings[title], 4)
        self.assertEqual(self.s.signed(self.base + "/ratings/title/actual", self.token, "POST",
                                       post).status, 422)
        # The client's change address: the first "title" of the id becomes "title/actual".
        put = rating_id.replace("title", "title/actual", 1)[len(self.s.origin):]
        xml(self.s.signed(put, self.token, params={"method": "PUT", "rating": "not_interested"}))
        self.assertEqual(self.account.ratings[title], -1)
        root = xml(self.get("/ratings/title/actual", title_refs=self.url(title)))
        self.assertEqual(root.find(".//user_rating").get("value"), "not_interested")
        xml(self.s.signed(put, self.token, params={"method": "PUT", "rating": "no_opinion"}))
        self.assertNotIn(title, self.account.ratings)
        self.assertEqual(self.s.signed(put, self.token,
                                       params={"method": "PUT", "rating": "3"}).status, 404)
        self.assertEqual(self.s.signed(put, self.token,
                                       params={"method": "PUT", "rating": "6"}).status, 400)

    def test_title_states_name_their_titles(self):
        queued = self.account.disc_queue[0].title_id
        streaming = self.account.instant_queue[0].title_id
        refs = ",".join([self.url(streaming), self.url(queued)])
        root = xml(self.get("/title_states", title_refs=refs))
        states = root.findall("title_state")
        self.assertEqual([s.find("link").get("href") for s in states],
                         [self.url(streaming), self.url(queued)])
        disc_entry = next(i for i in states[1].findall("title_state_item")
                          if "item" in i.find("link").get("rel"))
        self.assertEqual(disc_entry.find("link").get("href"),
                         f"{self.s.origin}{self.base}/queues/disc/available/{queued}")
        terms = {c.get("term") for c in disc_entry.iter("category")}
        self.assertLessEqual({"DVD", "In Queue"}, terms)
        instant_terms = {c.get("term") for i in states[0].findall("title_state_item")
                         for c in i.iter("category")}
        self.assertLessEqual({"Instant", "In Queue"}, instant_terms)

    def test_lists_page_and_carry_their_dates(self):
        cases = [("/at_home", "at_home_item", 3, {"shipped_date", "estimated_arrival_date"}),
                 ("/rental_history/shipped", "rental_history_item", 33, {"shipped_date"}),
                 ("/rental_history/returned", "rental_history_item", 30, {"returned_date"}),
                 ("/rental_history/watched", "rental_history_item", 20,
                  {"watched_date", "viewed_time"}),
                 ("/recommendations", "recommendation", 120, set())]
        for path, tag, total, dates in cases:
            with self.subTest(path):
                first = xml(self.get(path, max_results="10"))
                self.assertEqual(first.find("number_of_results").text, str(total))
                second = xml(self.get(path, start_index="10", max_results="10"))
                ids = [i.find("id").text for page in (first, second) for i in page.iter(tag)]
                self.assertEqual(len(ids), min(total, 20))
                self.assertEqual(len(set(ids)), len(ids))
                for item in first.iter(tag):
                    self.assertLessEqual(dates, {child.tag for child in item})
        shipped = xml(self.get("/rental_history/shipped", max_results="3"))
        for item in shipped.iter("rental_history_item"):
            self.assertIsNone(item.find("returned_date"))   # at home: no date, not an empty one


if __name__ == "__main__":
    unittest.main()
