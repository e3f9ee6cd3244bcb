#pragma once

#include <QPixmap>
#include <QUrl>
#include <QWidget>

// A title's box art at a fixed size, fetched through the shared ImageCache and drawn sharp at the
// screen's pixel ratio; the placeholder shows until the picture has arrived, or when it fails.
class BoxArtImage : public QWidget
{
    Q_OBJECT

public:
    explicit BoxArtImage(QSize size, QWidget *parent = nullptr);

    void setSource(const QUrl &url);
    QUrl source() const { return _source; }
    void setPlaceholder(const QPixmap &placeholder);
    // The picture as drawn now; null while the placeholder shows.
    QPixmap picture() const;

    QSize sizeHint() const override { return _size; }
    QSize minimumSizeHint() const override { return _size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onLoaded(const QUrl &url);

    QSize _size;
    QUrl _source;
    QPixmap _placeholder;
};
