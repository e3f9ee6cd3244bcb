#pragma once

#include <QString>

// The subscriber's ratings as the stand-in holds them, through a service object of the test's.
namespace ServedRatings {

// The subscriber's own rating of the title; 0 for none, -100 when the stand-in did not answer.
int servedRating(const QString &netflixId);
// Rates an unrated title behind the application's back, as another device would. True once done.
bool rateElsewhere(const QString &netflixId, int rating);

} // namespace ServedRatings
