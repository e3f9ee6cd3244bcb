import unittest
import urllib.parse

from standin import appconfig, imdb, reviews
from standin.tests.support import StandInTest, http


class ReviewSite(StandInTest):
    def get(self, path, **params):
        query = urllib.parse.urlencode({"apikey": appconfig.REVIEWS_API_KEY, **params},
                                       quote_via=urllib.parse.quote)
        return http(f"{self.s.standin.base('reviews')}{path}?{query}")

    def test_base_is_written_with_the_api_path(self):
        self.assertEqual(self.s.standin.base("reviews"), self.s.origin + "/reviews/api/public/v1.0")

    def test_a_wrong_or_missing_key_gets_the_error_form(self):
        for key in ("wrong", ""):
            with self.subTest(key=key):
                answer = http(f"{self.s.standin.base('reviews')}/movies.json?apikey={key}&q=a")
                self.assertEqual(answer.status, 200)
                self.assertTrue(answer.json()["error"])

    def test_search_lists_a_namesake_of_another_year_first(self):
        title = reviews.rated(self.s.standin.catalog)[0]
        answer = self.get("/movies.json", q=title.name, page_limit=30, page=1).json()
        self.assertEqual(answer["link_template"], self.s.standin.base("reviews") + reviews.SEARCH_TEMPLATE)
        found = [(m["title"], m["year"]) for m in answer["movies"]]
        self.assertEqual(found[:2], [(title.name, title.year - 7), (title.name, title.year)])
        self.assertEqual(answer["total"], len(found))

    def test_unknown_titles_are_not_found(self):
        unrated = [t for t in self.s.standin.catalog.top_level() if t.kind == "movie"
                   and t not in reviews.rated(self.s.standin.catalog)]
        answer = self.get("/movies.json", q=unrated[0].name).json()
        self.assertNotIn(unrated[0].name, [m["title"] for m in answer["movies"]])

    def test_reviews_page_and_filter(self):
        title = reviews.rated(self.s.standin.catalog)[0]
        everything = self.get(f"/movies/{title.id}/reviews.json", review_type="all", page_limit=50).json()
        top = self.get(f"/movies/{title.id}/reviews.json", review_type="top_critic", page_limit=50).json()
        self.assertLess(top["total"], everything["total"])
        second = self.get(f"/movies/{title.id}/reviews.json", review_type="all", page_limit=5, page=2).json()
        self.assertEqual(second["reviews"], everything["reviews"][5:10])

    def test_bodies_that_are_no_json(self):
        self.assertNotIn("Unrecognized domain", self.get("/movies/notjson.json").text)
        self.assertIn("Unrecognized domain", self.get("/movies/unrecognized.json").text)

    def test_key_never_in_the_request_log(self):
        self.get("/movies.json", q="a")
        self.assertNotIn(appconfig.REVIEWS_API_KEY, self.s.control("log").text)


class FilmDatabase(StandInTest):
    def test_cast_and_pictures_of_a_movie_the_review_site_names(self):
        title = next(t for t in reviews.rated(self.s.standin.catalog) if reviews.imdb_id(t))
        number = reviews.imdb_id(title).zfill(7)
        cast = http(f"{self.s.standin.base('imdb')}/title/json/tt{number}/fullcredits/cast").json()
        self.assertEqual(len(cast["list"]), len(title.cast))
        page = http(f"{self.s.standin.base('imdb')}/title/tt{number}/mediaindex").text
        self.assertLess(page.index("</header>"), page.index("<footer>"))
        self.assertIn("&amp;", page)
        # Every gallery picture is on the page; the poster's address is relative to the page's.
        shown = imdb.pictures(self.s.standin, title)
        for address, _, _ in shown[:-1]:
            self.assertIn(f'src="{address.replace("&", "&amp;")}"', page)
        poster = urllib.parse.urlsplit(shown[-1][0])
        self.assertIn(f'src="{poster.path}?{poster.query.replace("&", "&amp;")}"', page)

    def test_titles_it_does_not_know(self):
        self.assertEqual(http(f"{self.s.standin.base('imdb')}/title/tt0000001/mediaindex").status, 404)


if __name__ == "__main__":
    unittest.main()
