/*
 * Passes on the state that came with the event, or builds one from the title's formats and the two
 * queues if none came and the model still holds the title asked about.
 */
#include "controllers/title/SetTitleStateCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "models/SelectedTitleModel.h"
#include "webapis/vo/TitleStateVO.h"

SetTitleStateCommand::SetTitleStateCommand(const SetDataEvent &event, Injector &injector)
    : _event(event),
      _model(injector.get<SelectedTitleModel>()),
      _discQueue(injector.get<DiscQueueModel>()),
      _instantQueue(injector.get<InstantQueueModel>())
{
}

void SetTitleStateCommand::execute()
{
    const QString askedFor = _event.catalogItem() ? _event.catalogItem()->netflixId() : QString();
    auto state = _event.value().value<std::shared_ptr<TitleStateVO>>();
    const std::shared_ptr<CatalogItemVO> &title = _model.catalogItem();
    if (!state && title && _model.holds(askedFor)) {
        // A queue not held whole counts as not holding the title.
        state = std::make_shared<TitleStateVO>();
        state->isDisc = title->isDvd();
        // Index 0 is a valid place in the queue, so the test is for more than -1 and not for more
        // than 0.
        state->isInDiscQueue = _discQueue.holdsEntireQueue() && _discQueue.getTitleIndexByNetflixId(title->netflixId()) > -1;
        state->isInstant = state->isInstantPlay = title->isInstant();
        state->isInInstantQueue =
                _instantQueue.holdsEntireQueue() && _instantQueue.getTitleIndexByNetflixId(title->netflixId()) > -1;
    }
    // The state may still be null here, when the model holds no title or another one than was
    // asked about.
    _model.setTitleState(askedFor, std::move(state));
}
