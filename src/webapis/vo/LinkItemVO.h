#pragma once

#include "webapis/vo/SharedList.h"

#include <QString>

// A link element of an answer, with the links of its inlined content when it has some.
class LinkItemVO
{
public:
    virtual ~LinkItemVO() = default;

    QString url;
    QString rel;
    QString title;
    QString expansionTitle;          // element name of the first child of the content
    SharedList<LinkItemVO> expansion; // the links directly inside that child
};
