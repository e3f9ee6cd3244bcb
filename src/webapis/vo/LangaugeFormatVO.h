#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// A spoken language of a delivery format.
class LangaugeFormatVO
{
public:
    QString language;
    std::shared_ptr<QStringList> audioFormats; // labels, in answer order
    bool isLangaugeNative = false;
};
