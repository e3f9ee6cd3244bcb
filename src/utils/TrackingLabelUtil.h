/*
 * Keeps the wording of analytics actions and labels in one place as shared string constants, so
 * that callers name an event by constant instead of retyping its text.
 */
#pragma once

#include <QString>

// Actions and labels of analytics events.
class TrackingLabelUtil
{
public:
    TrackingLabelUtil() = delete;

    // Being inline, each constant can be defined in this header and still be one object across the
    // program. Editing a text changes the name under which later events are counted, so they no
    // longer line up with earlier ones.
    static inline const QString GET_PREVIOUS = QStringLiteral("GetPrevious");
    static inline const QString PREVIOUS = QStringLiteral("Previous");
    static inline const QString GET_NEXT = QStringLiteral("GetNext");
    static inline const QString NEXT = QStringLiteral("Next");
    static inline const QString GET_CURRENT = QStringLiteral("GetCurrent");
    static inline const QString REFRESH = QStringLiteral("Refresh");
    static inline const QString FIRST_PAGE = QStringLiteral("FirstPage");
    static inline const QString SKIP_TO_PAGE = QStringLiteral("SkipToPage");
    static inline const QString LAST_PAGE = QStringLiteral("LastPage");
    static inline const QString VIEW_TITLE = QStringLiteral("ViewTitle");
    static inline const QString CHANGE_STATE = QStringLiteral("ChangeState");
    static inline const QString SET_RATING = QStringLiteral("SetRating");
    static inline const QString ADD_TO_DISC_QUEUE = QStringLiteral("AddToDiscQueue");
    static inline const QString ADD_TO_INSTANT_QUEUE = QStringLiteral("AddToInstantQueue");
    static inline const QString REMOVE_FROM_DISC_QUEUE = QStringLiteral("RemoveFromDiscQueue");
    static inline const QString REMOVE_FROM_INSTANT_QUEUE = QStringLiteral("RemoveFromInstantQueue");
    static inline const QString SEARCH = QStringLiteral("Search");
    // The text is "Reload", without the second word of the constant's name.
    static inline const QString RELOAD_ERROR = QStringLiteral("Reload");
    static inline const QString FAULT = QStringLiteral("Fault");
};
