#pragma once

#include "webapis/vo/LinkItemVO.h"
#include "webapis/vo/SharedList.h"

#include <QString>

// A person of the catalog; id is the person's URL, from which the filmography is addressed.
class PersonVO
{
public:
    QString id;
    QString name;
    QString bio;
    std::shared_ptr<LinkItemVO> filmography;
    std::shared_ptr<LinkItemVO> webPage;
    SharedList<LinkItemVO> links; // every other link
};
