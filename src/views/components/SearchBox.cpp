/*
 * Lays out a text field with a search button at its right and gives the field the focus at each
 * show event. It connects no signals; the owner listens to the two public controls.
 */
#include "views/components/SearchBox.h"

#include "views/skins/SmallIconButtonSkin.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

SearchBox::SearchBox(int densityClass, const QString &prompt, QWidget *parent)
    : QWidget(parent), inputField(new QLineEdit(this)), goButton(new QPushButton(this))
{
    setObjectName(u"searchBox"_s);
    inputField->setObjectName(u"inputField"_s);
    inputField->setPlaceholderText(prompt);
    // Placeholder text vanishes once something is typed, so the prompt is also set as the lasting
    // accessible name.
    inputField->setAccessibleName(prompt);
    inputField->setClearButtonEnabled(true);
    goButton->setObjectName(u"goButton"_s);
    goButton->setToolTip(u"Search"_s);
    goButton->setAccessibleName(u"Search"_s);
    new SmallIconButtonSkin(goButton, u"SearchIcon"_s, densityClass);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);
    // The field takes all spare width; the button keeps its own size.
    row->addWidget(inputField, 1);
    row->addWidget(goButton);
}

void SearchBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    inputField->setFocus();
}
