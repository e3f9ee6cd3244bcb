import io
import unittest

from PIL import Image

from standin import catalog, genres

EPOCH = 1_300_000_000


def _tree_genres():
    names = set(genres.GROUPS)
    for entries in genres.GROUPS.values():
        names.update(entries)
    for entries in genres.SUBGROUPS.values():
        names.update(entries)
    return names


class DemoCatalog(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.c = catalog.Catalog(EPOCH)

    def test_deterministic(self):
        again = catalog.Catalog(EPOCH)
        self.assertEqual(again.titles, self.c.titles)
        self.assertEqual(again.people, self.c.people)
        self.assertEqual(again.accounts(), self.c.accounts())

    def test_size_and_structure(self):
        tops = self.c.top_level()
        self.assertGreaterEqual(len(tops), 1500)
        series = [t for t in tops if t.kind == "series"]
        self.assertTrue(series)
        for show in series:
            self.assertTrue(show.children, show.name)
            for number, season_id in enumerate(show.children, 1):
                season = self.c.titles[season_id]
                self.assertEqual((season.kind, season.parent, season.season_number),
                                 ("season", show.id, number))
                self.assertTrue(season.children)
                for disc_id in season.children:
                    self.assertEqual(self.c.titles[disc_id].parent, season_id)
        for title in tops:
            self.assertTrue(title.formats, title.name)
            self.assertTrue(set(title.similars) <= set(self.c.titles))
            self.assertNotIn(title.id, title.similars)

    def test_genres_come_from_the_browse_tree(self):
        tree = _tree_genres()
        used = set(self.c.by_genre)
        self.assertLessEqual(used, tree)
        self.assertLessEqual(set(genres.GROUPS), used)
        # Nearly every node finds titles, not just the groups.
        self.assertGreater(len(used), 0.95 * len(tree))

    def test_filmographies(self):
        sizes = [len(p.filmography) for p in self.c.people.values()]
        self.assertTrue(any(n > 25 for n in sizes))
        for person in self.c.people.values():
            for title_id in person.filmography:
                title = self.c.titles[title_id]
                self.assertIn(person.id, title.cast + title.directors)
            years = [self.c.titles[t].year for t in person.filmography]
            self.assertEqual(years, sorted(years, reverse=True))

    def test_accounts_cover_every_start_up_road(self):
        accounts = self.c.accounts()
        small = [a for a in accounts if a.max_discs > 0 and 20 <= len(a.disc_queue) <= 100]
        large = [a for a in accounts if a.max_discs > 0 and len(a.disc_queue) > 500]
        streaming = [a for a in accounts if a.max_discs == 0]
        self.assertTrue(small and large and streaming)
        self.assertEqual(streaming[0].disc_queue, [])
        self.assertTrue(streaming[0].instant_queue)
        self.assertEqual(len({a.login for a in accounts}), len(accounts))
        for account in accounts:
            self.assertNotIn("title", account.user_id.lower())
            queued = [e.title_id for e in account.disc_queue]
            self.assertEqual(len(queued), len(set(queued)))
            for entry in account.disc_queue:
                self.assertTrue(self.c.titles[entry.title_id].has_format(entry.format))
            for entry in account.instant_queue:
                self.assertTrue(self.c.titles[entry.title_id].has_format("instant"))

    def test_awkward_names_are_searchable_and_stay_out_of_the_accounts(self):
        titles = {t.name: t for t in self.c.top_level()}
        people = {p.name: p for p in self.c.people.values()}
        awkward = [titles[name] for name in catalog.AWKWARD_TITLES]
        cast = [people[name] for name in catalog.AWKWARD_PEOPLE]
        ids = {t.id for t in awkward}
        self.assertGreater(min(ids), max(t for t in self.c.titles if t not in ids))
        for person in cast:
            self.assertEqual(set(person.filmography), ids)
        for account in self.c.accounts():
            held = ({e.title_id for e in account.disc_queue + account.instant_queue}
                    | {e.title_id for e in account.at_home + account.rental_history}
                    | set(account.ratings) | set(account.recommendations))
            self.assertFalse(held & ids, account.login)

    def test_box_art_in_every_width(self):
        title = next(iter(self.c.titles.values()))
        for width in catalog.BOX_ART_WIDTHS:
            with self.subTest(width=width):
                png = catalog.box_art_png(title.id, width, title.name, title.year)
                self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
                picture = Image.open(io.BytesIO(png))
                picture.load()
                self.assertEqual(picture.size, (width, width * 10 // 7))
        self.assertRaises(ValueError, catalog.box_art_png, 1, 65)

    def test_box_art_carries_the_name_from_88_pixels_and_initials_below(self):
        def text_pixels(png):
            picture = Image.open(io.BytesIO(png)).convert("RGB")
            return sum(1 for pixel in picture.getdata() if min(pixel) > 240)

        for title_id, name in ((7, "Amber"), (8, "The Lanky Harbor of Glass")):
            for width in catalog.BOX_ART_WIDTHS:
                with self.subTest(name=name, width=width):
                    plain = catalog.box_art_png(title_id, width)
                    titled = catalog.box_art_png(title_id, width, name, 1987)
                    self.assertEqual(text_pixels(plain), 0)
                    # White strokes of a legible size: more of them the wider the picture.
                    self.assertGreater(text_pixels(titled), width // 2)
        # Two titles of one colour still differ once titled.
        self.assertNotEqual(catalog.box_art_png(9, 110, "Amber", 1987),
                            catalog.box_art_png(9, 110, "Brass", 1987))


if __name__ == "__main__":
    unittest.main()
