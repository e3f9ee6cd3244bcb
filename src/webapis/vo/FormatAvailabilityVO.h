#pragma once

#include "webapis/vo/CategoryItemVO.h"
#include "webapis/vo/LangaugeFormatVO.h"
#include "webapis/vo/LinkItemVO.h"
#include "webapis/vo/SharedList.h"
#include "webapis/vo/SubtitleVO.h"

#include <QDateTime>

#include <limits>

// One delivery format of a title; scheme, label and term are those of the format's category.
class FormatAvailabilityVO : public CategoryItemVO
{
public:
    QDateTime availableFrom;  // invalid: no date
    QDateTime availableUntil; // invalid: no date
    double runtime = std::numeric_limits<double>::quiet_NaN(); // seconds
    QString rating;
    QString quality;
    std::shared_ptr<LinkItemVO> languagesAndAudio;
    SharedList<LangaugeFormatVO> languagesAndAudioList;
    std::shared_ptr<LinkItemVO> subtitlesAndLanguages;
    SharedList<SubtitleVO> subtitlesAndLanguagesList;
};
