#pragma once

#include "services/ListServiceBase.h"

class TitlesService;

// The discs of one season, at most 25: answers "setSeasonsComplete" with the discs, or tracks the
// failure and answers "setSeasonsFailed", then "seasonsError". The bus must outlive the service.
class SeasonsService : public ListServiceBase
{
public:
    SeasonsService(EventDispatcher &bus, RequestCanceller &canceller);
    ~SeasonsService() override;

    // seasonUrl: the season's resource address.
    void getTitleDetailsById(const QString &seasonUrl, const QString &expansions = QString());

    // Of the last answer; rows are std::shared_ptr<CatalogItemVO>.
    const QVariantList &discs() const { return _discs; }

protected:
    void failing(const NetflixFaultEvent &fault) override;

private:
    std::unique_ptr<TitlesService> _service;
    QVariantList _discs;
};
