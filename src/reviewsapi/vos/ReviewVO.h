#pragma once

#include <QDateTime>
#include <QString>

// A critic's review of a review-site movie. Writing the original score judges it: fresh or rotten
// icons for a score such as "3/5" or "B+", unchanged icons for a score that reads as neither.
class ReviewVO
{
public:
    QString critic;
    QDateTime date; // invalid: none
    QString reviewLink;
    QString publication;
    QString quote;
    QString icon;
    QString alternativeIcon;

    const QString &originalScore() const { return _originalScore; }
    void setOriginalScore(const QString &score);

private:
    QString _originalScore;
};
