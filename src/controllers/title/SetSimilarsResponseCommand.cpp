/*
 * Collects the titles from the response rows and hands them to the model together with the
 * response's term.
 */
#include "controllers/title/SetSimilarsResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"
#include "webapis/vo/CatalogItemVO.h"

SetSimilarsResponseCommand::SetSimilarsResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>())
{
}

void SetSimilarsResponseCommand::execute()
{
    QList<std::shared_ptr<CatalogItemVO>> similars;
    for (const QVariant &row : _event.results()) {
        // A row that holds no title converts to null and is left out, so the model gets no null
        // entries.
        if (auto title = row.value<std::shared_ptr<CatalogItemVO>>())
            similars.append(std::move(title));
    }
    _model.setSimilars(_event.term().toString(), std::move(similars));
}
