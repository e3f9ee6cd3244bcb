/*
 * Adapts the read-only list mediator to one person's filmography. The constructor gives the base
 * the model, its event types and an analytics name built from the selected person. While
 * registered, a listener of its own puts the person's name in the title on each model change, next
 * to what the base does.
 */
#include "views/mediators/FilmographyMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/FilmographyModel.h"
#include "utils/ViewUtil.h"
#include "views/FilmographyView.h"
#include "webapis/vo/PersonVO.h"

using namespace Qt::StringLiterals;

namespace {

// Read once, during construction, so a person selected later does not alter the analytics name.
// Without a person it is the plain view name; with one, " Person: " and the name follow it.
QString categoryOf(const FilmographyModel &model)
{
    const std::shared_ptr<PersonVO> &person = model.selectedPerson();
    return person ? ViewUtil::FILMOGRAPHY_VIEW + u" Person: "_s + person->name : ViewUtil::FILMOGRAPHY_VIEW;
}

} // namespace

FilmographyMediator::FilmographyMediator(FilmographyView &view, Injector &injector)
    : ReadOnlyListMediator(view, injector.get<FilmographyModel>(),
                           {
                            .category = categoryOf(injector.get<FilmographyModel>()),
                            .errorType = SystemErrorEvent::FILMOGRAPHY_ERROR,
                            .changeType = ModelUpdateEvent::FILMOGRAPHY_MODEL_CHANGE,
                            .loadingType = ModelUpdateEvent::FILMOGRAPHY_MODEL_LOADING_CHANGE,
                           },
                           injector),
      _filmographyModel(injector.get<FilmographyModel>())
{
}

void FilmographyMediator::onRegister()
{
    // Ahead of the base's own listener: the title is the person's when the page shows.
    bus().addEventListener(ModelUpdateEvent::FILMOGRAPHY_MODEL_CHANGE, this, &FilmographyMediator::_onModel_ChangeHandler);
    ReadOnlyListMediator::onRegister();
}

void FilmographyMediator::onRemove()
{
    // Has to name the same event type and handler as the registration, or the listener would stay.
    bus().removeEventListener(ModelUpdateEvent::FILMOGRAPHY_MODEL_CHANGE, this,
                              &FilmographyMediator::_onModel_ChangeHandler);
    ReadOnlyListMediator::onRemove();
}

void FilmographyMediator::_onModel_ChangeHandler(const ModelUpdateEvent &)
{
    // Without a selected person, or once the view is gone, the title stays as it is.
    if (const std::shared_ptr<PersonVO> &person = _filmographyModel.selectedPerson(); person && hasView())
        view().setTitle(person->name);
}
