/*
 * Defines the strings that identify the application's views, as shared constants without any
 * state. Because one string serves several uses, rewording a menu entry also changes the
 * navigation key and the name under which page views are counted.
 */
#pragma once

#include <QString>

// View names: at once the key of a move, the tablet menu's label and the analytics page name.
// A move to a name that has no screen lands on the main menu.
class ViewUtil
{
public:
    ViewUtil() = delete;

    // Written as an identifier, unlike the readable names that follow.
    static inline const QString CURRENT_VIEW = QStringLiteral("currentView");
    // The names must stay distinct, since each is a key. Compare them whole: "Unavailable Disc
    // Queue" ends with "Disc Queue", and "Advanced Search Results" starts with "Advanced Search",
    // so a partial match would confuse two views.
    static inline const QString SEARCH_VIEW = QStringLiteral("Search Catalog");
    static inline const QString RECOMMENDATIONS_VIEW = QStringLiteral("Recommendations");
    static inline const QString DISC_QUEUE_VIEW = QStringLiteral("Disc Queue");
    static inline const QString INSTANT_QUEUE_VIEW = QStringLiteral("Instant Queue");
    static inline const QString UNAVAILABLE_DISC_QUEUE_VIEW = QStringLiteral("Unavailable Disc Queue");
    static inline const QString UNAVAILABLE_INSTANT_QUEUE_VIEW = QStringLiteral("Unavailable Instant Queue");
    static inline const QString AT_HOME_VIEW = QStringLiteral("At Home");
    static inline const QString SHIPPED_VIEW = QStringLiteral("Shipped");
    static inline const QString WATCHED_VIEW = QStringLiteral("Watched");
    static inline const QString RETURNED_VIEW = QStringLiteral("Returned");
    static inline const QString BROWSE_VIEW = QStringLiteral("Browse");
    static inline const QString TITLES_BY_CATEGORY_VIEW = QStringLiteral("Titles By Category");
    // The text is not always the constant's name spelled out: this one reads "People Search". Use
    // the constant rather than a text guessed from its name.
    static inline const QString PEOPLE_VIEW = QStringLiteral("People Search");
    static inline const QString FILMOGRAPHY_VIEW = QStringLiteral("Filmography");
    static inline const QString ADVANCED_SEARCH_VIEW = QStringLiteral("Advanced Search");
    static inline const QString ADVANCED_SEARCH_RESULTS_VIEW = QStringLiteral("Advanced Search Results");
    static inline const QString ROTTEN_TOMOATOES_VIEW = QStringLiteral("Rotten Tomatoes Reviews");
    static inline const QString TRAILER_VIEW = QStringLiteral("Trailer");
    static inline const QString SEASONS_VIEW = QStringLiteral("Seasons");
    static inline const QString STREAMING_VIEW = QStringLiteral("Streaming");
    static inline const QString LOADING_VIEW = QStringLiteral("Loading View");
    static inline const QString LOGIN_VIEW = QStringLiteral("Login View");
    static inline const QString MAIN_MENU_VIEW = QStringLiteral("Main Menu");
    static inline const QString SETTINGS_VIEW = QStringLiteral("Settings");
    static inline const QString CREDITS_VIEW = QStringLiteral("Credits");
    static inline const QString CATALOG_DETAILS_VIEW = QStringLiteral("Catalog Details");
};
