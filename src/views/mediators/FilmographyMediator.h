#pragma once

#include "views/mediators/ReadOnlyListMediator.h"

class FilmographyModel;
class FilmographyView;

// The filmography screen: the list mediator of the person the filmography model holds. Its
// analytics name carries the person's name, and the screen's title becomes that name with the
// first answer.
class FilmographyMediator : public ReadOnlyListMediator
{
    Q_OBJECT

public:
    FilmographyMediator(FilmographyView &view, Injector &injector);

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void _onModel_ChangeHandler(const ModelUpdateEvent &event);

    FilmographyModel &_filmographyModel;
};
