#pragma once

#include "views/bases/ViewEnvironment.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// A screen of a view navigator: an action bar (navigation area, title, action area) over the
// screen's own content. Its view state follows the application's orientation: it is set from
// getCurrentViewState() when the screen is shown and at every resize of the application's window.
class ScreenView : public QWidget
{
    Q_OBJECT

public:
    static inline const QString PORTRAIT = QStringLiteral("portrait");
    static inline const QString LANDSCAPE = QStringLiteral("landscape");

    ScreenView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
    ~ScreenView() override;

    // What a view navigator makes screens of class V with: new V(environment, data).
    template<class V>
    static std::function<QWidget *(const QVariant &)> factoryOf(const ViewEnvironment &environment)
    {
        return [&environment](const QVariant &data) -> QWidget * { return new V(environment, data); };
    }

    const ViewEnvironment &environment() const { return _environment; }
    // What the move to this screen carried.
    QVariant data() const { return _data; }

    QString title() const;
    void setTitle(const QString &title);
    bool isActionBarVisible() const;
    void setActionBarVisible(bool visible);

    QWidget *actionBar() const { return _actionBar; }
    // Left of the title.
    QHBoxLayout *navigationContent() const { return _navigationContent; }
    QLabel *titleLabel() const { return _titleLabel; }
    // Right of the title.
    QHBoxLayout *actionContent() const { return _actionContent; }
    // Everything under the action bar; subclasses give it a layout and their parts.
    QWidget *content() const { return _content; }

    // Empty until first shown.
    QString currentState() const { return _currentState; }
    void setCurrentState(const QString &state);
    // "portrait" or "landscape", by the application's window.
    virtual QString getCurrentViewState() const;

Q_SIGNALS:
    void currentStateChanged(const QString &state);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Runs on every state change, before the signal; subclasses rearrange their parts here.
    virtual void applyState(const QString &state);

private:
    void followWindow();

    const ViewEnvironment &_environment;
    QVariant _data;
    QWidget *_actionBar;
    QHBoxLayout *_navigationContent;
    QLabel *_titleLabel;
    QHBoxLayout *_actionContent;
    QWidget *_content;
    QString _currentState;
    QPointer<QWidget> _watchedWindow;
};
