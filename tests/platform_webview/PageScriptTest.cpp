#include "support/PageScript.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

// A wait that gives up before the page answers returns nothing; the late answer then lands in
// state the callback shares, not in the frame that waited, and the next script gets its own.
TEST(PageScript, AnAnswerAfterTheWaitGaveUpGoesNowhere)
{
    QWebEnginePage page;
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.setHtml(u"<p>page</p>"_s);
    ASSERT_TRUE(loaded.wait(WaitMs));

    const QString slow = u"(() => { const until = Date.now() + 300; while (Date.now() < until) {} return 'late'; })()"_s;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(runPageScript(&page, slow, 1));
        const std::optional<QVariant> next = runPageScript(&page, u"'next'"_s);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->toString(), u"next"_s);
    }
}

} // namespace
