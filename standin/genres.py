"""Catalog genre names of the browse tree that the client builds in, so that every node finds titles.

Top-level groups are keyed by their catalog genre (which differs from the label for four of them);
the feed entries and the "All" and "Top Rated" entries carry no genre of their own and are left out,
and so are two children's sub-genres named after outside brands.
"""

GROUPS = {
    "Action & Adventure": [
        "Action Comedies", "Action Thrillers", "Adventures", "Comic Book and Superhero Movies",
        "Crime Action & Adventure", "Deadly Disasters", "Foreign Action & Adventure",
        "Martial Arts Movies", "Military Action & Adventure", "Westerns"
    ],
    "Anime": [
        "Anime Action Movies", "Anime Comedies", "Anime Dramas", "Anime Fantasies",
        "Anime Feature Movies", "Anime Horror Movies", "Anime Sci-Fi Movies", "Anime Series"
    ],
    "Children & Family Movies": [
        "Movies for ages 0 to 2", "Movies for ages 2 to 4", "Movies for ages 5 to 7",
        "Movies for ages 8 to 10", "Movies for ages 11 to 12", "Animal Tales",
        "Movies based on children's books", "Education & Guidance", "Family Adventures",
        "Family Comedies", "Family Dramas", "Family Sci-Fi & Fantasy", "Kids Music", "Kids' TV",
        "Teen Comedies", "Teen Dramas", "Teen Romance"
    ],
    "Classic Movies": [
        "Classic Comedies", "Classic Dramas", "Classic Sci-Fi & Fantasy", "Classic Thrillers",
        "Classic War Movies", "Classic Westerns", "Epics", "Film Noir", "Classic Foreign Movies",
        "Silent Movies"
    ],
    "Comedies": [
        "African-American Comedies", "Cult Comedies", "Dark Comedies", "Foreign Comedies",
        "Late Night Comedies", "Latino Comedies", "Political Comedies", "Romantic Comedies",
        "Screwball Comedies", "Slapstick Comedies", "Sports Comedies", "Stand-up Comedy",
        "Mockumentaries"
    ],
    "Documentaries": [
        "African-American Documentaries", "Biographical Documentaries", "Crime Documentaries",
        "Gay & Lesbian Documentaries", "Foreign Documentaries", "Historical Documentaries",
        "Music & Concert Documentaries", "Military Documentaries", "Nature & Ecology TV Documentaries",
        "Political Documentaries", "Rockumentaries", "Science & Nature Documentaries",
        "Social & Cultural Documentaries", "Sports Documentaries", "Travel & Adventure Documentaries",
        "Mockumentaries", "Religious Documentaries", "Spiritual Documentaries"
    ],
    "Dramas": [
        "African-American Dramas", "Biographical Dramas", "Classic Dramas", "Courtroom Dramas",
        "Crime Dramas", "Dramas based on real life", "Dramas based on a book", "Family Dramas",
        "Foreign Dramas", "Gay & Lesbian Dramas", "Independent Dramas", "Latino Dramas",
        "Medical Dramas", "Military Dramas", "Period Pieces", "Political Dramas", "Romantic Dramas",
        "Showbiz Dramas", "Social Issue Dramas", "Sports Dramas", "Tearjerkers"
    ],
    "Faith and Spirituality": [
        "Faith & Spirituality Movies", "Faith & Spirituality Documentaries", "Inspirational Music",
        "Judaica", "Mindfulness & Prayer Movies"
    ],
    "Foreign Movies": [
        "Foreign Action & Adventure", "Classic Foreign Movies", "Foreign Comedies", "Foreign Regions",
        "Foreign Documentaries", "Foreign Dramas", "Foreign Gay & Lesbian Movies",
        "Foreign Horror Movies", "Foreign Languages", "Romantic Foreign Movies",
        "Foreign Sci-Fi & Fantasy", "Foreign Television", "Bollywood Movies"
    ],
    "Gay & Lesbian Movies": [
        "Gay & Lesbian Comedies", "Gay & Lesbian Dramas", "Romantic Gay & Lesbian Movies",
        "Foreign Gay & Lesbian Movies", "Gay Movies", "Lesbian Movies", "Bisexual Movies"
    ],
    "Horror Movies": [
        "B-Horror Movies", "Creature Features", "Cult Horror Movies", "Foreign Horror Movies",
        "Classic Horror Movies", "Monster Movies", "Satanic Stories",
        "Slasher and Serial Killer Movies", "Supernatural Horror Movies", "Teen Screams",
        "Vampire Movies", "Werewolf Movies", "Zombie Movies"
    ],
    "Independent Movies": [
        "Experimental Movies", "Art House Movies", "Independent Action & Adventure",
        "Independent Comedies", "Independent Dramas", "Romantic Independent Movies",
        "Independent Thrillers"
    ],
    "Musicals": [
        "Classical Music", "Country & Western/Folk", "Inspirational Music", "Jazz & Easy Listening",
        "Latin Music", "Musicals", "Rock & Pop", "Urban & Dance", "World Music"
    ],
    "Romantic Movies": [
        "Romantic African-American Movies", "Romantic Foreign Movies", "Romantic Independent Movies",
        "Classic Romantic Movies", "Romantic Comedies", "Romantic Dramas", "Steamy Romantic Movies"
    ],
    "Sci-Fi & Fantasy": [
        "Action Sci-Fi & Fantasy", "Anime Sci-Fi Movies", "Alien Sci-Fi", "Classic Sci-Fi & Fantasy",
        "Fantasy", "Foreign Sci-Fi & Fantasy", "Sci-Fi Adventure", "Cult Sci-Fi & Fantasy",
        "Sci-Fi Dramas", "Sci-Fi Horror Movies", "Sci-Fi Thrillers", "Family Sci-Fi & Fantasy"
    ],
    "Special Interest": [
        "Art & Design", "Career Finance", "Dance", "Food & Wine", "Hobbies & Games", "Home & Garden",
        "Homework Help", "Mind and Body", "Theater Arts"
    ],
    "Sports & Fitness": [
        "Baseball Non-fiction", "Basketball Non-fiction", "Extreme Sports", "Football Non-fiction",
        "Golf Non-fiction", "Martial Arts, Boxing & Wrestling", "Motorsports",
        "Outdoor & Mountain Sports", "Snow & Ice Sports", "Sports Stories", "Water Sports", "Workouts"
    ],
    "TV Shows": [
        "British TV Shows", "Kids' TV", "TV Action & Adventure", "Classic TV Shows", "TV Comedies",
        "TV Documentaries", "TV Dramas", "Miniseries", "TV Mysteries", "Reality TV",
        "TV Variety & Talk Shows", "TV Westerns"
    ],
    "Thrillers": [
        "Action Thrillers", "Classic Thrillers", "Crime Thrillers", "Spy Thrillers",
        "Foreign Thrillers", "Independent Thrillers", "Steamy Thrillers", "Mysteries",
        "Political Thrillers", "Psychological Thrillers", "Sci-Fi Thrillers", "Supernatural Thrillers"
    ],
}

# Second-level groups, keyed by (top-level genre, group genre).
SUBGROUPS = {
    ("Classic Movies", "Classic Foreign Movies"): [
        "Classic Foreign Comedies", "Classic Foreign Dramas"
    ],
    ("Dramas", "Dramas based on a book"): [
        "Dramas based on classic literature", "Dramas based on contemporary literature"
    ],
    ("Dramas", "Period Pieces"): [
        "20th Century Period Pieces"
    ],
    ("Faith and Spirituality", "Faith & Spirituality Documentaries"): [
        "Religious Documentaries", "Spiritual Documentaries"
    ],
    ("Faith and Spirituality", "Inspirational Music"): [
        "Gospel Music", "Inspirational Rock & Pop", "New Age", "Sacred Classical Music",
        "Sacred Folk & Traditional Music"
    ],
    ("Faith and Spirituality", "Mindfulness & Prayer Movies"): [
        "Healing & Reiki", "Meditation & Relaxation"
    ],
    ("Foreign Movies", "Classic Foreign Movies"): [
        "Classic Foreign Comedies", "Classic Foreign Dramas"
    ],
    ("Foreign Movies", "Foreign Regions"): [
        "African Movies", "Argentinian Movies", "Australian Movies", "Belgian Movies",
        "Brazilian Movies", "Chinese Movies", "Czech Movies", "Eastern European Movies",
        "French Movies", "German Movies", "Greek Movies", "Indian Movies", "Iranian Movies",
        "Israeli Movies", "Italian Movies", "Japanese Movies", "Korean Movies",
        "Latin American Movies", "Mexican Movies", "Middle Eastern Movies", "Polish Movies",
        "Russian Movies", "Scandinavian Movies", "Southeast Asian Movies", "Spanish Movies",
        "Thai Movies", "British Movies"
    ],
    ("Foreign Movies", "Foreign Horror Movies"): [
        "Asian Horror", "Italian Horror Movies"
    ],
    ("Foreign Movies", "Foreign Languages"): [
        "Arabic-Language Movies", "Farsi-Language Movies", "Gujarati-Language Movies",
        "Hindi-Language Movies", "Bengali-Language Movies", "Malayalam-Language Movies",
        "Punjabi-Language Movies", "Tamil-Language Movies", "Telugu-Language Movies"
    ],
    ("Horror Movies", "Foreign Horror Movies"): [
        "Asian Horror", "Italian Horror Movies"
    ],
    ("Musicals", "Classical Music"): [
        "Classical Choral Music", "Opera & Operetta"
    ],
    ("Musicals", "Country & Western/Folk"): [
        "American Folk & Bluegrass", "Classic Country & Western", "New Country"
    ],
    ("Musicals", "Inspirational Music"): [
        "Gospel Music"
    ],
    ("Musicals", "Jazz & Easy Listening"): [
        "Classic Jazz", "Contemporary Jazz", "Jazz Greats", "Vocal Jazz", "Vocal Pop",
        "Afro-Cuban & Latin Jazz"
    ],
    ("Musicals", "Latin Music"): [
        "Traditional Latin Music", "Latin Pop", "Afro-Cuban & Latin Jazz"
    ],
    ("Musicals", "Musicals"): [
        "Classic Musicals", "Stage Musicals", "Showbiz Musicals", "Show Tunes"
    ],
    ("Musicals", "Rock & Pop"): [
        "Classic Rock", "Hard Rock & Heavy Metal", "Modern & Alternative Rock",
        "Music & Concert Movies", "Pop", "Punk Rock", "Rock & Roll Oldies", "Rockumentaries",
        "Singer-Songwriters"
    ],
    ("Musicals", "Urban & Dance"): [
        "Blues", "Classic R&B/Soul", "Contemporary R&B", "Dance & Electronica", "Disco",
        "Rap & Hip-Hop"
    ],
    ("Musicals", "World Music"): [
        "African Music", "Reggae"
    ],
    ("Special Interest", "Art & Design"): [
        "Computer Animation", "Painting", "Photography"
    ],
    ("Special Interest", "Dance"): [
        "Ballet & Modern Dance", "Bellydancing", "Dance Workouts", "Hip-Hop & Contemporary Dance",
        "Latin & Ballroom Dance", "Tap & Jazz Dance", "World Dance"
    ],
    ("Special Interest", "Food & Wine"): [
        "Cooking Instruction", "Wine & Beverage Appreciation"
    ],
    ("Special Interest", "Hobbies & Games"): [
        "Boating & Sailing", "Car Culture", "Fishing Non-fiction", "Hunting Non-fiction"
    ],
    ("Special Interest", "Home & Garden"): [
        "Home Entertaining", "Gardening", "Home Improvement", "Pets"
    ],
    ("Special Interest", "Homework Help"): [
        "English & Language Arts", "Language Instruction", "Math", "Science"
    ],
    ("Special Interest", "Mind and Body"): [
        "Healing & Reiki", "Healthy Living", "Meditation & Relaxation", "Pregnancy & Parenting",
        "Style & Beauty"
    ],
    ("Special Interest", "Theater Arts"): [
        "Stage Musicals", "Opera & Operetta", "Performance Art & Spoken Word", "Shakespeare",
        "Theatrical Performances"
    ],
    ("Sports & Fitness", "Extreme Sports"): [
        "BMX & Extreme Biking", "Extreme Combat & Mixed Martial Arts", "Extreme Motorsports",
        "Extreme Snow & Ice Sports", "Mountain Biking", "Mountaineering & Climbing",
        "Stunts & General Mayhem"
    ],
    ("Sports & Fitness", "Martial Arts, Boxing & Wrestling"): [
        "Extreme Combat & Mixed Martial Arts", "Martial Arts & Boxing Workouts", "Self-Defense",
        "Tai Chi & Qigong", "Wrestling Non-fiction"
    ],
    ("Sports & Fitness", "Motorsports"): [
        "Auto Racing", "Car Culture", "Extreme Motorsports", "Motorcycles & Motocross"
    ],
    ("Sports & Fitness", "Outdoor & Mountain Sports"): [
        "Fishing Non-fiction", "Hunting Non-fiction", "Mountain Biking", "Mountaineering & Climbing"
    ],
    ("Sports & Fitness", "Snow & Ice Sports"): [
        "Extreme Snow & Ice Sports", "Ice Hockey", "Snowboarding Non-fiction"
    ],
    ("Sports & Fitness", "Sports Stories"): [
        "Sports Comedies", "Sports Documentaries", "Sports Dramas"
    ],
    ("Sports & Fitness", "Water Sports"): [
        "Boating & Sailing", "Other Water Sports"
    ],
    ("Sports & Fitness", "Workouts"): [
        "Abs, Glutes, & More", "Cardio & Aerobics", "Dance Workouts", "General Strength & Flexibility",
        "Kids' Fitness", "Low-Impact Workouts", "Martial Arts & Boxing Workouts",
        "Pilates & Fitness Ball", "Pregnancy & Post-Natal Fitness", "Step Aerobics Workouts",
        "Tai Chi & Qigong", "Yoga"
    ],
    ("TV Shows", "British TV Shows"): [
        "British TV Comedies", "British TV Dramas"
    ],
    ("TV Shows", "Classic TV Shows"): [
        "Classic TV Comedies", "Classic TV Dramas"
    ],
    ("TV Shows", "TV Comedies"): [
        "TV Animated Comedies", "Sitcoms", "TV Sketch Comedies"
    ],
    ("TV Shows", "TV Documentaries"): [
        "Science & Technology TV Documentaries"
    ],
    ("TV Shows", "TV Dramas"): [
        "Courtroom TV Dramas", "Crime TV Dramas", "TV Dramedy", "Medical TV Dramas", "TV Soaps",
        "Teen TV Shows"
    ],
}
