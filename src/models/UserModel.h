#pragma once

#include <QString>

class KeyValueStore;

// The user's settings, read once from the application store when the model is made. The store
// must outlive the model. Clearing the store leaves the values held here until the next start.
class UserModel
{
public:
    explicit UserModel(KeyValueStore &store);

    int requestCount() const { return _requestCount; }
    bool includeRottenTomatoes() const { return _includeRottenTomatoes; }
    bool includeDetailedExpansions() const { return _includeDetailedExpansions; }
    // Always off, whatever the store or a setter says.
    bool includeQuickAddAndRemove() const { return false; }
    bool includeInstant() const { return _includeInstant; }
    bool includeDvd() const { return _includeDvd; }
    bool includeBluray() const { return _includeBluray; }

    // Each setter that changes a value writes all seven settings back.
    void setRequestCount(int requestCount); // kept within 25..500
    void setIncludeRottenTomatoes(bool include);
    void setIncludeDetailedExpansions(bool include);
    void setIncludeQuickAddAndRemove(bool include);
    void setIncludeInstant(bool include);
    void setIncludeDvd(bool include);
    void setIncludeBluray(bool include);

    QString getExpansions() const;
    QString getListExpansions() const;
    QString getSeasonExpansions() const;
    QString getOdataExpansions() const;

private:
    void setFlag(bool &flag, bool value);
    void save();

    KeyValueStore &_store;
    int _requestCount;
    bool _includeRottenTomatoes;
    bool _includeDetailedExpansions;
    bool _includeInstant;
    bool _includeDvd;
    bool _includeBluray;
};
