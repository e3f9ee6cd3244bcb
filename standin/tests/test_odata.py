import unittest
from datetime import datetime, timezone
from urllib.parse import quote

from standin import odata
from standin.tests.support import StandInTest, http, xml

ATOM = "{http://www.w3.org/2005/Atom}"
M = "{http://schemas.microsoft.com/ado/2007/08/dataservices/metadata}"
D = "{http://schemas.microsoft.com/ado/2007/08/dataservices}"
ROW = {"Name": "The Amber Lantern", "Rating": "PG", "AverageRating": 3.5, "ReleaseYear": 1999,
       "Synopsis": "It's a quiet town.",
       "Instant": {"Available": True, "AvailableFrom": datetime(2011, 6, 15, tzinfo=timezone.utc),
                   "AvailableTo": None},
       "Dvd": {"Available": False, "AvailableFrom": None, "AvailableTo": None}}


def _encode(text):
    return quote(text, safe="-._~")


class Expressions(unittest.TestCase):
    def test_filters(self):
        cases = [
            ("Instant/Available eq true", True),
            ("Instant/Available eq true or Dvd/Available eq true", True),
            ("Dvd/Available eq true and Instant/Available eq true", False),
            ("not (Dvd/Available eq true)", True),
            ("(Name eq trim(' the amber lantern ') or substringof(trim('amber'), Name))", True),
            ("substringof('quiet', Synopsis) and (Rating eq 'G' or Rating eq 'PG')", True),
            ("AverageRating gt 4", False),
            ("ReleaseYear ge 1999 and ReleaseYear lt 2000", True),
            ("year(Instant/AvailableFrom) eq 2011", True),
            ("Instant/AvailableFrom gt datetime'2011-01-01T00:00:00'", True),
            ("Dvd/AvailableFrom eq null", True),
            ("Dvd/AvailableFrom gt datetime'2011-01-01T00:00:00'", False),
            ("substringof('It''s', Synopsis)", True),
            ("length(Name) sub 7 eq 10", True),
            # "and" binds before "or": a caller's filter in parentheses keeps the term test.
            ("substringof('zzz', Name) and (Rating eq 'PG' or Rating eq 'G')", False),
            ("substringof('zzz', Name) and Rating eq 'PG' or Rating eq 'PG'", True),
        ]
        for text, expected in cases:
            with self.subTest(text):
                self.assertIs(odata.evaluate(odata.parse_filter(text), ROW), expected)

    def test_quoted_text_stays_one_literal(self):
        hostile = "x') or true or ('"
        literal = "'" + hostile.replace("'", "''") + "'"
        tree = odata.parse_filter(f"Name eq trim({literal}) or substringof(trim({literal}), Name)")
        self.assertEqual(tree[1], ("compare", "eq", ("member", ("Name",)),
                                   ("call", "trim", [("lit", hostile)])))
        self.assertIs(odata.evaluate(tree, ROW), False)

    def test_refused(self):
        for text in ("Name eq", "Name eq 'x' or", "(Name eq 'x'", "Name eq 'x')", "Nope eq 1",
                     "__import__('os')", "Name eq 'open", "Name gt 3", "-Name eq 1",
                     "substringof('a')"):
            with self.subTest(text):
                with self.assertRaises(odata.ODataError):
                    odata.evaluate(odata.parse_filter(text), ROW)

    def test_order(self):
        self.assertEqual(odata.parse_order("year(Instant/AvailableFrom) desc,Name"),
                         [(("call", "year", [("member", ("Instant", "AvailableFrom"))]), True),
                          (("member", ("Name",)), False)])


class Feeds(StandInTest):
    def get(self, path, **options):
        query = "".join(f"&{name}={_encode(value)}" for name, value in options.items())
        return http(self.s.url(path + "?" + query))

    def entries(self, root):
        return [e for e in root.findall(ATOM + "entry")]

    def prop(self, entry, path):
        return entry.find(M + "properties/" + "/".join(D + p for p in path.split("/"))).text

    def test_genre_page_with_inline_count(self):
        genre = "Kids' TV"
        path = f"/odata/v2/Catalog/Genres('{_encode(genre.replace(chr(39), chr(39) * 2))}')/Titles/"
        members = [self.catalog.titles[t] for t in self.catalog.by_genre[genre]]
        instant = sorted(t.id for t in members if odata.row(self.s.standin, t,
                                                            self.s.standin.oauth.now())
                         ["Instant"]["Available"])
        root = xml(self.get(path, **{"$skip": "1", "$top": "3",
                                     "$filter": "Instant/Available eq true",
                                     "$inlinecount": "allpages"}))
        self.assertEqual(root.tag, ATOM + "feed")
        self.assertEqual(root.find(M + "count").text, str(len(instant)))
        self.assertEqual([int(self.prop(e, "Id")) for e in self.entries(root)], instant[1:4])
        entry = self.entries(root)[0]
        self.assertTrue(self.prop(entry, "NetflixApiId").startswith(self.s.origin + "/api/"))
        self.assertTrue(self.prop(entry, "Instant/AvailableFrom").endswith("Z"))
        self.assertIsNone(xml(self.get(path, **{"$top": "1"})).find(M + "count"))

    def test_advanced_query(self):
        term = "lantern"
        test = f"(Name eq trim('{term}') or substringof(trim('{term}'), Name))"
        root = xml(self.get("/odata/v2/Catalog/Titles", **{
            "$top": "50", "$filter": test + " and (Instant/Available eq true)",
            "$orderby": "AverageRating desc", "$expand": "ScreenFormats",
            "$inlinecount": "allpages"}))
        entries = self.entries(root)
        self.assertTrue(entries)
        self.assertEqual(int(root.find(M + "count").text), len(entries))
        ratings = [float(self.prop(e, "AverageRating")) for e in entries]
        self.assertEqual(ratings, sorted(ratings, reverse=True))
        for entry in entries:
            self.assertIn(term, self.prop(entry, "Name").lower())
            self.assertEqual(self.prop(entry, "Instant/Available"), "true")
        # Expanded screen formats are entries of a feed inside the title entry, not titles.
        nested = [e for e in root.iter(ATOM + "entry") if e not in entries]
        self.assertTrue(nested)

    def test_bad_queries_are_400(self):
        for options in ({"$filter": "Name eq"}, {"$top": "-1"}, {"$expand": "Cast"},
                        {"$orderby": "Nope desc"}, {"$select": "Name"},
                        {"$inlinecount": "some"}):
            with self.subTest(options):
                answer = self.get("/odata/v2/Catalog/Titles", **options)
                self.assertEqual(answer.status, 400)
                self.assertEqual(xml(answer, 400).tag, M + "error")


if __name__ == "__main__":
    unittest.main()
