/*
 * Renders two error alerts and a loading bar at three densities and two window sizes, and saves
 * each screen as a PNG for a person to look at. The only automatic checks are that the file was
 * written and that the picture is not nearly blank. The loading bar's timer is fired by hand, so
 * the animation is in view without waiting for it.
 */
#include "platform/Configuration.h"
#include "support/RecordingUrlOpener.h"
#include "views/components/ErrorAlert.h"
#include "views/components/LoadingBar.h"
#include "views/components/NLoader.h"
#include "views/skins/Theme.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(u"color: #1c1c1f; font-size: 11px;"_s);
    return label;
}

// Saves what the widget paints under the build folder. A failed write leaves only this function,
// so the caller goes on to its next picture.
void save(QWidget &window, const QString &name)
{
    const QString folder = QStringLiteral(VANDRY_BINARY_DIR "/screenshots/alert");
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + u".png"_s;
    const QImage image = window.grab().toImage();
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    QSet<QRgb> colours;
    // Looks at every second pixel in both directions, which is enough to count colours: an image
    // of 480 by 800 pixels gives 240 * 400 = 96000 samples. A blank page would yield one or a few
    // colours, far from the more than 20 wanted.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 20) << "not a blank page: " << path.toStdString();
}

} // namespace

// A light screen with two alerts (a long message; a fault without detail) and a loading bar.
TEST(AlertScreenshots, PhoneAndTabletAtEachDensity)
{
    RecordingUrlOpener opener;
    const Configuration configuration = Configuration::fromValues({});
    // Long enough to need wrapping at phone width, with markup and a token in an address, so the
    // picture also shows how the alert displays those.
    const QString longMessage =
            u"The Netflix API is having some problems right now. Try again, if the service fails give it some time "
            "and try back again. Sorry for the issue. <b>Not bold</b> and http://127.0.0.1/api/users?oauth_token=tk1"_s;
    for (int density : {160, 240, 320}) {
        for (QSize size : {QSize(480, 800), QSize(1280, 800)}) {
            SCOPED_TRACE(testing::Message() << density << " " << size.width());
            // Owns the widgets added below through their parent pointer, so each pass ends with
            // the whole screen gone and the next starts afresh.
            QWidget screen;
            screen.setObjectName(u"screen"_s);
            // The selector names this one object, so the background is not applied to the alerts
            // and the bar inside it.
            screen.setStyleSheet(Theme::styleSheet() + u"\nQWidget#screen { background: #f4f4f6; }"_s);
            screen.setFixedSize(size);
            auto *layout = new QVBoxLayout(&screen);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(6);

            layout->addWidget(caption(u"ErrorAlert, long message"_s, &screen));
            auto *first = new ErrorAlert(opener, configuration, &screen);
            first->addError(ServiceFault(u"500"_s, u"Server Error"_s, u"Internal error"_s), longMessage);
            first->show();
            layout->addWidget(first);

            layout->addWidget(caption(u"ErrorAlert, fault without a detail"_s, &screen));
            auto *second = new ErrorAlert(opener, configuration, &screen);
            // Neither the fault's string nor the message has any text, so the alert has to find a
            // sentence itself.
            second->addError(ServiceFault(u"0"_s, QString()), QString());
            second->show();
            layout->addWidget(second);

            layout->addWidget(caption(u"LoadingBar"_s, &screen));
            // Only the bar is given the density. Between pictures of one size, it is the only
            // widget built with a different argument.
            auto *bar = new LoadingBar(density, &screen);
            bar->show();
            layout->addWidget(bar);
            layout->addStretch();

            screen.show();
            // Lets Qt handle the pending show and layout events before the picture is taken.
            QCoreApplication::processEvents();
            // A phase with its trail on the N's diagonal.
            if (auto *timer = bar->busyIndicator()->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
                for (int i = 0; i < 6; ++i)
                    QMetaObject::invokeMethod(timer, "timeout");
            // The width picks the name: 480 at density 160 becomes "phone-160-alert", 1280 becomes
            // "tablet-160-alert". Three densities and two sizes make six files, none overwriting
            // another.
            save(screen, u"%1-%2-alert"_s.arg(size.width() < 1000 ? u"phone"_s : u"tablet"_s).arg(density));
        }
    }
}
