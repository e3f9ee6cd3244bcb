#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The signed-in subscriber. Text fields are empty until the user service fills them; the links
// are the addresses of every per-user resource.
class NetflixUser
{
public:
    QString userId;
    QString firstName;
    QString lastName;
    QString nickName;
    QString maxMaturityLevel;
    bool canInstantWatch = false;
    bool canDvdWatch = false;
    bool canBlurayWatch = false;
    bool isAccountOwner = false;
    int accountMaxNumberOfDiscs = 0; // 0: streaming only, no disc queue
    bool canInstantWatchOnDevice = false;
    std::optional<QStringList> preferredLanguages;
    QStringList preferredFormats;
    QString queuesLink;
    QString rentalHistoryLink;
    QString recommendationsLink;
    QString titleStatesLink;
    QString ratingsLink;
    QString reviewsLink;
    QString atHomeLink;
    QString feedsLink;

    // The stored form: field names to values.
    QVariantMap toRecord() const;
    // Fields missing from the record, or stored in another shape, keep their defaults.
    static NetflixUser fromRecord(const QVariantMap &record);
};
