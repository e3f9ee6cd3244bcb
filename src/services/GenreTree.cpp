/*
 * Turns the text table into a tree of CategoryVO nodes, which the caller gets whole from build().
 * The table is read from top to bottom while the latest first-level group is remembered, so the
 * lines below a group can hang their lists on its entries; the order of the lines therefore
 * matters. Each line is cut into a heading and its entries, nameAndGenre() reads a heading or an
 * entry, and listOf() makes the nodes of one list. Under the root the tree is at most three levels
 * deep: groups, their entries, and the lists of those entries. No nodes are kept between calls.
 */
#include "services/GenreTree.h"

#include "services/BrowseCategoryService.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// One list a line. "* Term=Genre: ..." is a first-level group (its genre is its term unless
// given); "- Term: ..." is the list of that entry under the first-level group above it. Entries are
// separated by " | "; "Name=Genre" gives an entry a genre other than its own name. The names are
// the catalog's genre names: every letter, space and sign counts.
const char16_t Table[] = uR"(
* Action & Adventure: All | Top Rated | Action Comedies | Action Thrillers | Adventures | Comic Book and Superhero Movies | Crime Action & Adventure | Deadly Disasters | Foreign Action & Adventure | Martial Arts Movies | Military Action & Adventure | Westerns
* Anime & Animation=Anime: All | Top Rated | Anime Action Movies | Anime Comedies | Anime Dramas | Anime Fantasies | Anime Feature Movies | Anime Horror Movies | Anime Sci-Fi Movies | Anime Series
* Children & Family=Children & Family Movies: All | Top Rated | Movies for ages 0 to 2 | Movies for ages 2 to 4 | Movies for ages 5 to 7 | Movies for ages 8 to 10 | Movies for ages 11 to 12 | Animal Tales | Movies based on children's books | Kids Disney for Kids | Education & Guidance | Family Adventures | Family Comedies | Family Dramas | Family Sci-Fi & Fantasy | Kids Music | Kids' TV | Kids Nickelodeon for Kids | Teen Comedies | Teen Dramas | Teen Romance
* Classics=Classic Movies: All | Top Rated | Classic Comedies | Classic Dramas | Classic Sci-Fi & Fantasy | Classic Thrillers | Classic War Movies | Classic Westerns | Epics | Film Noir | Classic Foreign Movies | Silent Movies
- Classic Foreign Movies: All | Classic Foreign Comedies | Classic Foreign Dramas
* Comedies: All | Top Rated | African-American Comedies | Cult Comedies | Dark Comedies | Foreign Comedies | Late Night Comedies | Latino Comedies | Political Comedies | Romantic Comedies | Screwball Comedies | Slapstick Comedies | Sports Comedies | Stand-up Comedy | Mockumentaries
* Documentaries: All | Top Rated | African-American Documentaries | Biographical Documentaries | Crime Documentaries | Gay & Lesbian Documentaries | Foreign Documentaries | Historical Documentaries | Music & Concert Documentaries | Military Documentaries | Nature & Ecology TV Documentaries | Political Documentaries | Rockumentaries | Science & Nature Documentaries | Social & Cultural Documentaries | Sports Documentaries | Travel & Adventure Documentaries | Mockumentaries | Religious Documentaries | Spiritual Documentaries
* Dramas: All | Top Rated | African-American Dramas | Biographical Dramas | Classic Dramas | Courtroom Dramas | Crime Dramas | Dramas based on real life | Dramas based on a book | Family Dramas | Foreign Dramas | Gay & Lesbian Dramas | Independent Dramas | Latino Dramas | Medical Dramas | Military Dramas | Period Pieces | Political Dramas | Romantic Dramas | Showbiz Dramas | Social Issue Dramas | Sports Dramas | Tearjerkers
- Dramas based on a book: All | Dramas based on classic literature | Dramas based on contemporary literature
- Period Pieces: All | 20th Century Period Pieces
* Faith and Spirituality: All | Top Rated | Faith & Spirituality Movies | Faith & Spirituality Documentaries | Inspirational Music | Judaica | Mindfulness & Prayer Movies
- Faith & Spirituality Documentaries: All | Religious Documentaries | Spiritual Documentaries
- Inspirational Music: All | Gospel Music | Inspirational Rock & Pop | New Age | Sacred Classical Music | Sacred Folk & Traditional Music
- Mindfulness & Prayer Movies: All | Healing & Reiki | Meditation & Relaxation
* Foreign Movies: All | Top Rated | Foreign Action & Adventure | Classic Foreign Movies | Foreign Comedies | Foreign Regions | Foreign Documentaries | Foreign Dramas | Foreign Gay & Lesbian Movies | Foreign Horror Movies | Foreign Languages | Romantic Foreign Movies | Foreign Sci-Fi & Fantasy | Foreign Television | Bollywood Movies
- Classic Foreign Movies: All | Classic Foreign Comedies | Classic Foreign Dramas
- Foreign Regions: African Movies | Argentinian Movies | Australian Movies | Belgian Movies | Brazilian Movies | Chinese Movies | Czech Movies | Eastern European Movies | French Movies | German Movies | Greek Movies | Indian Movies | Iranian Movies | Israeli Movies | Italian Movies | Japanese Movies | Korean Movies | Latin American Movies | Mexican Movies | Middle Eastern Movies | Polish Movies | Russian Movies | Scandinavian Movies | Southeast Asian Movies | Spanish Movies | Thai Movies | British Movies
- Foreign Horror Movies: All | Asian Horror | Italian Horror Movies
- Foreign Languages: Arabic-Language Movies | Farsi-Language Movies | Gujarati-Language Movies | Hindi-Language Movies | Bengali-Language Movies | Malayalam-Language Movies | Punjabi-Language Movies | Tamil-Language Movies | Telugu-Language Movies
* Gay & Lesbian Movies: All | Top Rated | Gay & Lesbian Comedies | Gay & Lesbian Dramas | Romantic Gay & Lesbian Movies | Foreign Gay & Lesbian Movies | Gay Movies | Lesbian Movies | Bisexual Movies
* Horror Movies: All | Top Rated | B-Horror Movies | Creature Features | Cult Horror Movies | Foreign Horror Movies | Classic Horror Movies | Monster Movies | Satanic Stories | Slasher and Serial Killer Movies | Supernatural Horror Movies | Teen Screams | Vampire Movies | Werewolf Movies | Zombie Movies
- Foreign Horror Movies: All | Asian Horror | Italian Horror Movies
* Independent Movies: All | Top Rated | Experimental Movies | Art House Movies | Independent Action & Adventure | Independent Comedies | Independent Dramas | Romantic Independent Movies | Independent Thrillers
* Music & Musicals=Musicals: Top Rated=Music & Musicals | Classical Music | Country & Western/Folk | Inspirational Music | Jazz & Easy Listening | Latin Music | Musicals | Rock & Pop | Urban & Dance | World Music
- Classical Music: All | Classical Choral Music | Opera & Operetta
- Country & Western/Folk: All | American Folk & Bluegrass | Classic Country & Western | New Country
- Inspirational Music: All | Gospel Music
- Jazz & Easy Listening: All | Classic Jazz | Contemporary Jazz | Jazz Greats | Vocal Jazz | Vocal Pop | Afro-Cuban & Latin Jazz
- Latin Music: All | Traditional Latin Music | Latin Pop | Afro-Cuban & Latin Jazz
- Musicals: All | Classic Musicals | Stage Musicals | Showbiz Musicals | Show Tunes
- Rock & Pop: All | Classic Rock | Hard Rock & Heavy Metal | Modern & Alternative Rock | Music & Concert Movies | Pop | Punk Rock | Rock & Roll Oldies | Rockumentaries | Singer-Songwriters
- Urban & Dance: All | Blues | Classic R&B/Soul | Contemporary R&B | Dance & Electronica | Disco | Rap & Hip-Hop
- World Music: All | African Music | Reggae
* Romantic Movies: All | Top Rated | Romantic African-American Movies | Romantic Foreign Movies | Romantic Independent Movies | Classic Romantic Movies | Romantic Comedies | Romantic Dramas | Steamy Romantic Movies
* Sci-Fi & Fantasy: All | Top Rated | Action Sci-Fi & Fantasy | Anime Sci-Fi Movies | Alien Sci-Fi | Classic Sci-Fi & Fantasy | Fantasy | Foreign Sci-Fi & Fantasy | Sci-Fi Adventure | Cult Sci-Fi & Fantasy | Sci-Fi Dramas | Sci-Fi Horror Movies | Sci-Fi Thrillers | Family Sci-Fi & Fantasy
* Special Interest: All | Top Rated | Art & Design | Career Finance | Dance | Food & Wine | Hobbies & Games | Home & Garden | Homework Help | Mind and Body | Theater Arts
- Art & Design: All | Computer Animation | Painting | Photography
- Dance: All | Ballet & Modern Dance | Bellydancing | Dance Workouts | Hip-Hop & Contemporary Dance | Latin & Ballroom Dance | Tap & Jazz Dance | World Dance
- Food & Wine: All | Cooking Instruction | Wine & Beverage Appreciation
- Hobbies & Games: All | Boating & Sailing | Car Culture | Fishing Non-fiction | Hunting Non-fiction
- Home & Garden: All | Home Entertaining | Gardening | Home Improvement | Pets
- Homework Help: All | English & Language Arts | Language Instruction | Math | Science
- Mind and Body: All | Healing & Reiki | Healthy Living | Meditation & Relaxation | Pregnancy & Parenting | Style & Beauty
- Theater Arts: All | Stage Musicals | Opera & Operetta | Performance Art & Spoken Word | Shakespeare | Theatrical Performances
* Sports & Fitness: All | Top Rated | Baseball Non-fiction | Basketball Non-fiction | Extreme Sports | Football Non-fiction | Golf Non-fiction | Martial Arts, Boxing & Wrestling | Motorsports | Outdoor & Mountain Sports | Snow & Ice Sports | Sports Stories | Water Sports | Workouts
- Extreme Sports: All | BMX & Extreme Biking | Extreme Combat & Mixed Martial Arts | Extreme Motorsports | Extreme Snow & Ice Sports | Mountain Biking | Mountaineering & Climbing | Stunts & General Mayhem
- Martial Arts, Boxing & Wrestling: All | Extreme Combat & Mixed Martial Arts | Martial Arts & Boxing Workouts | Self-Defense | Tai Chi & Qigong | Wrestling Non-fiction
- Motorsports: All | Auto Racing | Car Culture | Extreme Motorsports | Motorcycles & Motocross
- Outdoor & Mountain Sports: All | Fishing Non-fiction | Hunting Non-fiction | Mountain Biking | Mountaineering & Climbing
- Snow & Ice Sports: All | Extreme Snow & Ice Sports | Ice Hockey | Snowboarding Non-fiction
- Sports Stories: Sports Comedies | Sports Documentaries | Sports Dramas
- Water Sports: Boating & Sailing | Other Water Sports
- Workouts: All | Abs, Glutes, & More | Cardio & Aerobics | Dance Workouts | General Strength & Flexibility | Kids' Fitness | Low-Impact Workouts | Martial Arts & Boxing Workouts | Pilates & Fitness Ball | Pregnancy & Post-Natal Fitness | Step Aerobics Workouts | Tai Chi & Qigong | Yoga
* TV Shows: All | Top Rated | British TV Shows | Kids' TV | TV Action & Adventure | Classic TV Shows | TV Comedies | TV Documentaries | TV Dramas | Miniseries | TV Mysteries | Reality TV | TV Variety & Talk Shows | TV Westerns
- British TV Shows: All | British TV Comedies | British TV Dramas
- Classic TV Shows: All | Classic TV Comedies | Classic TV Dramas
- TV Comedies: All | TV Animated Comedies | Sitcoms | TV Sketch Comedies
- TV Documentaries: All | Science & Technology TV Documentaries
- TV Dramas: All | Courtroom TV Dramas | Crime TV Dramas | TV Dramedy | Medical TV Dramas | TV Soaps | Teen TV Shows
* Thrillers: All | Top Rated | Action Thrillers | Classic Thrillers | Crime Thrillers | Spy Thrillers | Foreign Thrillers | Independent Thrillers | Steamy Thrillers | Mysteries | Political Thrillers | Psychological Thrillers | Sci-Fi Thrillers | Supernatural Thrillers
)";

// The two names listOf() treats apart from ordinary genres. They are compared with the part before
// the equals sign, so "Top Rated=Music & Musicals" still counts as a top-rated entry. The match is
// exact: with a stray space or another case, the entry would become a plain genre of that name.
const QString All = u"All"_s;
const QString TopRated = u"Top Rated"_s;

// Sets only term and genre; callers add a filter, an order or children where the node needs them.
// The two are separate arguments because a group can go by one name and use another genre, as
// Classics does with Classic Movies.
std::shared_ptr<CategoryVO> node(const QString &term, const QString &genre)
{
    auto made = std::make_shared<CategoryVO>();
    made->term = term;
    made->genre = genre;
    return made;
}

// "Name" or "Name=Genre".
std::pair<QString, QString> nameAndGenre(const QString &text)
{
    // Only the first equals sign splits, so a name cannot contain one. Nothing is trimmed: "Anime
    // & Animation=Anime" gives "Anime & Animation" and "Anime", while spaces around the sign would
    // stay in the two halves and spoil both the term and the genre.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return {text, text};
    // The sign itself is in neither half. The other return gives the same text twice, which is how
    // listOf() can tell that an entry named no genre of its own.
    return {text.left(equals), text.mid(equals + 1)};
}

// The list of a group whose genre is ownerGenre.
SharedList<CategoryVO> listOf(const QString &entries, const QString &ownerGenre, bool firstLevel)
{
    // The nodes keep the order of the entries in the table.
    auto list = makeSharedList<CategoryVO>();
    // The separator is the bar with a space on each side; a bare bar would stay inside a name.
    // Empty parts are kept, so a bar at the end of a line, or a heading with nothing after it,
    // would add a node with an empty term.
    for (const QString &entry : entries.split(u" | "_s)) {
        auto [name, genre] = nameAndGenre(entry);
        if (name == All) {
            // "All" stands for the whole owner, so it takes the owner's genre and not its own
            // name: under Classics its genre is "Classic Movies", under Period Pieces it is
            // "Period Pieces".
            auto all = node(name, ownerGenre);
            // Only the "All" of a first-level group carries the filter. In a deeper list "All"
            // differs from its siblings by its genre alone, and the filter stays as CategoryVO
            // leaves it.
            if (firstLevel)
                all->filter = BrowseCategoryService::ALL_FILTER;
            list->append(all);
        } else if (name == TopRated) {
            // Equal halves mean that the table gave no genre, so the owner's is used: under
            // Comedies, "Top Rated" gets "Comedies". A given genre wins: under Music & Musicals,
            // whose own genre is "Musicals", the entry "Top Rated=Music & Musicals" keeps "Music &
            // Musicals".
            auto top = node(name, genre == name ? ownerGenre : genre);
            // Filter and order are set together, whatever the level of the list, unlike the filter
            // of "All".
            top->filter = BrowseCategoryService::TOP_RATED_FILTER;
            top->orderBy = BrowseCategoryService::TOP_RATED_ORDER_BY;
            list->append(top);
        } else {
            // An ordinary entry without an equals sign has its name as its genre too, which is why
            // the spelling in the table has to be exact.
            list->append(node(name, genre));
        }
    }
    return list;
}

} // namespace

// Traced on two lines: "* Classics=Classic Movies: All | ..." makes a group with the term
// "Classics" and the genre "Classic Movies", and its "All" gets that genre and the filter. The
// later "- Classic Foreign Movies: All | ..." finds the entry of that name in the group and gives
// it a list, whose "All" has the genre "Classic Foreign Movies" and no filter set.
std::shared_ptr<CategoryVO> GenreTree::build()
{
    auto firstLevel = makeSharedList<CategoryVO>();
    // The feeds are appended before any table line is read, which puts them ahead of the genre
    // groups, in this order.
    for (const QString &feed : {BrowseCategoryService::NEW_RELEASES, BrowseCategoryService::NEW_INSTANT,
                                BrowseCategoryService::TOP_100}) {
        // Made without node() because a feed has no genre: the same identifier serves as term and
        // filter, and the genre is left unset.
        auto entry = std::make_shared<CategoryVO>();
        entry->term = feed;
        entry->filter = feed;
        firstLevel->append(entry);
    }

    // The group that the "- " lines belong to. It is null until the first "* " line, so the table
    // has to begin with a first-level group; a "- " line before it would dereference null below.
    std::shared_ptr<CategoryVO> group;
    // The raw string opens with a line break and ends with one, and skipping empty parts drops the
    // blank pieces this leaves at both ends. The text is read up to its terminating null.
    for (const QString &line : QString::fromUtf16(Table).split(u'\n', Qt::SkipEmptyParts)) {
        // The first colon followed by a space ends the heading, so a group's name or genre cannot
        // contain that pair. Each line needs one, since both cuts below are measured from it.
        const qsizetype colon = line.indexOf(u": "_s);
        // Both markers, "* " and "- ", are two characters long, hence the 2. For "* Comedies: All"
        // the colon is at index 10, so 8 characters from index 2 give "Comedies", and the entries
        // start at index 12.
        const auto [name, genre] = nameAndGenre(line.mid(2, colon - 2));
        const QString entries = line.mid(colon + 2);
        if (line.startsWith(u"* "_s)) {
            group = node(name, genre);
            // The group's genre, not its term, is handed down to "All" and "Top Rated"; for Anime
            // & Animation that is "Anime".
            group->setChildren(listOf(entries, genre, true));
            firstLevel->append(group);
            // What follows is for "- " lines only. A line with any other start would also be taken
            // for one.
            continue;
        }
        // Only the current group is searched, because a name may occur in several groups with
        // different lists: "Inspirational Music" has six entries under Faith and Spirituality but
        // two under Music & Musicals. A heading that matches no entry of the group is dropped
        // without a message, so it must repeat the entry's name exactly.
        for (const std::shared_ptr<CategoryVO> &entry : *group->children()) {
            if (entry->term == name) {
                // The owner's genre comes from the entry, not from this heading, so a genre given
                // with an equals sign belongs on the entry in the group's line; one given here is
                // ignored.
                entry->setChildren(listOf(entries, entry->genre, false));
                // The first match takes the list; a second entry of the same name in the group
                // would stay without one.
                break;
            }
        }
    }

    // The root has no filter set; its children are the feeds followed by the groups in table
    // order.
    auto root = node(ROOT_TERM, ROOT_TERM);
    root->setChildren(firstLevel);
    return root;
}
