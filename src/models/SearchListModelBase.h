#pragma once

#include "models/ListModelBase.h"

#include <QString>

// A paged list of the answers to one search text. The text is kept under the list's prefix +
// "Term" beside the five list keys and goes out with every page request; while it is blank no
// request goes out at all.
class SearchListModelBase : public ListModelBase
{
public:
    SearchListModelBase(Names names, EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                        const Clock &clock);

    const QString &term() const { return _term; }
    // The same text again changes nothing; another one is stored at once.
    void setTerm(const QString &text);

    // Nothing happens while the term is blank.
    void getModelData(int startIndex = 0) override;

    // Space, tab, carriage return, line feed and form feed off both ends; nothing else.
    static QString trimBlanks(const QString &text);

protected:
    // What a typed text is stored as.
    virtual QString termOf(const QString &text) const = 0;
    QVariant requestTerm() const override { return _term; }
    void storeTerm();

private:
    KeyValueStore &_store;
    QString _term;
};
