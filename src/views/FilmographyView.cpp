/*
 * Starts under the title "Filmography" and leaves the rest to ListViewBase.
 */
#include "views/FilmographyView.h"

using namespace Qt::StringLiterals;

FilmographyView::FilmographyView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ListViewBase(environment, data, parent)
{
    setTitle(u"Filmography"_s);
}
