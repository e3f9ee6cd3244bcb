/*
 * Adds a persistent search text to the shared list: the constructor reads it back, setTerm()
 * converts and stores a new one, and getModelData() lets a request through only when the text has
 * something besides blanks.
 */
#include "models/SearchListModelBase.h"

#include "platform/KeyValueStore.h"

using namespace Qt::StringLiterals;

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

} // namespace

SearchListModelBase::SearchListModelBase(Names names, EventDispatcher &bus, KeyValueStore &store,
                                         const UserModel &settings, const Clock &clock)
    : ListModelBase(std::move(names), bus, store, settings, clock), _store(store)
{
    // Already converted when it was stored, and termOf() is pure virtual and cannot be called from
    // here.
    const QVariant stored = _store.value(this->names().keyPrefix + u"Term"_s);
    if (stored.typeId() == QMetaType::QString)
        _term = stored.toString();
}

void SearchListModelBase::setTerm(const QString &text)
{
    if (text == _term)
        return;
    _term = termOf(text);
    storeTerm();
}

void SearchListModelBase::getModelData(int startIndex)
{
    // Trimmed for the test only; requestTerm() hands out the term as it is held.
    if (trimBlanks(_term).isEmpty())
        return;
    ListModelBase::getModelData(startIndex);
}

QString SearchListModelBase::trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

void SearchListModelBase::storeTerm()
{
    _store.setValue(names().keyPrefix + u"Term"_s, _term);
}
