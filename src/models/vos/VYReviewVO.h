#pragma once

#include <QString>

// A critic review row: who said it and with what score, the quote, and a good or bad icon
// (empty when the score reads as neither).
class VYReviewVO
{
public:
    QString label;
    QString message;
    QString icon;
};
