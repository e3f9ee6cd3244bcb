#pragma once

#include "views/skins/Skin.h"

#include <memory>

class QSvgRenderer;

// The play button: one of two round pictures over the whole button, by default 80 by 80.
class PlayButtonSkin : public Skin
{
    Q_OBJECT

public:
    explicit PlayButtonSkin(QWidget *host);
    ~PlayButtonSkin() override;

    // The picture on the face now: "PlayButton_up" or "PlayButton_down".
    QString shownPicture() const { return _shown; }

protected:
    void paint(QPainter &painter, State state) override;

private:
    QString _shown;
    std::unique_ptr<QSvgRenderer> _picture;
};
