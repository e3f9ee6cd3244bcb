"""The demo catalog and the demo subscribers, generated from a fixed seed.

Everything is invented. Records hold ids and paths, never absolute addresses: the port is known
only when the server binds, so answers build their URLs from the configured bases.
"""

import io
import itertools
import random
import zlib
from dataclasses import dataclass, field, replace
from functools import lru_cache

from PIL import Image, ImageDraw, ImageFont

from . import genres

SEED = 5150
DAY = 86400
MOVIES = 1330
SERIES = 190
PEOPLE = 900
# 284 is the high-definition picture of the OData answers; the others are named by the REST answers.
BOX_ART_WIDTHS = (38, 64, 88, 110, 124, 150, 284)
MOVIE_RATINGS = ("G", "PG", "PG-13", "R", "NC-17", "NR", "UR")
TV_RATINGS = ("TV-Y", "TV-Y7", "TV-G", "TV-PG", "TV-14", "TV-MA")
MATURITY = {"G": 10, "TV-Y": 10, "TV-Y7": 20, "TV-G": 20, "PG": 40, "TV-PG": 40, "PG-13": 60,
            "TV-14": 60, "R": 80, "TV-MA": 80, "NC-17": 90, "NR": 100, "UR": 100}

# Names a query string would break unless encoded: "&" and "=" end a parameter, "%" starts an
# escape, quotes end a literal, and letters outside ASCII need their UTF-8 bytes.
AWKWARD_TITLES = (
    'Brenna & Cato\'s "Última" Café',
    "Kettle = 50% Tea",
    'Søren & Åsa: "Noon=Midnight" 100%',
)
AWKWARD_PEOPLE = (
    'Renée "Ren" D\'Arcy-Ølund',
    "Ilse & Ivo Strömberg",
    "Nib 50%=Fennwright",
)

_ADJECTIVES = (
    "Amber", "Brass", "Crooked", "Distant", "Drowsy", "Emerald", "Faded", "Fickle", "Gilded",
    "Glass", "Hollow", "Humming", "Idle", "Jagged", "Lanky", "Lucid", "Marbled", "Mellow",
    "Narrow", "Nimble", "Pale", "Quiet", "Rusty", "Scarlet", "Slanted", "Sleepless", "Tangled",
    "Tidal", "Umber", "Velvet", "Wandering", "Wistful", "Woolen", "Zigzag", "Paper", "Copper",
)
_NOUNS = (
    "Lantern", "Orchard", "Harbor", "Glacier", "Meridian", "Thimble", "Quarry", "Carousel",
    "Lighthouse", "Aviary", "Cartographer", "Tinsmith", "Ferryman", "Almanac", "Weathervane",
    "Bellfounder", "Parasol", "Greenhouse", "Switchback", "Foundry", "Kettle", "Junction",
    "Marionette", "Observatory", "Pendulum", "Riverboat", "Sandbar", "Telegraph", "Tollgate",
    "Windmill", "Apiary", "Clocktower", "Driftwood", "Signal", "Caravan", "Saltmarsh",
)
_PLACE_HEADS = ("Vel", "Quor", "Ash", "Brin", "Dun", "Esk", "Fal", "Gor", "Hab", "Ith", "Kel",
                "Lund", "Mar", "Nesk", "Oll", "Pell", "Rav", "Sund", "Tarn", "Ulv", "Wend", "Yst")
_PLACE_TAILS = ("moor", "wick", "haven", "mere", "holt", "stead", "ferry", "reach", "combe",
                "fell", "gate", "ridge", "vale", "ness")
_FIRST = (
    "Aldis", "Brenna", "Cato", "Delphine", "Emrys", "Fennick", "Gisla", "Hollis", "Ilse",
    "Jory", "Kestrel", "Linnea", "Marek", "Nerys", "Osric", "Pilar", "Quenby", "Rowan", "Sabine",
    "Tamsin", "Ulric", "Vesna", "Wynn", "Xanthe", "Yorick", "Zelda", "Anouk", "Bastian", "Calla",
    "Dorian", "Elowen", "Florin", "Greer", "Hesper", "Ivo", "Juno", "Kasimir", "Lark", "Mireille",
    "Nico", "Oriel", "Perrin", "Romilly", "Sorrel", "Teodor", "Uma", "Verity", "Wilder",
)
_SURNAME_HEADS = ("Quil", "Wex", "Zel", "Yar", "Ors", "Thev", "Brin", "Cal", "Dray", "Fenn",
                  "Grav", "Hask", "Jell", "Kerr", "Lom", "Morr", "Nib", "Pask", "Rudd", "Strom",
                  "Tull", "Ving", "Wobb", "Ebb")
_SURNAME_TAILS = ("feather", "holt", "ington", "combe", "wright", "sley", "more", "ridge",
                  "stone", "well", "bourne", "thwaite", "andis", "ovic", "erud", "ani")
_ROLES = ("a retired cartographer", "two estranged sisters", "a night-shift ferryman",
          "a small-town beekeeper", "an apprentice clockmaker", "a touring puppet troupe",
          "a stubborn lighthouse keeper", "three old friends", "a runaway choir singer",
          "a shy radio host", "a band of river smugglers", "an ambitious young chef")
_PLOTS = ("must find a missing map before the winter ferry stops",
          "discover that the town's clocks have started running backwards",
          "try to save a failing carnival from the bank",
          "uncover a secret buried under the old foundry",
          "race a rival crew across a frozen lake",
          "learn what their late uncle hid in the greenhouse",
          "stumble into a feud between two bakeries",
          "set out to map a coastline that keeps changing")
_TURNS = ("Nothing goes to plan.", "Old grudges surface along the way.",
          "A storm forces everyone to choose sides.", "The truth is stranger than the rumours.",
          "Help arrives from the least likely neighbour.")


@dataclass(frozen=True)
class Availability:
    format: str             # "DVD", "Blu-ray" or "instant"
    available_from: int     # seconds since 1970
    available_until: int | None = None


@dataclass(frozen=True)
class Title:
    id: int
    kind: str               # "movie", "series", "season" or "disc"
    name: str               # the full title
    short_name: str
    year: int
    runtime_s: int
    rating: str
    average_rating: float
    genres: tuple
    formats: tuple          # of Availability
    synopsis: str
    short_synopsis: str
    cast: tuple = ()        # person ids
    directors: tuple = ()
    parent: int | None = None     # the series of a season, the season of a disc
    children: tuple = ()          # the seasons of a series, the discs of a season
    season_number: int | None = None
    sequence: int | None = None
    similars: tuple = ()

    @property
    def maturity_level(self):
        return MATURITY[self.rating]

    def has_format(self, name):
        return any(a.format == name for a in self.formats)


@dataclass(frozen=True)
class Person:
    id: int
    name: str
    bio: str
    filmography: tuple      # title ids, newest first


@dataclass
class QueueEntry:
    title_id: int
    format: str
    updated: int


@dataclass
class RentalEntry:
    title_id: int
    shipped: int
    estimated_arrival: int
    returned: int | None = None
    watched: int | None = None
    viewed_time: str | None = None


@dataclass
class Account:
    """A demo subscriber and the mutable state behind the per-user resources."""
    user_id: str
    login: str
    password: str
    first_name: str
    last_name: str
    nickname: str
    max_discs: int          # 0: streaming only, no disc queue
    can_instant_watch: bool
    can_instant_watch_on_device: bool
    is_account_owner: bool
    preferred_formats: tuple
    languages: tuple
    maturity_level: int
    disc_queue: list = field(default_factory=list)
    instant_queue: list = field(default_factory=list)
    at_home: list = field(default_factory=list)
    rental_history: list = field(default_factory=list)
    ratings: dict = field(default_factory=dict)   # title id -> stars 1..5, -1 not interested
    recommendations: list = field(default_factory=list)     # title ids, best first
    queue_versions: dict = field(default_factory=lambda: {"disc": 0, "instant": 0})  # ETags


# login, password, first, last, nickname, discs, disc queue, instant queue, at home, history
_ACCOUNTS = (
    ("avery", "lantern-41", "Avery", "Quillfeather", "ave", 3, 36, 28, 3, 30),
    ("morgan", "harbor-527", "Morgan", "Wexholt", "mo", 8, 540, 120, 8, 90),
    ("riley", "meadow-0", "Riley", "Strombourne", "riles", 0, 0, 32, 0, 20),
)


def _genre_paths():
    """Every genre of the tree with the genres of the groups above it."""
    paths = []
    for top, entries in genres.GROUPS.items():
        for entry in entries:
            sub = genres.SUBGROUPS.get((top, entry))
            if sub is None:
                paths.append((entry, top))
            else:
                paths.append((entry, top))
                paths.extend((leaf, entry, top) for leaf in sub)
    return paths


class Catalog:
    """The immutable demo catalog. `epoch` anchors every date, so tests can fix it."""

    def __init__(self, epoch, seed=SEED):
        self.epoch = epoch - epoch % DAY
        self.seed = seed
        rng = random.Random(seed)
        self.titles = {}
        self.people = {}
        self._names = set()
        self._awkward_ids = set()
        self._next_id = 70011000
        self._people(rng)
        self._movies(rng)
        self._series(rng)
        self._similars(rng)
        self._awkward_names()
        self._filmographies()
        self.by_genre = {}
        for title in self.titles.values():
            if title.kind in ("movie", "series"):
                for name in title.genres:
                    self.by_genre.setdefault(name, []).append(title.id)

    def top_level(self):
        return [t for t in self.titles.values() if t.kind in ("movie", "series")]

    def accounts(self):
        """Fresh demo subscribers; every reset of the stand-in starts from these."""
        rng = random.Random(self.seed + 1)
        # The titles with awkward names stay out of the accounts, so those match every earlier seed.
        usual = [t for t in self.titles.values() if t.id not in self._awkward_ids]
        discs = [t.id for t in usual
                 if t.kind in ("movie", "disc") and (t.has_format("DVD") or t.has_format("Blu-ray"))]
        streams = [t.id for t in usual if t.kind in ("movie", "series") and t.has_format("instant")]
        rated = [t.id for t in usual if t.kind in ("movie", "series")]
        accounts = []
        for login, password, first, last, nick, max_discs, n_disc, n_instant, n_home, n_hist \
                in _ACCOUNTS:
            user_id = _user_id(rng)
            formats = ("DVD", "Blu-ray") if max_discs else ()
            account = Account(
                user_id=user_id, login=login, password=password, first_name=first,
                last_name=last, nickname=nick, max_discs=max_discs, can_instant_watch=True,
                can_instant_watch_on_device=True, is_account_owner=True,
                preferred_formats=formats, languages=("English", "Spanish"), maturity_level=100)
            picked = rng.sample(discs, n_disc + n_home + n_hist)
            for i, title_id in enumerate(picked[:n_disc]):
                title = self.titles[title_id]
                fmt = "Blu-ray" if title.has_format("Blu-ray") and rng.random() < 0.3 else "DVD"
                account.disc_queue.append(QueueEntry(title_id, fmt, self.epoch - i * 3 * 3600))
            for i, title_id in enumerate(rng.sample(streams, n_instant)):
                account.instant_queue.append(QueueEntry(title_id, "instant",
                                                        self.epoch - i * 5 * 3600))
            for i, title_id in enumerate(picked[n_disc:n_disc + n_home]):
                shipped = self.epoch - (i + 1) * 2 * DAY
                account.at_home.append(RentalEntry(title_id, shipped, shipped + DAY))
            for i, title_id in enumerate(picked[n_disc + n_home:]):
                shipped = self.epoch - (i + 3) * 4 * DAY
                entry = RentalEntry(title_id, shipped, shipped + DAY, returned=shipped + 3 * DAY)
                if i % 3 != 2:
                    entry.watched = shipped + 2 * DAY
                    entry.viewed_time = f"{rng.randint(20, 140)} minutes"
                account.rental_history.append(entry)
            for title_id in rng.sample(rated, 40):
                account.ratings[title_id] = rng.choice((1, 2, 3, 4, 4, 5, 5, -1))
            account.recommendations = self._recommend(account)
            accounts.append(account)
        return accounts

    def _recommend(self, account, size=120):
        """Titles like the ones rated 4 or 5, then the best rated, leaving out the rated ones."""
        liked = sorted(t for t, stars in account.ratings.items() if stars >= 4)
        picks = dict.fromkeys(s for t in liked for s in self.titles[t].similars)
        best = sorted((t for t in self.top_level() if t.id not in self._awkward_ids),
                      key=lambda t: (-t.average_rating, t.id))
        picks.update(dict.fromkeys(t.id for t in best))
        return [t for t in picks if t not in account.ratings][:size]

    def predicted_rating(self, user_id, title_id):
        """A stable guess near the average rating, different per subscriber."""
        title = self.titles[title_id]
        nudge = (zlib.crc32(f"{user_id}/{title_id}".encode()) % 21 - 10) / 10
        return round(min(5.0, max(1.0, title.average_rating + nudge)), 1)

    # -- generation -------------------------------------------------------------------------

    def _id(self, rng):
        self._next_id += rng.randint(1, 37)
        return self._next_id

    def _unique(self, rng, make):
        while True:
            name = make(rng)
            if name not in self._names:
                self._names.add(name)
                return name

    def _people(self, rng):
        names = set()
        while len(names) < PEOPLE:
            names.add(f"{rng.choice(_FIRST)} {rng.choice(_SURNAME_HEADS)}"
                      f"{rng.choice(_SURNAME_TAILS)}")
        for name in sorted(names):
            pid = self._id(rng)
            bio = (f"{name.split()[0]} grew up in {_place(rng)} and began in "
                   f"{rng.choice(('regional theatre', 'radio plays', 'student films', 'dance'))} "
                   f"before moving to the screen.")
            self.people[pid] = Person(pid, name, bio, ())
        # Skewed odds of being cast, so that a few filmographies span several pages.
        self._ranked = list(self.people)
        rng.shuffle(self._ranked)
        self._cum_weights = list(itertools.accumulate(
            1.0 / (rank + 1) ** 0.6 for rank in range(len(self._ranked))))

    def _crew(self, rng, n):
        chosen = []
        while len(chosen) < n:
            pid = rng.choices(self._ranked, cum_weights=self._cum_weights)[0]
            if pid not in chosen:
                chosen.append(pid)
        return tuple(chosen)

    def _story(self, rng):
        first = f"In {_place(rng)}, {rng.choice(_ROLES)} {rng.choice(_PLOTS)}."
        return f"{first} {rng.choice(_TURNS)}", first

    def _formats(self, rng, disc=True):
        start = self.epoch - rng.randint(30, 3000) * DAY
        if rng.random() < 0.04:                      # announced, not out yet: a saved title
            start = self.epoch + rng.randint(20, 200) * DAY
        formats = []
        if disc:
            formats.append(Availability("DVD", start))
            if rng.random() < 0.45:
                formats.append(Availability("Blu-ray", start))
        if rng.random() < 0.55 or not disc:
            until = self.epoch + rng.randint(60, 900) * DAY if rng.random() < 0.3 else None
            formats.append(Availability("instant", start, until))
        return tuple(formats)

    def _movies(self, rng):
        paths = [p for p in _genre_paths() if p[-1] != "TV Shows"]
        for i in range(MOVIES):
            name = self._unique(rng, _movie_name)
            path = paths[i % len(paths)]
            extra = rng.choice(paths) if rng.random() < 0.3 else ()
            synopsis, short = self._story(rng)
            tid = self._id(rng)
            self.titles[tid] = Title(
                id=tid, kind="movie", name=name, short_name=name, year=rng.randint(1931, 2011),
                runtime_s=rng.randint(78, 165) * 60, rating=rng.choice(MOVIE_RATINGS),
                average_rating=round(rng.uniform(1.6, 4.9), 1),
                genres=tuple(dict.fromkeys(path + tuple(extra))),
                formats=self._formats(rng), synopsis=synopsis, short_synopsis=short,
                cast=self._crew(rng, rng.randint(3, 8)), directors=self._crew(rng, 1))

    def _series(self, rng):
        paths = [p for p in _genre_paths() if p[-1] == "TV Shows"] + [("Anime Series", "Anime")]
        for i in range(SERIES):
            name = self._unique(rng, _series_name)
            synopsis, short = self._story(rng)
            cast = self._crew(rng, rng.randint(4, 9))
            directors = self._crew(rng, rng.randint(1, 2))
            rating = rng.choice(TV_RATINGS)
            year = rng.randint(1962, 2010)
            series_id = self._id(rng)
            seasons = []
            for number in range(1, rng.randint(1, 6) + 1):
                season_id = self._id(rng)
                disc_ids = []
                for sequence in range(1, rng.randint(2, 4) + 1):
                    disc_id = self._id(rng)
                    disc_name = f"{name}: Season {number}: Disc {sequence}"
                    self.titles[disc_id] = Title(
                        id=disc_id, kind="disc", name=disc_name, short_name=f"Disc {sequence}",
                        year=year + number - 1, runtime_s=rng.randint(3, 5) * 44 * 60,
                        rating=rating, average_rating=round(rng.uniform(2.5, 4.9), 1),
                        genres=paths[i % len(paths)], formats=self._formats(rng),
                        synopsis=synopsis, short_synopsis=short, cast=cast,
                        directors=directors, parent=season_id, sequence=sequence)
                    disc_ids.append(disc_id)
                self.titles[season_id] = Title(
                    id=season_id, kind="season", name=f"{name}: Season {number}",
                    short_name=f"Season {number}", year=year + number - 1,
                    runtime_s=len(disc_ids) * 4 * 44 * 60, rating=rating,
                    average_rating=round(rng.uniform(2.5, 4.9), 1), genres=paths[i % len(paths)],
                    formats=self._formats(rng), synopsis=synopsis, short_synopsis=short,
                    cast=cast, directors=directors, parent=series_id,
                    children=tuple(disc_ids), season_number=number, sequence=number)
                seasons.append(season_id)
            self.titles[series_id] = Title(
                id=series_id, kind="series", name=name, short_name=name, year=year,
                runtime_s=44 * 60, rating=rating, average_rating=round(rng.uniform(2.5, 4.9), 1),
                genres=paths[i % len(paths)], formats=self._formats(rng, disc=rng.random() < 0.7),
                synopsis=synopsis, short_synopsis=short, cast=cast, directors=directors,
                children=tuple(seasons))

    def _similars(self, rng):
        by_top = {}
        tops = self.top_level()
        for title in tops:
            by_top.setdefault(title.genres[-1], []).append(title.id)
        for title in tops:
            pool = [t for t in by_top[title.genres[-1]] if t != title.id]
            picked = tuple(rng.sample(pool, min(len(pool), rng.randint(4, 12))))
            self.titles[title.id] = replace(title, similars=picked)

    def _awkward_names(self):
        """A few titles and people whose names hold characters that must survive a query string.

        Made last, from a generator of their own, so every other title and person keeps its id
        and its place; an old release date and the lowest average rating keep them out of the
        feeds and the recommendations."""
        rng = random.Random(self.seed + 2)
        people = []
        for name in AWKWARD_PEOPLE:
            pid = self._id(rng)
            self.people[pid] = Person(pid, name, f"{name} is known for unusual billing.", ())
            people.append(pid)
        path = next(p for p in _genre_paths() if p[-1] != "TV Shows")
        pool = [t.id for t in self.top_level() if t.genres[-1] == path[-1]]
        start = self.epoch - 2950 * DAY
        for i, name in enumerate(AWKWARD_TITLES):
            synopsis, short = self._story(rng)
            tid = self._id(rng)
            self._names.add(name)
            self._awkward_ids.add(tid)
            self.titles[tid] = Title(
                id=tid, kind="movie", name=name, short_name=name, year=1930, runtime_s=(90 + i) * 60,
                rating="PG", average_rating=1.5, genres=path,
                formats=(Availability("DVD", start), Availability("instant", start)),
                synopsis=synopsis, short_synopsis=short, cast=tuple(people), directors=(people[i],),
                similars=tuple(rng.sample(pool, 4)))

    def _filmographies(self):
        credits = {pid: [] for pid in self.people}
        for title in self.top_level():
            for pid in dict.fromkeys(title.cast + title.directors):
                credits[pid].append(title)
        for pid, titles in credits.items():
            titles.sort(key=lambda t: (-t.year, t.id))
            self.people[pid] = replace(self.people[pid], filmography=tuple(t.id for t in titles))


def _place(rng):
    return rng.choice(_PLACE_HEADS) + rng.choice(_PLACE_TAILS)


def _movie_name(rng):
    pattern = rng.randrange(8)
    adj, noun, place = rng.choice(_ADJECTIVES), rng.choice(_NOUNS), _place(rng)
    return (f"The {adj} {noun}", f"{noun} of {place}", f"{place} {noun}",
            f"{rng.choice(_FIRST)}'s {noun}", f"The {noun} at {place}",
            f"{adj} {_plural(noun)} in {place}", f"{rng.choice(_FIRST)} & {rng.choice(_FIRST)}",
            f"Café {place}")[pattern]


def _series_name(rng):
    noun, place = rng.choice(_NOUNS), _place(rng)
    return rng.choice((f"{place} {_plural(noun)}", f"The {noun} Files of {place}",
                       f"{place} After Dark", f"Tales from the {noun}", f"{noun} Street"))


def _plural(noun):
    if noun.endswith("man"):
        return noun[:-3] + "men"
    if noun.endswith("y") and noun[-2] not in "aeiou":
        return noun[:-1] + "ies"
    if noun.endswith(("s", "sh", "ch", "x")):
        return noun + "es"
    return noun + "s"


def _user_id(rng):
    alphabet = "ABCDEFGHJKMNPQRSUVWXYZabcdefghjkmnopqrsuvwxyz23456789"   # no "t", so never "title"
    return "U" + "".join(rng.choice(alphabet) for _ in range(23))


# From this width a picture carries the title's name and year; narrower ones its initials.
TITLED_BOX_ART_WIDTH = 88
_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def _font(size):
    return ImageFont.truetype(_FONT, size)


def _wrapped(text, font, room, cut=False):
    """The words of text in lines no wider than room; a word alone wider gives None, or with cut
    is shortened to fit."""
    lines = []
    for word in text.split():
        if font.getlength(word) > room:
            if not cut:
                return None
            while len(word) > 1 and font.getlength(word + ".") > room:
                word = word[:-1]
            word += "."
        if lines and font.getlength(lines[-1] + " " + word) <= room:
            lines[-1] += " " + word
        else:
            lines.append(word)
    return lines


def _draw_centred(draw, lines, font, top, width):
    stroke = max(1, font.size // 9)
    step = font.size + font.size // 5
    for number, line in enumerate(lines):
        left = (width - font.getlength(line)) / 2
        draw.text((left, top + number * step), line, font=font, fill=(255, 255, 255),
                  stroke_width=stroke, stroke_fill=(20, 20, 20))
    return top + len(lines) * step


def _draw_title(draw, width, height, top, name, year):
    """The name, wrapped and as large as fits below top, then the year."""
    margin = max(3, width // 16)
    room = width - 2 * margin
    bottom = height - margin
    for size in range(max(10, width // 7), 8, -1):
        font = _font(size)
        lines = _wrapped(name, font, room)
        if lines is not None and len(lines) * (size + size // 5) + size <= bottom - top:
            break
    else:
        font = _font(9)
        lines = _wrapped(name, font, room, cut=True)
    below = _draw_centred(draw, lines, font, top, width)
    if year:
        _draw_centred(draw, [str(year)], _font(max(9, font.size * 4 // 5)), below, width)


@lru_cache(maxsize=2048)
def box_art_png(title_id, width, name="", year=None):
    """A poster-shaped PNG for the title: a colour of its own, a light band and stripes, with the
    name and year from TITLED_BOX_ART_WIDTH pixels wide, the initials below that."""
    if width not in BOX_ART_WIDTHS:
        raise ValueError(width)
    height = width * 10 // 7
    rng = random.Random(title_id)
    base = tuple(rng.randint(40, 200) for _ in range(3))
    light = tuple(min(255, c + 70) for c in base)
    stripe = tuple(max(0, c - 35) for c in base)
    band_top, band_bottom = height // 8, height // 8 + max(2, height // 6)
    period = max(3, width // rng.randint(4, 9))
    image = Image.new("RGB", (width, height), base)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, band_top, width - 1, band_bottom - 1], fill=light)
    for y in range(height * 2 // 3 + 1, height):
        for x in range(-(y % period), width, period):
            if period // 3 and x + period // 3 - 1 >= 0:
                draw.line([(max(x, 0), y), (min(x + period // 3 - 1, width - 1), y)], fill=stripe)

    if name and width >= TITLED_BOX_ART_WIDTH:
        _draw_title(draw, width, height, band_bottom + max(2, height // 30), name, year)
    elif name:
        initials = "".join(word[0] for word in name.split()[:2]).upper()
        font = _font(max(9, width // 3))
        _draw_centred(draw, [initials], font, (height - font.size) // 2, width)

    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()
