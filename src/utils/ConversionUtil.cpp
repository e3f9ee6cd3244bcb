#include "utils/ConversionUtil.h"

#include "models/vos/ImdbCastVO.h"
#include "models/vos/ImdbPictureVO.h"
#include "reviewsapi/utils/ConvertUtil.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <gumbo.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString attribute(const GumboElement &element, const char *name)
{
    const GumboAttribute *found = gumbo_get_attribute(&element.attributes, name);
    return found ? QString::fromUtf8(found->value) : QString();
}

int whole(const QString &text)
{
    return ConvertUtil::wholeNumber(QJsonValue(text));
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https");
}

// The picture's address, resolved against the page's; none unless it is a web address.
std::optional<QString> pictureAddress(const QString &source, const QUrl &pageAddress)
{
    const QUrl given(source, QUrl::StrictMode);
    if (!given.isValid())
        return std::nullopt;
    const QUrl resolved = given.isRelative() ? pageAddress.resolved(given) : given;
    if (!isWebAddress(resolved))
        return std::nullopt;
    // An absolute address is kept as the page wrote it.
    return given.isRelative() ? resolved.toString(QUrl::FullyEncoded) : source;
}

// The page's structure lies in its first few levels; below this the reader does not walk.
constexpr size_t MaxReadDepth = 256;

// Elements in document order, each with its place and the place of its last descendant, walked
// without recursion: a page may nest deeper than the stack allows.
struct Placed
{
    const GumboNode *node;
    qsizetype first;
    qsizetype last;
};

std::vector<Placed> elementsInOrder(const GumboNode *root)
{
    std::vector<Placed> placed;
    struct Step
    {
        const GumboNode *node;
        size_t child;
        size_t index;
    };
    std::vector<Step> stack{{root, 0, 0}};
    placed.push_back({root, 0, 0});
    while (!stack.empty()) {
        Step &step = stack.back();
        const GumboVector &children = step.node->v.element.children;
        if (step.child < children.length && stack.size() < MaxReadDepth) {
            const auto *child = static_cast<const GumboNode *>(children.data[step.child++]);
            if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) {
                placed.push_back({child, qsizetype(placed.size()), 0});
                stack.push_back({child, 0, placed.size() - 1});
            }
        } else {
            placed[step.index].last = qsizetype(placed.size()) - 1;
            stack.pop_back();
        }
    }
    return placed;
}

} // namespace

std::optional<QList<std::shared_ptr<ImdbCastVO>>> ConversionUtil::convertJsonToImdbCastData(const QJsonDocument &answer)
{
    const QJsonValue list = answer.object().value(u"list");
    if (!list.isArray() || list.toArray().isEmpty())
        return std::nullopt;
    QList<std::shared_ptr<ImdbCastVO>> cast;
    for (const QJsonValue &element : list.toArray()) {
        const QJsonObject entry = element.toObject();
        if (!entry.contains(u"img"))
            continue;
        const QJsonObject image = entry.value(u"img").toObject();
        auto member = std::make_shared<ImdbCastVO>();
        member->chatacter = entry.value(u"detail").toString();
        member->extra = entry.value(u"extra").toString();
        member->name = entry.value(u"title").toString();
        member->image = image.value(u"url").toString();
        member->imageHeight = ConvertUtil::wholeNumber(image.value(u"height"));
        member->imageWidth = ConvertUtil::wholeNumber(image.value(u"width"));
        cast.append(member);
    }
    return cast;
}

std::optional<QList<std::shared_ptr<ImdbPictureVO>>> ConversionUtil::convertHTMLToImdbPictureData(const QString &page, const QUrl &pageAddress)
{
    if (page.isEmpty())
        return std::nullopt;
    const QByteArray html = page.toUtf8();
    // Every parse error is kept unless bounded, and each unclosed tag is one: a page of them
    // exhausts memory. The reader needs none of them.
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, html.constData(), size_t(html.size()));
    const std::vector<Placed> elements = elementsInOrder(output->root);

    const Placed *header = nullptr;
    const Placed *footer = nullptr;
    for (const Placed &placed : elements) {
        const GumboElement &element = placed.node->v.element;
        if (!header && element.tag == GUMBO_TAG_HEADER)
            header = &placed;
        // A footer the parser made up has no tag of its own in the page.
        if (!footer && element.tag == GUMBO_TAG_FOOTER && element.original_tag.length > 0)
            footer = &placed;
    }

    std::optional<QList<std::shared_ptr<ImdbPictureVO>>> pictures;
    // A header the parser closed by itself has no end in the page.
    if (header && footer && header->node->v.element.original_end_tag.length > 0) {
        pictures.emplace();
        for (qsizetype i = header->last + 1; i < footer->first; ++i) {
            const GumboElement &element = elements[size_t(i)].node->v.element;
            if (element.tag != GUMBO_TAG_IMG)
                continue;
            const std::optional<QString> address = pictureAddress(attribute(element, "src"), pageAddress);
            if (!address)
                continue;
            auto picture = std::make_shared<ImdbPictureVO>();
            picture->image = *address;
            picture->imageWidth = whole(attribute(element, "width"));
            picture->imageHeight = whole(attribute(element, "height"));
            pictures->append(picture);
        }
    }
    gumbo_destroy_output(&options, output);
    return pictures;
}
