/*
 * Runs one request through the service pipeline. fetch settles the parameters and enters
 * handleServiceLoading, which lets the base class act first, applies the selected check and
 * creates the loader only when that check passes. The answer comes back through formatAndDispatch,
 * which publishes the root element's name.
 */
#pragma once

#include "webapis/params/ParamsBase.h"
#include "webapis/services/ServiceBase.h"

#include <pugixml.hpp>

// A service of the smallest kind: one typed call through the pipeline, with the checks a test
// asks for, whose result is the name of the answer's root element.
class ProbeService : public ServiceBase
{
public:
    enum class Check { None, Consumer, AuthToken, AccessToken, User, DiscETag, InstantETag };

    Check check = Check::Consumer;
    QString method = GET_REQUEST_METHOD;

    void fetch(const QString &type, const QString &address, std::shared_ptr<ParamsBase> params = nullptr)
    {
        handleServiceLoading(address, determineParams(std::move(params), type));
    }

    using ServiceBase::getServerTimeOffset;

protected:
    void handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params) override
    {
        ServiceBase::handleServiceLoading(address, params);
        // A failed check ends the call here, before a loader exists.
        if (!passes())
            return;
        createLoader(address, params, {}, method);
    }

    void formatAndDispatch(const Answer &answer) override
    {
        ServiceBase::formatAndDispatch(answer);
        // A document without a root gives an empty name, because pugixml's null node has one.
        const QString root = QString::fromUtf8(answer->document_element().name());
        setLastNetflixResult(root);
        dispatchResult(root, type(), answer);
    }

private:
    bool passes()
    {
        switch (check) {
        case Check::None: return true;
        case Check::Consumer: return checkForConsumerKey();
        case Check::AuthToken: return checkForAuthToken();
        case Check::AccessToken: return checkForAccessToken();
        case Check::User: return checkForUser();
        case Check::DiscETag: return checkForDiscETag();
        case Check::InstantETag: return checkForInstantETag();
        }
        // Only a value outside the enumeration gets here.
        return false;
    }
};
