#include "reviewsapi/vos/ReviewVO.h"

#include "reviewsapi/utils/ConvertUtil.h"

void ReviewVO::setOriginalScore(const QString &score)
{
    _originalScore = score;
    if (score.isEmpty())
        return;
    const std::optional<bool> good = ConvertUtil::scoreIsGood(score, 0.59);
    if (!good)
        return; // a score that reads as neither leaves the icons as they were
    if (*good) {
        icon = ConvertUtil::icon(ConvertUtil::FRESH_ICON_PATH);
        alternativeIcon = ConvertUtil::icon(ConvertUtil::POPCORN_ICON_PATH);
    } else {
        icon = alternativeIcon = ConvertUtil::icon(ConvertUtil::ROTTEN_ICON_PATH);
    }
}
