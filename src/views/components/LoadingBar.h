#pragma once

#include <QWidget>

class NLoader;

// The full-width bar a screen shows while its model loads, with the busy indicator in its middle.
// It starts hidden; the indicator runs only while the bar can be seen.
class LoadingBar : public QWidget
{
    Q_OBJECT

public:
    // densityClass is the application's: it sizes the indicator.
    explicit LoadingBar(int densityClass, QWidget *parent = nullptr);

    NLoader *busyIndicator() const { return _busyIndicator; }

private:
    NLoader *_busyIndicator;
};
