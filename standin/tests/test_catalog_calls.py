"""The catalog title search, people, a title's expansions and the RSS feeds, over HTTP."""

import unittest
import xml.etree.ElementTree as ET

from standin import api, catalog, rss
from standin.tests.support import StandInTest, access, http, xml


class Catalog(StandInTest):
    def url(self, title):
        return api.title_url(self.s.standin, title)

    def test_search_in_both_versions(self):
        params = {"term": "Lantern", "max_results": "4", "expand": "@title,@box_art,@synopsis"}
        v2 = xml(self.s.signed("/api/catalog/titles", params=params))
        v1 = xml(self.s.signed("/api/catalog/titles",
                               params={**params, "v": "1.0", "expand": "title,box_art,synopsis"}))
        self.assertEqual(v2.find("number_of_results").text, v1.find("number_of_results").text)
        items = v2.findall("catalog_item")
        titles = v1.findall("catalog_title")
        self.assertEqual(len(items), 4)
        self.assertEqual([i.find("link").get("href") for i in items],
                         [t.find("id").text for t in titles])
        for item, title in zip(items, titles):
            self.assertIn("lantern", item.find("link").get("title").lower())
            self.assertIsNotNone(item.find("link/catalog_title/link/box_art"))
            self.assertIsNotNone(title.find("box_art").get("medium"))
            self.assertIsNotNone(title.find("link[@title='synopsis']/synopsis"))
            # Version 1 names its categories under the REST base only.
            self.assertTrue(all(c.get("scheme").startswith(self.s.origin + "/api/categories/")
                                for c in title.iter("category")))

    def test_search_by_format_and_signing(self):
        instant = self.s.origin + "/api/categories/title_formats/instant"
        root = xml(self.s.signed("/api/catalog/titles",
                                 params={"term": "a", "filters": instant, "max_results": "50"}))
        for item in root.findall("catalog_item"):
            tid = api.title_id(self.s.standin, item.find("link").get("href"))
            self.assertTrue(self.catalog.titles[tid].has_format("instant"))
        _, token = access(self.s, "riley")
        self.assertEqual(self.s.signed("/api/catalog/titles", token, params={"term": "a"})
                         .status, 200)
        self.assertEqual(http(self.s.url("/api/catalog/titles?term=a")).status, 401)
        self.assertEqual(self.s.signed("/api/catalog/titles").status, 400)

    def test_people_and_a_long_filmography(self):
        person = max(self.catalog.people.values(), key=lambda p: len(p.filmography))
        self.assertGreater(len(person.filmography), 25)
        first = person.name.split()[1]
        found = xml(self.s.signed("/api/catalog/people", params={"term": first, "v": "1.0"}))
        ids = [p.find("id").text for p in found.iter("person")]
        self.assertIn(api.person_url(self.s.standin, person.id), ids)
        film_link = next(p for p in found.iter("person") if p.find("name").text == person.name)
        address = film_link.find("link[@title='filmography']").get("href")
        root = xml(self.s.signed(address[len(self.s.origin):], params={"max_results": "500"}))
        self.assertEqual(root.find("number_of_results").text, str(len(person.filmography)))
        self.assertEqual([i.find("link").get("href") for i in root.iter("filmography_item")],
                         [self.url(self.catalog.titles[t]) for t in person.filmography])

    def test_awkward_terms_find_their_title_and_person(self):
        for path, term, name in (
                ("/api/catalog/titles", 'Brenna & Cato\'s "Última"', catalog.AWKWARD_TITLES[0]),
                ("/api/catalog/titles", "= 50%", catalog.AWKWARD_TITLES[1]),
                ("/api/catalog/people", 'Renée "Ren"', catalog.AWKWARD_PEOPLE[0]),
                ("/api/catalog/people", "50%=", catalog.AWKWARD_PEOPLE[2])):
            with self.subTest(term=term):
                root = xml(self.s.signed(path, params={"term": term, "v": "1.0"}))
                self.assertEqual(root.find("number_of_results").text, "1")
                names = [e.text for e in root.iter("name")] + [
                    e.get("regular") for e in root.iter("title") if e.get("regular")]
                self.assertIn(name, names)

    def test_title_and_its_expansions(self):
        series = next(t for t in self.catalog.top_level() if t.kind == "series" and
                      len(t.children) >= 2 and t.similars)
        path = self.url(series)[len(self.s.origin):]
        whole = xml(self.s.signed(path, params={"expand": "@cast,@similars,@seasons"}))
        self.assertEqual(whole.find("link").get("href"), self.url(series))
        inlined = whole.find("link/catalog_title")
        self.assertEqual(len(inlined.findall("link[@title='cast']/people/link")),
                         len(series.cast))
        similars = xml(self.s.signed(path + "/similars"))
        self.assertEqual([i.find("link").get("href") for i in similars.iter("similars_item")],
                         [self.url(self.catalog.titles[t]) for t in series.similars])
        seasons = xml(self.s.signed(path + "/seasons"))
        self.assertEqual([c.find("catalog_title/season_number").text
                          for c in seasons.findall("season")],
                         [str(n) for n in range(1, len(series.children) + 1)])
        season = self.catalog.titles[series.children[0]]
        discs = xml(self.s.signed(self.url(season)[len(self.s.origin):] + "/discs"))
        self.assertEqual(len(discs.findall("disc")), len(season.children))
        self.assertEqual(ET.fromstring(self.s.signed(path + "/synopsis").body).text,
                         series.synopsis)
        art = whole.find("link/catalog_title/link[@title='box art']")
        self.assertIsNone(art.find("box_art"))       # not asked for
        for bad in (path + "/awards", "/api/catalog/titles/movies/1"):
            with self.subTest(bad):
                self.assertEqual(self.s.signed(bad).status, 404)

    def test_feeds_resolve_through_predicted_ratings(self):
        user, token = access(self.s, "avery")
        genres = dict(rss.GENRE_FEEDS)
        self.assertEqual(len(genres), 19)
        feeds = [("/rss/Top100RSS", 100), ("/rss/NewReleasesRSS", rss.FEED_SIZE),
                 ("/web/NewWatchInstantlyRSS", rss.FEED_SIZE), ("/rss/Top25RSS", 25)]
        feeds += [(f"/rss/Top25RSS?gid={gid}", None) for gid in genres]
        for path, size in feeds:
            with self.subTest(path):
                channel = xml(http(self.s.url(path))).find("channel")
                links = [i.find("link").text for i in channel.findall("item")]
                if size is not None:
                    self.assertEqual(len(links), size)
                else:
                    self.assertTrue(0 < len(links) <= 25)
                page = links[:30]
                rated = xml(self.s.signed(f"/api/users/{user}/ratings/title/predicted", token,
                                          params={"title_refs": ",".join(page),
                                                  "max_results": str(len(page))}))
                self.assertEqual([i.find("link").get("href")
                                  for i in rated.findall("ratings_item")], page)
        musicals = xml(http(self.s.url("/rss/Top25RSS?gid=2310"))).find("channel")
        tid = api.title_id(self.s.standin, musicals.find("item/link").text)
        self.assertIn("Musicals", self.catalog.titles[tid].genres)
        self.assertEqual(http(self.s.url("/rss/Top25RSS?gid=1")).status, 404)


if __name__ == "__main__":
    unittest.main()
