#pragma once

#include <QWidget>

// Lies under a modal pop-up window and takes every press that lands on it, so nothing beneath can
// be touched. It follows its parent's size.
class ModalLayer : public QWidget
{
    Q_OBJECT

public:
    explicit ModalLayer(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fillParent();

    QWidget *_watchedParent = nullptr;
};
