// Any bytes as an answer of the review site to each kind of request: recognised, converted into
// movies, reviews, cast and clips, or refused as a fault. Also as the film database's cast answer.

#include "reviewsapi/RottenTomatoesService.h"
#include "reviewsapi/TextLoader.h"
#include "reviewsapi/events/RottenTomatoesFaultEvent.h"
#include "reviewsapi/events/RottenTomatoesResultEvent.h"
#include "utils/ConversionUtil.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

namespace {

volatile size_t sink; // keeps the reads from being optimised away

// Answers at once with the fuzzed text: the client has written the request's kind on its loader
// before it starts the load.
class FuzzLoader : public TextLoader
{
public:
    using TextLoader::TextLoader;
    void load(const QUrl &) override
    {
        Q_EMIT status(200);
        Q_EMIT complete(answer);
    }
    static inline QString answer;
};

const QString Base = QStringLiteral("http://reviews.fuzz/api/public/v1.0");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FuzzLoader::answer = QString::fromUtf8(bytes);
    RottenTomatoesService client(Base, [](QObject *parent) -> TextLoader * { return new FuzzLoader(parent); });
    client.apikey = QStringLiteral("fuzzkey");
    size_t sum = 0;
    const char owner = 0;
    client.addEventListener(RottenTomatoesResultEvent::RESULT, &owner, [&sum](const Event &event) {
        const auto &result = static_cast<const RottenTomatoesResultEvent &>(event);
        sum += size_t(result.total()) + size_t(result.url().size()) + (result.result().isNull() ? 0 : 1);
    });
    client.addEventListener(RottenTomatoesFaultEvent::FAULT, &owner, [&sum](const Event &event) {
        sum += size_t(static_cast<const RottenTomatoesFaultEvent &>(event).fault().toString().size());
    });
    client.getMoviesByTerm(QStringLiteral("a"));
    client.getOpeningMovies();
    client.getMovieById(QStringLiteral("9"));
    client.getMovieCastById(QStringLiteral("9"));
    client.getMovieClipsById(QStringLiteral("9"));
    client.getMovieSimilarsById(QStringLiteral("9"));
    client.getMovieReviewById(QStringLiteral("9"));

    const auto cast = ConversionUtil::convertJsonToImdbCastData(QJsonDocument::fromJson(bytes));
    sum += cast ? size_t(cast->size()) : 0;
    sink = sum;
    return 0;
}
