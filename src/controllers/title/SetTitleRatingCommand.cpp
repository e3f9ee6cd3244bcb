#include "controllers/title/SetTitleRatingCommand.h"

#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"
#include "services/TitleService.h"
#include "webapis/vo/RatingsItemVO.h"

using namespace Qt::StringLiterals;

SetTitleRatingCommand::SetTitleRatingCommand(const SetDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<TitleService>()),
      _model(injector.get<SelectedTitleModel>()), _bus(injector.get<EventDispatcher>())
{
}

void SetTitleRatingCommand::execute()
{
    const std::shared_ptr<CatalogItemVO> &item = _event.catalogItem();
    if (!item)
        return;
    // Only a title loaded with its ratings says whether a rating is a create or a change.
    if (const auto title = std::dynamic_pointer_cast<RatingsItemVO>(item)) {
        _service.setTitleRating(title, _event.value().toInt());
        return;
    }
    const QString message = u"This title can be rated once its details have loaded."_s;
    _model.getModelRatingFailed(item->netflixId());
    _bus.dispatchEvent(SystemErrorEvent(SystemErrorEvent::CATALOG_ITEM_ERROR,
                                        ServiceFault(u"Rating Error"_s, NOT_LOADED, message), message));
    // Their load failed (the stars stay off while it runs): ask again, so that the message holds.
    _model.getModelData();
}
