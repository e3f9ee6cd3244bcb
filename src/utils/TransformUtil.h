#pragma once

#include <QString>

#include <memory>

class LinkItemVO;
class NetflixFaultEvent;
class PersonVO;
class ReviewVO;
class ServiceFault;
class VYReviewVO;

// Mappings shared by the services and screens.
class TransformUtil
{
public:
    TransformUtil() = delete;

    // For a fault with nothing to tell the user.
    static inline const QString GENERAL_ERROR =
            QStringLiteral("Something went wrong. Please try again, and if it keeps failing, try again later.");

    // The sentence shown to the user for a failed call. Never empty, and never carries a secret.
    static QString transformErrorDetailToError(const NetflixFaultEvent &event);
    static QString transformErrorDetailToError(const ServiceFault &fault);

    // A cast or director link as the person it names.
    static std::shared_ptr<PersonVO> transformLinkItemToPerson(const LinkItemVO &link);

    // The pictures of a good and a bad critic's score, from the theme of the screen that shows them.
    struct CriticIcons
    {
        QString good;
        QString bad;
    };
    // A critic's review as a row: "critic - score", the quote, and the good or bad critic icon.
    static std::shared_ptr<VYReviewVO> transformReviewtoVYReview(const ReviewVO &review, const CriticIcons &icons);
};
