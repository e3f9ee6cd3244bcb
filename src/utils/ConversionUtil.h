#pragma once

#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class ImdbCastVO;
class ImdbPictureVO;

// Reads the film database's two pages of a title: the cast as JSON, the pictures as HTML.
class ConversionUtil
{
public:
    ConversionUtil() = delete;

    // One record per element of "list" that has an "img", in order; none when "list" is missing,
    // empty or not an array.
    static std::optional<QList<std::shared_ptr<ImdbCastVO>>> convertJsonToImdbCastData(const QJsonDocument &answer);

    // The images between the end of the first header element and the start of the first footer
    // element, each with the src, width and height of its own tag, the src resolved against
    // pageAddress and kept only when that gives an http or https address. None for an empty
    // page, a header without its end tag or no footer; an empty list when the footer starts
    // before the header ends.
    static std::optional<QList<std::shared_ptr<ImdbPictureVO>>> convertHTMLToImdbPictureData(const QString &page,
                                                                                              const QUrl &pageAddress);
};
