#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// Gives a row's second text from its record.
using LabelFunction = std::function<QString(const QVariant &)>;

// The small texts under a title row's headline. Rows are QVariants holding
// std::shared_ptr<CatalogItemVO> (or a derived record); a row of another kind, or none, gives the
// empty text. Dates are written in local time.
class LabelUtil
{
public:
    LabelUtil() = delete;

    static QString subHeadlineLabelFunction(const QVariant &item);
    static QString subDiscHeadlineMultilineLabelFunction(const QVariant &item);
    static QString subInstantHeadlineMultilineLabelFunction(const QVariant &item);
    static QString subRentalHistoryHeadlineMultilineLabelFunction(const QVariant &item);
    static QString subAtHomeHeadlineMultilineLabelFunction(const QVariant &item);
    static QString subDiscHeadlineSingleLabelFunction(const QVariant &item);
    static QString subInstantHeadlineSinglelineLabelFunction(const QVariant &item);
    static QString subRentalHistoryHeadlineSinglelineLabelFunction(const QVariant &item);
    static QString subAtHomeHeadlineSinglelineLabelFunction(const QVariant &item);
    // For a review record (std::shared_ptr<ReviewVO>); a null text for anything else.
    static QString formatReviewToLabel(const QVariant &item);
    static QString formatReviewToIcon(const QVariant &item);

    // "Blu-ray, DVD, Instant" by the title's flags, or "Currently Unavailable".
    static QString formatsTextFormatter(const QVariant &item);
};
