/*
 * Turns the page's asynchronous script callback into a blocking call by running the event loop
 * until it answers or time runs out.
 */
#include "support/PageScript.h"

#include <QTest>
#include <QWebEnginePage>

#include <memory>

std::optional<QVariant> runPageScript(QWebEnginePage *page, const QString &script, int ms)
{
    const auto answer = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [answer](const QVariant &result) { *answer = result; });
    (void)QTest::qWaitFor([&answer] { return answer->has_value(); }, ms);
    return *answer;
}
