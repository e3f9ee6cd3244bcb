// Reading a whole disc queue answer is the heaviest parse on the UI thread: up to 500 entries with
// the expansions the application asks for ("@queue_item,@title,@box_art,@formats/@languages_and_audio").
// Each size is meant to run in its own process, so one size's heap does not warm the next:
//   vandry_bench --benchmark_filter='DiscQueueAnswer/500/'
// ratio_to_bare_parse is the read over a bare parse of the same bytes in the same run. The read is
// what the application does with the answer: the service's clock check and parse, the entries, the
// held queue with its lookups by title id and a renumbering after an edit, the page of rows shown,
// and the freeing of it all. DiscQueueAnswer runs on this file's bytes, StandInQueueAnswer on the
// stand-in's own (bench/standin_queue.py, about twice as large per entry).

#include "models/QueueIndex.h"
#include "webapis/services/ServiceBase.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

namespace {

// A version 2 disc queue answer in the shape the readers and the stand-in use.
std::string makeDiscQueueAnswer(int entries)
{
    const ApiVocabulary &v = NetflixXMLUtilV2::vocabulary();
    const std::string api = v.restBase.toStdString();
    const std::string schema = v.schemaBase.toStdString();
    const std::string queue = api + "users/T1uXyZ42/queues/disc/available";
    const char *genres[] = {"Drama", "Comedy", "Thrillers", "Documentary", "Sci-Fi &amp; Fantasy", "Romance"};
    const char *ratings[] = {"G", "PG", "PG-13", "R", "NR"};
    const char *languages[] = {"English", "French", "Spanish", "German"};

    std::string x;
    x.reserve(size_t(entries) * 2400 + 1024);
    x += "<?xml version=\"1.0\" standalone=\"yes\"?><queue>";
    x += "<number_of_results>" + std::to_string(entries) + "</number_of_results>";
    x += "<start_index>0</start_index><results_per_page>500</results_per_page>";
    x += "<etag>" + std::to_string(81234567) + "</etag>";
    x += "<link href=\"" + queue + "\" rel=\"" + schema + "queues.available\" title=\"available queue\"/>";
    for (int i = 0; i < entries; ++i) {
        const std::string id = std::to_string(70000000 + i * 37);
        const std::string title = api + "catalog/titles/movies/" + id;
        const std::string art = "http://127.0.0.1:8765/boxart/" + id;
        const std::string name = "The Quiet Harbour, Part " + std::to_string(i + 1);
        const std::string rating = ratings[i % 5];
        x += "<queue_item>";
        x += "<id>" + queue + "/" + std::to_string(i + 1) + "/" + id + "</id>";
        x += "<position>" + std::to_string(i + 1) + "</position>";
        x += "<category scheme=\"" + api + "categories/queue_availability\" label=\"available now\" term=\"available now\"/>";
        x += "<category scheme=\"" + api + "categories/title_formats\" label=\"DVD\" term=\"DVD\"/>";
        x += "<updated>" + std::to_string(1300000000 + i * 60) + "</updated>";
        x += "<link href=\"" + title + "\" rel=\"" + schema + "catalog/title\" title=\"" + name + "\">";
        x += "<catalog_title>";
        x += "<id>" + title + "</id>";
        x += "<title short=\"" + name + "\" regular=\"" + name + ": Director's Cut\"/>";
        x += "<link href=\"" + title + "/box_art\" rel=\"" + schema + "catalog/titles/box_art\" title=\"box art\">";
        x += "<box_art>";
        for (const char *size : {"38", "64", "110"}) {
            x += "<link href=\"" + art + "_" + size + ".jpg\" rel=\"" + schema + "catalog/titles/box_art/" + size
                 + "pix_w\" title=\"" + size + " pixels wide\"/>";
        }
        x += "</box_art></link>";
        x += "<link href=\"" + title + "/synopsis\" rel=\"" + schema + "catalog/titles/synopsis\" title=\"synopsis\"/>";
        x += "<release_year>" + std::to_string(1950 + i % 60) + "</release_year>";
        x += "<category scheme=\"" + api + "categories/mpaa_ratings\" label=\"" + rating + "\" term=\"" + rating + "\"/>";
        x += "<category scheme=\"" + api + "categories/genres\" label=\"" + genres[i % 6] + "\" term=\"" + genres[i % 6] + "\"/>";
        x += "<link href=\"" + title + "/format_availability\" rel=\"" + schema + "catalog/titles/format_availability\" title=\"formats\">";
        x += "<delivery_formats>";
        for (const char *format : {i % 3 ? "DVD" : "Blu-ray"}) {
            x += "<availability available_from=\"" + std::to_string(1100000000 + i) + "\">";
            x += "<category scheme=\"" + api + "categories/title_formats\" label=\"" + format + "\" term=\"" + format + "\">";
            x += "<category scheme=\"" + api + "categories/mpaa_ratings\" label=\"" + rating + "\" term=\"" + rating + "\"/>";
            x += "<link href=\"" + title + "/format_availability/" + format + "/languages_and_audio\" rel=\"" + schema
                 + "catalog/titles/languages_and_audio\" title=\"languages and audio\">";
            x += "<language_audio_format>";
            x += "<category scheme=\"" + api + "categories/is_language_native\" label=\"true\" term=\"true\"/>";
            for (int l = 0; l < 1; ++l) {
                const char *language = languages[(i + l) % 4];
                x += "<category scheme=\"" + api + "categories/languages\" label=\"" + language + "\" term=\"" + language + "\">";
                x += "<category scheme=\"" + api + "categories/audio\" label=\"Dolby Digital 5.1\" term=\"Dolby Digital 5.1\"/>";
                x += "</category>";
            }
            x += "</language_audio_format></link></category>";
            x += "<runtime>" + std::to_string(5400 + i % 40 * 60) + "</runtime>";
            x += "</availability>";
        }
        x += "</delivery_formats></link>";
        x += "<runtime>" + std::to_string(5400 + i % 40 * 60) + "</runtime>";
        x += "<average_rating>" + std::to_string(2 + i % 30 / 10.0).substr(0, 3) + "</average_rating>";
        x += "<link href=\"" + title + "/cast\" rel=\"" + schema + "catalog/people.cast\" title=\"cast\"/>";
        x += "<link href=\"" + title + "/directors\" rel=\"" + schema + "catalog/people.directors\" title=\"directors\"/>";
        x += "<link href=\"http://127.0.0.1:8765/site/movies/" + id + "\" rel=\"alternate\" title=\"web page\"/>";
        x += "</catalog_title></link>";
        x += "</queue_item>";
    }
    x += "</queue>";
    return x;
}

const std::string &answer(int entries)
{
    static std::map<int, std::string> answers;
    auto found = answers.find(entries);
    if (found == answers.end())
        found = answers.emplace(entries, makeDiscQueueAnswer(entries)).first;
    return found->second;
}

// The stand-in's answer of that many entries; empty when it could not be made.
const std::string &standInAnswer(int entries)
{
    static std::map<int, std::string> answers;
    auto found = answers.find(entries);
    if (found == answers.end()) {
        QProcess writer;
        writer.setWorkingDirectory(QStringLiteral(VANDRY_SOURCE_DIR));
        writer.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("bench/standin_queue.py"), QString::number(entries)});
        std::string bytes;
        if (writer.waitForFinished(120000) && writer.exitCode() == 0)
            bytes = writer.readAllStandardOutput().toStdString();
        found = answers.emplace(entries, std::move(bytes)).first;
    }
    return found->second;
}

// The service's own steps with an answer's body.
struct Service : ServiceBase
{
    using ServiceBase::Answer;
    using ServiceBase::isTimestampInvalid;
    using ServiceBase::parseAnswer;
};

using Clock = std::chrono::steady_clock;

// What the application does with a queue answer, to the rows on screen. Returns the entries
// held, or -1 when the answer was not read whole.
int readQueue(const std::string &bytes)
{
    const QByteArray body = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    const Service::Answer answer = Service::parseAnswer(body);
    if (!answer || Service::isTimestampInvalid(body, answer.get()))
        return -1;
    const pugi::xml_node root = answer->document_element();
    const QString etag = NetflixXMLUtilV2::handleStringNode(NetflixXMLUtilV2::findElement(root, NetflixXMLUtilV2::ETAG_NODE));
    QList<std::shared_ptr<QueueItemVO>> held = NetflixXMLUtilV2::handleEntries<QueueItemVO>(answer, root, "queue_item");
    if (etag.isEmpty() || held.size() < 2)
        return -1;
    // The held queue, as the queue model holds it.
    QueueIndex index;
    index.assign(held);
    // The page shown: each row's fields, and each title's place in the queue (its state).
    int shown = 0;
    for (const auto &entry : held.mid(0, 25))
        shown += !entry->titleRegular().isEmpty() && entry->formatsList() && index.placeOfTitle(entry->netflixId()) >= 0;
    // A title that is not queued (the queue menu, the state of a title shown elsewhere).
    if (index.placeOfTitle(QStringLiteral("http://127.0.0.1:8765/api/catalog/titles/movies/1")) != -1)
        return -1;
    // A move of the last entry to the top, then the renumbering.
    const auto last = held.last();
    const int from = index.placeOfTitle(last->netflixId());
    held.removeAt(from);
    index.removeAt(from);
    held.insert(0, last);
    index.insert(0, *last);
    for (qsizetype at = 0; at < held.size(); ++at)
        held.at(at)->place(double(at + 1));
    return shown == std::min(25, int(held.size())) ? int(held.size()) : -1;
}

void queueAnswer(benchmark::State &state, const std::string &bytes)
{
    const int entries = int(state.range(0));
    if (bytes.empty()) {
        state.SkipWithError("no answer to read");
        return;
    }
    double parsed = 0;
    double bare = 0;
    for (auto _ : state) {
        // The bare parse of the same bytes, in the same run, for the ratio.
        {
            pugi::xml_document document;
            const auto start = Clock::now();
            const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
            bare += std::chrono::duration<double>(Clock::now() - start).count();
            benchmark::DoNotOptimize(result);
        }
        const auto start = Clock::now();
        const int held = readQueue(bytes); // everything it made is freed before it returns
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (held != entries) {
            state.SkipWithError("the answer was not read whole");
            break;
        }
        parsed += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = double(state.iterations());
    state.counters["bytes"] = double(bytes.size());
    state.counters["us_per_entry"] = parsed / iterations / entries * 1e6;
    state.counters["bare_parse_ms"] = bare / iterations * 1e3;
    state.counters["ratio_to_bare_parse"] = bare > 0 ? parsed / bare : 0;
    state.SetItemsProcessed(state.iterations() * entries);
}

void discQueueAnswer(benchmark::State &state)
{
    queueAnswer(state, answer(int(state.range(0))));
}

void standInQueueAnswer(benchmark::State &state)
{
    queueAnswer(state, standInAnswer(int(state.range(0))));
}

// A page of rows as a list screen and the store use it: every field of the first 25 entries.
void discQueuePage(benchmark::State &state)
{
    const std::string &bytes = answer(int(state.range(0)));
    for (auto _ : state) {
        auto document = std::make_shared<pugi::xml_document>();
        document->load_buffer(bytes.data(), bytes.size());
        const auto read = NetflixXMLUtilV2::handleEntries<QueueItemVO>(document, document->document_element(), "queue_item");
        int rows = 0;
        for (const auto &entry : read.mid(0, 25))
            rows += entry->titleRegular().isEmpty() || !entry->formatsList() ? 0 : 1;
        if (rows != std::min(25, int(read.size()))) {
            state.SkipWithError("the page was not read whole");
            break;
        }
    }
}

} // namespace

BENCHMARK(discQueueAnswer)->Name("DiscQueueAnswer")->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(standInQueueAnswer)->Name("StandInQueueAnswer")->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(discQueuePage)->Name("DiscQueuePage")->Arg(500)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
