#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

#include <array>
#include <optional>

class QTimer;

// The busy indicator: twelve squares in three columns of four, a bright one with a fading trail
// running along the letter N. It animates by itself, and only while it can be seen.
class NLoader : public QWidget
{
    Q_OBJECT
    // Milliseconds between two phases; unset means 50, anything below 16.6 means 16.6.
    Q_PROPERTY(qreal rotationInterval READ rotationInterval WRITE setRotationInterval RESET unsetRotationInterval)
    Q_PROPERTY(QColor symbolColor READ symbolColor WRITE setSymbolColor)

public:
    static constexpr int DefaultTick = 50;
    static constexpr qreal MinimumTick = 16.6;
    static constexpr QSize MinimumSize{28, 38};

    // densityClass is the application's: 160, 240 or 320; any other value counts as 160.
    explicit NLoader(int densityClass, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    qreal squaresPadding() const { return _gap; }
    // The phase: 0, 30, ... 330.
    qreal angle() const { return _angle; }

    qreal rotationInterval() const { return _rotationInterval.value_or(DefaultTick); }
    void setRotationInterval(qreal milliseconds);
    void unsetRotationInterval();
    QColor symbolColor() const { return _symbolColor; }
    void setSymbolColor(const QColor &color);

    // The level of each square (index 0 is square 1, the top of the left column) in phase 0 to 11.
    static std::array<qreal, 12> levels(int phase);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void visibilityMayHaveChanged();
    void updateAnimation();
    void startAnimation();
    void stopAnimation();
    void restartIfRunning();
    void tick();

    QSize _preferred;
    qreal _gap = 2;
    qreal _angle = 0;
    std::optional<qreal> _rotationInterval;
    QColor _symbolColor{0xe8, 0x44, 0x4c};
    bool _visibilityChanged = false;
    QTimer *_timer = nullptr;
};
